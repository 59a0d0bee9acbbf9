#include "peripherals/WholePanelTransfer.h"

namespace orvane {

const QList<WholePanelStep>& wholePanelSteps() {
  static const QList<WholePanelStep> steps = {
      {Right::Parameters, QStringLiteral("frmParameters"), 7, 7},
      {Right::Times, QStringLiteral("frmTimes"), 14, 14},
      {Right::Zones, QStringLiteral("frmZones"), 21, 21, zonepart::Settings},
      {Right::Zones, QStringLiteral("frmZones"), 28, 28, zonepart::Descriptions},
      {Right::Codes, QStringLiteral("frmCodes"), 35, 35},
      {Right::PGM, QStringLiteral("frmPGM"), 42, 42},
      {Right::Phones, QStringLiteral("frmPhones"), 48, 49},
      {Right::Encoder, QStringLiteral("frmEncoder"), 54, 56},
      {Right::GPRS, QStringLiteral("frmGPRS"), 61, 63},
      {Right::EventsPhones, QStringLiteral("frmEventsPhones"), 68, 70},
      {Right::Wireless, QStringLiteral("frmWireless"), 75, 77, -1, true},
      {Right::CardReaders, QStringLiteral("frmCardReaders"), 82, 84},
      {Right::PowerSupplies, QStringLiteral("frmPowerSupplies"), 86, 87},
      {Right::Download, QStringLiteral("frmDownload"), 90, 90},
  };
  return steps;
}

WholePanelOutcome runWholePanel(bool get, const WholePanelHooks& hooks) {
  WholePanelOutcome outcome;
  for (const WholePanelStep& step : wholePanelSteps()) {
    if (!hooks.hasRight(step.right)) continue;
    if (step.needsWirelessItem && !hooks.wirelessItemVisible()) continue;
    hooks.setProgress(get ? step.getPercent : step.sendPercent);
    for (const auto& call : hooks.callsOf(step)) {
      call();
      ++outcome.callsMade;
      if (hooks.aborted()) {
        outcome.aborted = true;
        break;
      }
    }
    if (outcome.aborted) break;
  }
  hooks.setProgress(100);
  hooks.pause(500);
  hooks.setProgress(0);
  return outcome;
}

}  // namespace orvane
