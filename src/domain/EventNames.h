#pragma once
// The panel's event texts, index = event code 0 to 82. Fixed for the
// program's run. The new-customer defaults in the database library read
// codes 0 to 56.
#include <QString>
#include <QStringList>

#include "platform/strings/StringsCustomers.h"

namespace orvane {
namespace events {

// The 83 panel event texts.
inline const QStringList& EventNames() {
  static const QStringList t{
      str::NameEvent00, str::NameEvent01, str::NameEvent02, str::NameEvent03,
      str::NameEvent04, str::NameEvent05, str::NameEvent06, str::NameEvent07,
      str::NameEvent08, str::NameEvent09, str::NameEvent10, str::NameEvent11,
      str::NameEvent12, str::NameEvent13, str::NameEvent14, str::NameEvent15,
      str::NameEvent16, str::NameEvent17, str::NameEvent18, str::NameEvent19,
      str::NameEvent20, str::NameEvent21, str::NameEvent22, str::NameEvent23,
      str::NameEvent24, str::NameEvent25, str::NameEvent26, str::NameEvent27,
      str::NameEvent28, str::NameEvent29, str::NameEvent30, str::NameEvent31,
      str::NameEvent32, str::NameEvent33, str::NameEvent34, str::NameEvent35,
      str::NameEvent36, str::NameEvent37, str::NameEvent38, str::NameEvent39,
      str::NameEvent40, str::NameEvent41, str::NameEvent42, str::NameEvent43,
      str::NameEvent44, str::NameEvent45, str::NameEvent46, str::NameEvent47,
      str::NameEvent48, str::NameEvent49, str::NameEvent50, str::NameEvent51,
      str::NameEvent52, str::NameEvent53, str::NameEvent54, str::NameEvent55,
      str::NameEvent56, str::NameEvent57, str::NameEvent58, str::NameEvent59,
      str::NameEvent60, str::NameEvent61, str::NameEvent62, str::NameEvent63,
      str::NameEvent64, str::NameEvent65, str::NameEvent66, str::NameEvent67,
      str::NameEvent68, str::NameEvent69, str::NameEvent70, str::NameEvent71,
      str::NameEvent72, str::NameEvent73, str::NameEvent74, str::NameEvent75,
      str::NameEvent76, str::NameEvent77, str::NameEvent78, str::NameEvent79,
      str::NameEvent80, str::NameEvent81, str::NameEvent82};
  return t;
}

// Number of known event codes.
inline constexpr int kEventCodes = 83;
// Text of an event code, empty for an unknown code (never indexes outside).
inline QString eventName(int code) {
  return code >= 0 && code < EventNames().size() ? EventNames().at(code) : QString();
}

}  // namespace events
}  // namespace orvane
