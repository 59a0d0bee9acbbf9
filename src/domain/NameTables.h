#pragma once
// Option-name tables of the panel programming pages (codes, times, parameters,
// PGM, reporting, event routing): the texts stored in the option columns of
// the customer's rows, index = the panel's code unless said otherwise. Fixed
// for the program's run. The new-customer defaults in the database library
// read them too.
#include <QString>
#include <QStringList>

#include "platform/strings/StringsCustomers.h"

namespace orvane {

namespace codes {
// User-code levels 0 to 6.
inline const QStringList& LevelNames() {
  static const QStringList t{
      str::NameCodeLevel0, str::NameCodeLevel1, str::NameCodeLevel2, str::NameCodeLevel3,
      str::NameCodeLevel4, str::NameCodeLevel5, str::NameCodeLevel6};
  return t;
}

}  // namespace codes

namespace times {
// Arm types of the weekly schedule: 0 full, 1 perimeter.
inline const QStringList& ArmTypeNames() {
  static const QStringList t{
      str::NameArmTypeFull, str::NameArmTypePerimeter};
  return t;
}

}  // namespace times

namespace parameters {
// Alarm types: 0 steady, 1 pulsed.
inline const QStringList& AlarmTypeNames() {
  static const QStringList t{
      str::NameAlarmTypeSteady, str::NameAlarmTypePulsed};
  return t;
}

// Dialling modes: 0 pulse, 1 tone.
inline const QStringList& DialModeNames() {
  static const QStringList t{
      str::NameDialModePulse, str::NameDialModeTone};
  return t;
}

// Alarm of a telephone line failure: 0 buzzer, 1 buzzer and siren.
inline const QStringList& LineAlarmTypeNames() {
  static const QStringList t{
      str::NameLineAlarmBuzzer, str::NameLineAlarmBuzzerSiren};
  return t;
}

// Arming with open zones, codes 0 to 3.
inline const QStringList& OpenZonesActionNames() {
  static const QStringList t{
      str::NameOpenZones0, str::NameOpenZones1, str::NameOpenZones2, str::NameOpenZones3};
  return t;
}

// How an alarm is signalled, codes 0 to 3.
inline const QStringList& DeviceTypeNames() {
  static const QStringList t{
      str::NameDeviceType0, str::NameDeviceType1, str::NameDeviceType2, str::NameDeviceType3};
  return t;
}

}  // namespace parameters

namespace pgm {
// PGM output types 0 to 52; every text begins with its code and a point.
inline const QStringList& PgmTypeNames() {
  static const QStringList t{
      str::NamePgmType00, str::NamePgmType01, str::NamePgmType02, str::NamePgmType03,
      str::NamePgmType04, str::NamePgmType05, str::NamePgmType06, str::NamePgmType07,
      str::NamePgmType08, str::NamePgmType09, str::NamePgmType10, str::NamePgmType11,
      str::NamePgmType12, str::NamePgmType13, str::NamePgmType14, str::NamePgmType15,
      str::NamePgmType16, str::NamePgmType17, str::NamePgmType18, str::NamePgmType19,
      str::NamePgmType20, str::NamePgmType21, str::NamePgmType22, str::NamePgmType23,
      str::NamePgmType24, str::NamePgmType25, str::NamePgmType26, str::NamePgmType27,
      str::NamePgmType28, str::NamePgmType29, str::NamePgmType30, str::NamePgmType31,
      str::NamePgmType32, str::NamePgmType33, str::NamePgmType34, str::NamePgmType35,
      str::NamePgmType36, str::NamePgmType37, str::NamePgmType38, str::NamePgmType39,
      str::NamePgmType40, str::NamePgmType41, str::NamePgmType42, str::NamePgmType43,
      str::NamePgmType44, str::NamePgmType45, str::NamePgmType46, str::NamePgmType47,
      str::NamePgmType48, str::NamePgmType49, str::NamePgmType50, str::NamePgmType51,
      str::NamePgmType52};
  return t;
}

}  // namespace pgm

namespace encoder {
// The 41 report events in the row order of table Encoder (SERIAL = index + 1).
inline const QStringList& ReportEventNames() {
  static const QStringList t{
      str::NameReportEvent00, str::NameReportEvent01, str::NameReportEvent02, str::NameReportEvent03,
      str::NameReportEvent04, str::NameReportEvent05, str::NameReportEvent06, str::NameReportEvent07,
      str::NameReportEvent08, str::NameReportEvent09, str::NameReportEvent10, str::NameReportEvent11,
      str::NameReportEvent12, str::NameReportEvent13, str::NameReportEvent14, str::NameReportEvent15,
      str::NameReportEvent16, str::NameReportEvent17, str::NameReportEvent18, str::NameReportEvent19,
      str::NameReportEvent20, str::NameReportEvent21, str::NameReportEvent22, str::NameReportEvent23,
      str::NameReportEvent24, str::NameReportEvent25, str::NameReportEvent26, str::NameReportEvent27,
      str::NameReportEvent28, str::NameReportEvent29, str::NameReportEvent30, str::NameReportEvent31,
      str::NameReportEvent32, str::NameReportEvent33, str::NameReportEvent34, str::NameReportEvent35,
      str::NameReportEvent36, str::NameReportEvent37, str::NameReportEvent38, str::NameReportEvent39,
      str::NameReportEvent40};
  return t;
}

// Reporting formats; panel format code = index + 1.
inline const QStringList& ReportingFormatNames() {
  static const QStringList t{
      str::NameReportFormat0, str::NameReportFormat1, str::NameReportFormat2, str::NameReportFormat3,
      str::NameReportFormat4, str::NameReportFormat5, str::NameReportFormat6, str::NameReportFormat7};
  return t;
}

// Event classes sent to a centre: 0 all, 1 main, 2 auxiliary.
inline const QStringList& EventClassNames() {
  static const QStringList t{
      str::NameEventClass0, str::NameEventClass1, str::NameEventClass2};
  return t;
}

}  // namespace encoder

namespace eventsphones {
// SMS languages of the dialler phones: 0 Greek, 1 English, 2 Italian.
inline const QStringList& SmsLanguageNames() {
  static const QStringList t{
      str::NameSmsGreek, str::NameSmsEnglish, str::NameSmsItalian};
  return t;
}

}  // namespace eventsphones

}  // namespace orvane
