#pragma once
// The serial interface cable (and the PSTN modem's port) on QSerialPort.
#include <QSerialPort>

#include "link/Transport.h"

namespace orvane {

class SerialTransport : public Transport {
  Q_OBJECT
 public:
  explicit SerialTransport(QObject* parent = nullptr);
  ~SerialTransport() override;

  // Settings take effect at the next open (the baud rate at once).
  void setPortName(const QString& name) { m_portName = name; }
  QString portName() const { return m_portName; }
  void setBaudRate(qint32 baud);
  qint32 baudRate() const { return m_baud; }
  // None for the interface, RTS/CTS for the modem.
  void setHardwareFlowControl(bool on);
  bool hardwareFlowControl() const { return m_hardwareFlow; }

  QString name() const override { return m_portName; }
  bool open() override;
  void close() override;
  bool isOpen() const override;
  bool write(const QByteArray& bytes) override;
  void purge() override;
  void setRequestToSend(bool on) override;
  QString errorText() const override { return m_error; }

 private:
  void onReadyRead();
  void onError(QSerialPort::SerialPortError error);
  // Hands whatever is still buffered to the device, within a bound.
  void flushOutput();

  QSerialPort m_port;
  QString m_portName;
  qint32 m_baud = 9600;
  bool m_hardwareFlow = false;
  QString m_error;
};

}  // namespace orvane
