#pragma once
// The link page: the choice of medium, the serial port and baud rate, the
// connect and disconnect buttons, the link-state lamps and the packet and
// error totals. It owns the panel link (link()), which pages use for every
// exchange, and the serial transport.
#include <QWidget>

#include "link/Link.h"
#include "link/SerialTransport.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;
class QTimer;

namespace orvane {

class TfrmModem : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmModem(QWidget* parent = nullptr);
  ~TfrmModem() override;
  // One-time set-up: captions, port list, baud list, stored settings.
  void InitFrame();

  Link& link() { return m_link; }
  SerialTransport& serial() { return m_serial; }

  // ---- page operations ----
  void btnConnectClick();
  void btnDisconnectClick();
  void RefreshComPorts();
  void cmbComPortChange();
  void cmbBaudRateChange();
  void rdbDirectConnectionClick();
  // "Modem Settings": ComPort and Baudrate (list indexes).
  void LoadSettings();
  void SaveSettings();

  // The baud rates of cmbBaudRate, index 0 first.
  static const QList<int>& baudRates();

  // ---- controls ----
  QLabel* lblModemTop = nullptr;
  QGroupBox* grbPanelConnection = nullptr;
  QRadioButton* rdbModemConnection = nullptr;
  QRadioButton* rdbDirectConnection = nullptr;
  QRadioButton* rdbGPRSConnection = nullptr;
  QRadioButton* rdbCloudConnection = nullptr;
  QGroupBox* grbComPortSettings = nullptr;
  QLabel* lblComPort = nullptr;
  QComboBox* cmbComPort = nullptr;
  QPushButton* btnRefresh = nullptr;
  QLabel* lblBaudRate = nullptr;
  QComboBox* cmbBaudRate = nullptr;
  QGroupBox* grbStatistics = nullptr;
  QLabel* lblPacketTotals = nullptr;
  QLineEdit* edtPacketTotals = nullptr;
  QLabel* lblErrorTotals = nullptr;
  QLineEdit* edtErrorTotals = nullptr;
  QLabel* lblLineState = nullptr;   // "ON LINE" / "OFF LINE"
  QLabel* lblRXD = nullptr;
  QLabel* lblTXD = nullptr;
  QLabel* lblBalloon = nullptr;
  QPushButton* btnConnect = nullptr;
  QPushButton* btnDisconnect = nullptr;

 private:
  void build();
  void onLineStatus(bool online, const QString& text);
  void onBalloon(const QString& title, const QString& text);
  void lamp(QLabel* lamp, QTimer* timer);

  SerialTransport m_serial;
  Link m_link;
  QTimer* m_rxTimer = nullptr;
  QTimer* m_txTimer = nullptr;
  QTimer* m_balloonTimer = nullptr;
  bool m_cursorOverridden = false;
};

}  // namespace orvane
