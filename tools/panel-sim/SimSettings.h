#pragma once
// The settings pages' panel commands: ResetModule 'h' (target 0 panel,
// 1 GPRS module, 2 LAN module, 3 keypads) and RestoreFactorySettings 0x64.
// Both are acknowledged and recorded (the memory is left as it is).
#include <QList>
#include <memory>

namespace orvane::sim {

class PanelSimulator;

struct SettingsCommands {
  QList<int> resets;         // the targets, in order
  int factoryRestores = 0;
};

// Installs the two handlers; the returned record is updated as they run.
std::shared_ptr<SettingsCommands> installSettingsCommands(PanelSimulator& sim);

}  // namespace orvane::sim
