/*
 * Registers handlers for ResetModule and RestoreFactorySettings that only log into a shared
 * SettingsCommands record and reply with a single Ack byte.
 */
#include "SimSettings.h"

#include "PanelSimulator.h"
#include "link/FrameCodec.h"

namespace orvane::sim {

std::shared_ptr<SettingsCommands> installSettingsCommands(PanelSimulator& sim) {
  auto record = std::make_shared<SettingsCommands>();
  const QByteArray ack(1, char(cmd::Ack));
  sim.setHandler(
      cmd::ResetModule,
      [record, ack](PanelSimulator&, const QByteArray& body) -> std::optional<QByteArray> {
        // The target byte at index 1 must exist and be 0..3; otherwise there is no answer and
        // nothing is recorded. Bytes after index 1 are ignored.
        if (body.size() < 2 || quint8(body[1]) > 3) return std::nullopt;
        record->resets << quint8(body[1]);
        return ack;
      },
      [](const QByteArray& body) {
        // Shows -1 when the body has no target byte.
        return QStringLiteral("ResetModule target %1").arg(body.size() > 1 ? quint8(body[1]) : -1);
      });
  sim.setHandler(
      cmd::RestoreFactorySettings,
      [record, ack](PanelSimulator&, const QByteArray&) -> std::optional<QByteArray> {
        // Any body is accepted and counted.
        ++record->factoryRestores;
        return ack;
      },
      [](const QByteArray&) { return QStringLiteral("RestoreFactorySettings"); });
  return record;
}

}  // namespace orvane::sim
