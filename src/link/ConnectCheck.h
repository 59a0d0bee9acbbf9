#pragma once
// The menu's Connect: before it presses the communication page's Connect,
// whether the chosen medium lacks a value the operator must fill in on the
// communication page. The link's own connect then reports the value itself.
#include <QString>
#include <array>

#include "link/Medium.h"

namespace orvane {

struct ConnectInputs {
  Medium medium = Medium::Modem;
  QString modemPanelPhone;  // edtModemPanelPhone
  bool dynamicIp = false;   // rdbConnectDynamicIP
  QString dynamicIpPhone;   // edtDynamicIPPhone
  QString dynamicIpPort;    // edtDynamicIPPort
  bool staticIp = true;     // rdbStaticIP (else rdbStaticAddress: the host name)
  std::array<QString, 4> ip;  // edtPanelIP3, edtPanelIP2, edtPanelIP1, edtPanelIP0
  QString port;             // edtPanelPort
  QString address;          // edtPanelAddress
};

// True when the communication page must be shown first.
bool connectNeedsCommunicationPage(const ConnectInputs& in);

}  // namespace orvane
