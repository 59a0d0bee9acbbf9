#pragma once
// What follows a login, in order: the zone numbering map is read and applied
// (not for a bus power supply, and applied only when it was read), then one
// status poll. A step that throws does not keep the next from running.
#include <functional>

namespace orvane {

void runAfterLogin(bool powerSupplyOnly, const std::function<bool()>& readZoneMap,
                   const std::function<void()>& applyZoneMap, const std::function<void()>& statusPoll);

}  // namespace orvane
