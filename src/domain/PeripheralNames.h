#pragma once
// Option-name tables of the peripheral and communicator pages (communicator,
// wireless): the texts stored in the option columns of the customer's rows.
// Fixed for the program's run. The new-customer defaults in the database
// library read them too.
#include <QString>
#include <QStringList>

#include "platform/strings/StringsCustomers.h"

namespace orvane {

namespace gprs {
// SMS languages of the communicator: 0 Greek, 1 English, 2 Italian.
inline const QStringList& SmsLanguageNames() {
  static const QStringList t{
      str::NameGprsSmsGreek, str::NameGprsSmsEnglish, str::NameGprsSmsItalian};
  return t;
}

}  // namespace gprs

namespace wireless {
// Device kinds; index = kind code 1 to 12. Entry 0 is empty: code 0 is an
// empty slot and has no name.
inline const QStringList& DeviceKindNames() {
  static const QStringList t{
      QString(),
      str::NameDeviceKind01, str::NameDeviceKind02, str::NameDeviceKind03, str::NameDeviceKind04,
      str::NameDeviceKind05, str::NameDeviceKind06, str::NameDeviceKind07, str::NameDeviceKind08,
      str::NameDeviceKind09, str::NameDeviceKind10, str::NameDeviceKind11, str::NameDeviceKind12};
  return t;
}

// Siren sounds; index = sound code 1 to 5 (entry 0 is empty).
inline const QStringList& SoundNames() {
  static const QStringList t{
      QString(),
      str::NameSound1, str::NameSound2, str::NameSound3, str::NameSound4,
      str::NameSound5};
  return t;
}

// Siren flash: 0 enabled (bit 7 set), 1 disabled.
inline const QStringList& FlashNames() {
  static const QStringList t{
      str::NameFlashOn, str::NameFlashOff};
  return t;
}

// Types of the two inputs/outputs of a magnetic contact with I/O.
inline const QStringList& IOTypeNames() {
  static const QStringList t{
      str::NameIOTypeOff, str::NameIOTypeMagnetic, str::NameIOTypeLeak};
  return t;
}

// Action on a lost peripheral (panel codes 1, 3).
inline const QStringList& LossOptionNames() {
  static const QStringList t{
      str::NameLossBuzzer, str::NameLossAlarm};
  return t;
}

// Action on radio jamming (panel codes 0, 1, 3).
inline const QStringList& JammingOptionNames() {
  static const QStringList t{
      str::NameJammingNone, str::NameJammingBuzzer, str::NameJammingAlarm};
  return t;
}

// Action on a peripheral's low battery (panel codes 0, 1).
inline const QStringList& LowBatteryOptionNames() {
  static const QStringList t{
      str::NameLowBatBuzzer, str::NameLowBatVisual};
  return t;
}

// Panic button of a remote control, codes 0 to 3.
inline const QStringList& RemotePanicModeNames() {
  static const QStringList t{
      str::NameRemotePanicOff, str::NameRemotePanicSilent, str::NameRemotePanicAudible, str::NameRemotePanicPgm};
  return t;
}

// Panic button device mode (panel codes 1, 2).
inline const QStringList& PanicButtonModeNames() {
  static const QStringList t{
      str::NamePanicButtonSilent, str::NamePanicButtonAudible};
  return t;
}

// The largest number of wireless slots.
inline constexpr int kWirelessSlots = 48;

}  // namespace wireless

}  // namespace orvane
