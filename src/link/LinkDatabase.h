#pragma once
#include <QString>
#include <optional>
// Connects the link's customer hooks to the data module: whether a customer
// exists, the access codes of the current customer's Downloading row,
// PANEL_VERSION written into the current customer, and the customer held
// while a transfer works on its rows.
namespace orvane {
class Link;
void installDatabaseHooks(Link& link);
}  // namespace orvane

namespace orvane {

// What the communication page copies from the current customer's record.
struct CustomerLinkData {
  QString panelPhone;             // PANELPHONE
  QString hostName;               // DYNDNS
  QString ip3, ip2, ip1, ip0;     // IP3 .. IP0
  QString port;                   // PORT
  QString cloudId;                // CLOUD_ID
};
// The current customer's record read anew; nullopt without a customer.
std::optional<CustomerLinkData> currentCustomerLinkData();

}  // namespace orvane
