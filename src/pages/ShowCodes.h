#pragma once
// The service page's show-codes switch as the pages with secret codes read
// it (user codes, communicator, access settings): false (the start value)
// masks their code controls, true shows the codes in clear.
namespace orvane {

bool codesShown();
void setCodesShown(bool shown);

}  // namespace orvane
