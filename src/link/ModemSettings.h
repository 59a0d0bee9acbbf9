#pragma once
// The PSTN modem settings kept by the modem settings dialog in the section
// "Modem Settings" of the settings file, beside the communication page's own
// keys. Of these the link reads the initialisation choice (with the selected
// template) and the rings before a call-back is answered; the call wait
// times, the hang-up time-out and tone or pulse dialling are only kept.
#include <QString>

namespace orvane {

class IniFile;
class TDataModule1;
struct ModemSetup;

struct ModemDialogSettings {
  int firstCallWaitTime = 1;
  int secondCallWaitTime = 1;
  int callBackAnswerDials = 3;
  int hangUpTimeout = 3;
  bool defaultInitialization = true;
  bool toneMode = true;
  int currentRecord = 1;  // the selected template, 1-based in key order

  // Reads the nine keys; a missing key keeps its default, a spin value is
  // held within 0..100.
  static ModemDialogSettings load(const IniFile& ini);
  // Writes the nine keys in their order.
  void store(IniFile& ini) const;
  bool operator==(const ModemDialogSettings&) const = default;
};

// Fills the initialisation of a PSTN connection: the built-in commands, or
// the strings of the template the settings select (none selected: both
// empty, so the commands are "AT" alone).
void applyInitialization(ModemSetup& setup, const ModemDialogSettings& settings, TDataModule1* dm);

}  // namespace orvane
