#include "link/ConnectCheck.h"

namespace orvane {

bool connectNeedsCommunicationPage(const ConnectInputs& in) {
  auto empty = [](const QString& s) { return s.trimmed().isEmpty(); };
  switch (in.medium) {
    case Medium::Modem:
      return empty(in.modemPanelPhone);
    case Medium::Tcp:
      if (in.dynamicIp) return empty(in.dynamicIpPhone) || empty(in.dynamicIpPort);
      if (in.staticIp) {
        for (const QString& part : in.ip)
          if (empty(part)) return true;
        return empty(in.port);
      }
      return empty(in.address);
    case Medium::Interface:
    case Medium::Cloud:
      return false;
  }
  return false;
}

}  // namespace orvane
