#pragma once
// The panel behind the peers (modem, cloud relay): it answers what the
// simulator's own program answers (live status, event log, peripherals,
// module resets), takes its codes from the command line and logs on
// standard error.
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QTextStream>

#include "PanelSimulator.h"
#include "SimPeripherals.h"
#include "SimSettings.h"
#include "SimStatus.h"

namespace orvane::sim {

// --panel-code and --access-code, 4 hex digits each.
struct PanelCodeOptions {
  QCommandLineOption panel{QStringLiteral("panel-code"), QStringLiteral("Panel code, 4 hex digits."),
                           QStringLiteral("hex"), QStringLiteral("4730")};
  QCommandLineOption access{QStringLiteral("access-code"), QStringLiteral("Access code, 4 hex digits."),
                            QStringLiteral("hex"), QStringLiteral("8152")};
};

inline void equipPeerPanel(PanelSimulator& panel, const QCommandLineParser& p, const PanelCodeOptions& codes) {
  installPeripherals(panel);
  installSettingsCommands(panel);
  installStatus(panel, SimStatusState::sample());
  panel.setPanelCode(static_cast<std::uint16_t>(p.value(codes.panel).toUInt(nullptr, 16)));
  panel.setAccessCode(static_cast<std::uint16_t>(p.value(codes.access).toUInt(nullptr, 16)));
  panel.setLogSink([](const LogEntry& e) { QTextStream(stderr) << "panel> " << e.text << Qt::endl; });
}

}  // namespace orvane::sim
