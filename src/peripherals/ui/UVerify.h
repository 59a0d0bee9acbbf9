#pragma once
// The comparison of the communicator's SMS answer with the page: one row per
// setting (IP, port, user name, password, APN), the communicator's value,
// the program's value and a match mark; differing rows in bold red. The
// password shows as bullets of its length on both sides.
#include <QDialog>
#include <array>

#include "peripherals/CommunicatorSms.h"

class QLabel;

namespace orvane {

class TFVerify : public QDialog {
  Q_OBJECT
 public:
  explicit TFVerify(const gprs::VerifyValues& values, QWidget* parent = nullptr);
  void FillRows(const gprs::VerifyValues& values);

  std::array<QLabel*, gprs::VerifyRows> lblReceivedValues{};
  std::array<QLabel*, gprs::VerifyRows> lblExpectedValues{};
  std::array<QLabel*, gprs::VerifyRows> imgResult{};
};

}  // namespace orvane
