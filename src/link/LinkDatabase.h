#pragma once
// Connects the link's customer hooks to the data module: whether a customer
// exists, the access codes of the current customer's Downloading row, and
// PANEL_VERSION written into the current customer.
namespace orvane {
class Link;
void installDatabaseHooks(Link& link);
}  // namespace orvane
