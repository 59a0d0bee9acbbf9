#pragma once
// The values a connection needs of each medium, checked in one place: the
// menu's Connect asks whether the communication page must be shown first,
// and the page's own Connect asks which value to point at. Both agree, so
// the menu shows the page exactly when the page's Connect would refuse.
#include <QString>
#include <array>

#include "link/Medium.h"

namespace orvane {

// How the communicator is woken in the dynamic-IP mode.
enum class WakeUp { SmsByPhone, SmsByModem, MissedCall };

struct ConnectInputs {
  Medium medium = Medium::Modem;
  QString modemPanelPhone;  // edtModemPanelPhone
  bool dynamicIp = false;   // rdbConnectDynamicIP
  QString dynamicIpPhone;   // edtDynamicIPPhone
  QString dynamicIpPort;    // edtDynamicIPPort
  WakeUp wakeUp = WakeUp::SmsByPhone;  // rdbSMSByPhone, rdbSMSByModem, rdbMissedCall
  bool staticIp = false;    // rdbStaticIP (else rdbStaticAddress: the host name)
  std::array<QString, 4> ip;  // edtPanelIP3, edtPanelIP2, edtPanelIP1, edtPanelIP0
  QString port;             // edtPanelPort
  QString address;          // edtPanelAddress
};

// The first value the chosen medium lacks, in the order the page reports them.
enum class ConnectField {
  None,
  ModemPhone,      // not a number the modem can dial
  PanelIp,         // an octet of the fixed address
  PanelAddress,    // the host name
  PanelPort,       // the fixed address's port
  DynamicIpPhone,  // the phone the wake-up goes to
  DynamicIpPort,   // the port to listen on (a missed call listens on any)
};

// Asks the medium of in.medium (as every session registers it).
ConnectField missingConnectField(const ConnectInputs& in);
// The rules of the TCP/IP medium's two ways, a fixed address and the
// communicator calling in on a dynamic IP.
ConnectField missingFixedAddressField(const ConnectInputs& in);
ConnectField missingDynamicIpField(const ConnectInputs& in);

// True when the communication page must be shown first.
bool connectNeedsCommunicationPage(const ConnectInputs& in);

}  // namespace orvane
