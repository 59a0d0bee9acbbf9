#include "link/ConnectCheck.h"

#include "link/LinkMedium.h"

namespace orvane {

namespace {

bool empty(const QString& s) { return s.trimmed().isEmpty(); }

}  // namespace

ConnectField missingFixedAddressField(const ConnectInputs& in) {
  if (in.staticIp) {
    for (const QString& part : in.ip)
      if (empty(part)) return ConnectField::PanelIp;
  } else if (empty(in.address)) {
    return ConnectField::PanelAddress;
  }
  // A host name needs its port as much as four octets do.
  return empty(in.port) ? ConnectField::PanelPort : ConnectField::None;
}

ConnectField missingDynamicIpField(const ConnectInputs& in) {
  if (empty(in.dynamicIpPhone)) return ConnectField::DynamicIpPhone;
  // The port goes into the wake-up SMS; a missed call carries none, and
  // the workstation then listens on any free port.
  if (empty(in.dynamicIpPort) && in.wakeUp != WakeUp::MissedCall) return ConnectField::DynamicIpPort;
  return ConnectField::None;
}

ConnectField missingConnectField(const ConnectInputs& in) {
  const LinkMedium* medium = MediumRegistry::standard().find(in.medium);
  return medium ? medium->missingField(in) : ConnectField::None;
}

bool connectNeedsCommunicationPage(const ConnectInputs& in) { return missingConnectField(in) != ConnectField::None; }

}  // namespace orvane
