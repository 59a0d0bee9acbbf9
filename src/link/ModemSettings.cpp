/*
 * Maps the dialog's settings to and from the "Modem Settings" section, storing each radio pair as
 * two complementary flags. It then turns the chosen initialisation into a ModemSetup, taking the
 * custom strings from the template list of the data module.
 */
#include "link/ModemSettings.h"

#include "database/ModemTemplates.h"
#include "link/SerialMedia.h"
#include "platform/IniFile.h"

namespace orvane {

namespace {

const QString kSection = QStringLiteral("Modem Settings");

// Clamped only on read: a file value of 250 loads as 100, and -5 as 0.
int spinValue(const IniFile& ini, const QString& key, int def) { return qBound(0, ini.readInteger(kSection, key, def), 100); }

}  // namespace

ModemDialogSettings ModemDialogSettings::load(const IniFile& ini) {
  ModemDialogSettings s;
  s.firstCallWaitTime = spinValue(ini, QStringLiteral("FirstCallWaitTime"), s.firstCallWaitTime);
  s.secondCallWaitTime = spinValue(ini, QStringLiteral("SecondCallWaitTime"), s.secondCallWaitTime);
  s.callBackAnswerDials = spinValue(ini, QStringLiteral("CallBackAnswerDials"), s.callBackAnswerDials);
  s.hangUpTimeout = spinValue(ini, QStringLiteral("HangUpTimeout"), s.hangUpTimeout);
  // Each pair is a pair of radio buttons set in turn: the second one set
  // wins when the file marks both.
  const bool defaultInit = ini.readBool(kSection, QStringLiteral("DefaultInitialization"), true);
  const bool customInit = ini.readBool(kSection, QStringLiteral("CustomInitialization"), false);
  // Default holds only when DefaultInitialization alone is true; both true or both false give the
  // custom template.
  s.defaultInitialization = defaultInit && !customInit;
  const bool tone = ini.readBool(kSection, QStringLiteral("ToneMode"), true);
  const bool pulse = ini.readBool(kSection, QStringLiteral("PulseMode"), false);
  // Same rule: tone only when ToneMode alone is set, otherwise pulse.
  s.toneMode = tone && !pulse;
  // Not clamped; a record no template matches leaves the custom strings empty in
  // applyInitialization.
  s.currentRecord = ini.readInteger(kSection, QStringLiteral("CurrentRecord"), s.currentRecord);
  return s;
}

void ModemDialogSettings::store(IniFile& ini) const {
  ini.writeInteger(kSection, QStringLiteral("FirstCallWaitTime"), firstCallWaitTime);
  ini.writeInteger(kSection, QStringLiteral("SecondCallWaitTime"), secondCallWaitTime);
  ini.writeInteger(kSection, QStringLiteral("CallBackAnswerDials"), callBackAnswerDials);
  ini.writeInteger(kSection, QStringLiteral("HangUpTimeout"), hangUpTimeout);
  ini.writeBool(kSection, QStringLiteral("DefaultInitialization"), defaultInitialization);
  // Writing the complement keeps exactly one flag of each pair true, so a reload gives back the
  // same choice.
  ini.writeBool(kSection, QStringLiteral("CustomInitialization"), !defaultInitialization);
  ini.writeBool(kSection, QStringLiteral("ToneMode"), toneMode);
  ini.writeBool(kSection, QStringLiteral("PulseMode"), !toneMode);
  ini.writeInteger(kSection, QStringLiteral("CurrentRecord"), currentRecord);
}

void applyInitialization(ModemSetup& setup, const ModemDialogSettings& settings, TDataModule1* dm) {
  setup.defaultInitialization = settings.defaultInitialization;
  // Cleared first, so an earlier template's strings do not survive a switch to default
  // initialisation, a missing data module or an unmatched record.
  setup.customInit.clear();
  setup.customRegisters.clear();
  if (settings.defaultInitialization || !dm) return;
  if (const auto chosen = modemtemplates::atRecord(*dm, settings.currentRecord)) {
    setup.customInit = chosen->initString.toLatin1();
    setup.customRegisters = chosen->registers.toLatin1();
  }
}

}  // namespace orvane
