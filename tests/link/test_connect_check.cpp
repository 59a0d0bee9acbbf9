// The Connect command's test for a missing value of the chosen medium: the
// menu shows the communication page exactly when the page's Connect refuses.
#include <gtest/gtest.h>

#include "link/ConnectCheck.h"

using namespace orvane;

TEST(ConnectCheck, MissingValueOfTheChosenMediumBringsUpTheCommunicationPage) {
  struct Case {
    const char* what;
    ConnectInputs in;
    bool showPage;
  };
  // Fills every TCP field, so that each case below can clear just the one it tests.
  auto tcp = [](bool dynamicIp, bool staticIp) {
    ConnectInputs in;
    in.medium = Medium::Tcp;
    in.dynamicIp = dynamicIp;
    in.staticIp = staticIp;
    in.ip = {"192", "168", "1", "20"};
    in.port = "5000";
    in.address = "panel.example.org";
    in.dynamicIpPhone = "6900000000";
    in.dynamicIpPort = "6000";
    return in;
  };
  // Takes the inputs by value and applies the change to that copy, so the cases never share state.
  auto with = [](ConnectInputs in, auto change) {
    change(in);
    return in;
  };
  // The cases show the rules. A modem phone made only of blanks or commas counts as missing,
  // separators are allowed, and a ";" command makes it missing. The interface and the cloud need
  // nothing. With a host name the address parts are ignored. Dynamic IP always needs its phone,
  // needs its port unless woken by a missed call, and ignores the fixed address.
  const Case cases[] = {
      {"modem without phone", with(ConnectInputs{}, [](auto&) {}), true},
      {"modem with phone", with(ConnectInputs{}, [](auto& i) { i.modemPanelPhone = "2101234567"; }), false},
      {"modem with blanks only", with(ConnectInputs{}, [](auto& i) { i.modemPanelPhone = "  "; }), true},
      {"modem with pauses only", with(ConnectInputs{}, [](auto& i) { i.modemPanelPhone = ",,"; }), true},
      {"modem with a phone written with separators",
       with(ConnectInputs{}, [](auto& i) { i.modemPanelPhone = "(210) 123-4567"; }), false},
      {"modem with a command after the phone",
       with(ConnectInputs{}, [](auto& i) { i.modemPanelPhone = "210 1234567;ATH"; }), true},
      {"interface, nothing filled", with(ConnectInputs{}, [](auto& i) { i.medium = Medium::Interface; }), false},
      {"cloud, nothing filled", with(ConnectInputs{}, [](auto& i) { i.medium = Medium::Cloud; }), false},
      {"fixed address complete", tcp(false, true), false},
      {"fixed address, one part empty", with(tcp(false, true), [](auto& i) { i.ip[2].clear(); }), true},
      {"fixed address, port empty", with(tcp(false, true), [](auto& i) { i.port.clear(); }), true},
      {"host name chosen and filled, port empty", with(tcp(false, false), [](auto& i) { i.port.clear(); }), true},
      {"host name chosen, empty", with(tcp(false, false), [](auto& i) { i.address.clear(); }), true},
      {"host name chosen, address parts empty", with(tcp(false, false), [](auto& i) { i.ip = {}; }), false},
      {"dynamic IP complete", tcp(true, true), false},
      {"dynamic IP without phone", with(tcp(true, true), [](auto& i) { i.dynamicIpPhone.clear(); }), true},
      {"dynamic IP without port", with(tcp(true, false), [](auto& i) { i.dynamicIpPort.clear(); }), true},
      {"dynamic IP by missed call without port",
       with(tcp(true, false), [](auto& i) { i.dynamicIpPort.clear(); i.wakeUp = WakeUp::MissedCall; }), false},
      {"dynamic IP by missed call without phone",
       with(tcp(true, false), [](auto& i) { i.dynamicIpPhone.clear(); i.wakeUp = WakeUp::MissedCall; }), true},
      {"dynamic IP by the GSM modem without port",
       with(tcp(true, false), [](auto& i) { i.dynamicIpPort.clear(); i.wakeUp = WakeUp::SmsByModem; }), true},
      {"dynamic IP ignores the fixed address", with(tcp(true, true), [](auto& i) { i.ip = {}; i.port.clear(); }), false},
  };
  for (const Case& c : cases) EXPECT_EQ(connectNeedsCommunicationPage(c.in), c.showPage) << c.what;
}

// The page points at the first missing value, in the order it checks them.
TEST(ConnectCheck, MissingFieldIsTheFirstThePageReports) {
  // Every field starts empty, so each case shows which of several missing values is reported
  // first. The default ConnectInputs is the modem case.
  ConnectInputs fixed;
  fixed.medium = Medium::Tcp;
  fixed.staticIp = true;
  ConnectInputs byName = fixed;
  byName.staticIp = false;
  ConnectInputs dynamic = fixed;
  dynamic.dynamicIp = true;
  const struct {
    const char* what;
    ConnectInputs in;
    ConnectField field;
  } cases[] = {
      {"octets before the port", fixed, ConnectField::PanelIp},
      {"host name before the port", byName, ConnectField::PanelAddress},
      {"dynamic phone before its port", dynamic, ConnectField::DynamicIpPhone},
      {"modem phone", ConnectInputs{}, ConnectField::ModemPhone},
  };
  // The order is the address parts before the port, the host name before the port, and the dynamic
  // phone before its port.
  for (const auto& c : cases) EXPECT_EQ(missingConnectField(c.in), c.field) << c.what;
}
