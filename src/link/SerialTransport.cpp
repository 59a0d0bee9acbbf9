#include "link/SerialTransport.h"

#include <QDeadlineTimer>

namespace orvane {

SerialTransport::SerialTransport(QObject* parent) : Transport(parent) {
  m_port.setReadBufferSize(0);
  connect(&m_port, &QSerialPort::readyRead, this, &SerialTransport::onReadyRead);
  connect(&m_port, &QSerialPort::bytesWritten, this, &Transport::bytesWritten);
  connect(&m_port, &QSerialPort::errorOccurred, this, &SerialTransport::onError);
}

SerialTransport::~SerialTransport() { close(); }

void SerialTransport::setBaudRate(qint32 baud) {
  m_baud = baud;
  if (m_port.isOpen()) m_port.setBaudRate(baud);
}

void SerialTransport::setHardwareFlowControl(bool on) {
  m_hardwareFlow = on;
  if (m_port.isOpen()) m_port.setFlowControl(on ? QSerialPort::HardwareControl : QSerialPort::NoFlowControl);
}

bool SerialTransport::open() {
  if (m_port.isOpen()) return true;
  m_error.clear();
  if (m_portName.isEmpty()) {
    m_error = QStringLiteral("no port");
    return false;
  }
  m_port.setPortName(m_portName);
  if (!m_port.open(QIODevice::ReadWrite)) {
    m_error = m_port.errorString();
    return false;
  }
  // Settings a pseudo-terminal refuses are not worth failing the open.
  m_port.setBaudRate(m_baud);
  m_port.setDataBits(QSerialPort::Data8);
  m_port.setParity(QSerialPort::NoParity);
  m_port.setStopBits(QSerialPort::OneStop);
  m_port.setFlowControl(m_hardwareFlow ? QSerialPort::HardwareControl : QSerialPort::NoFlowControl);
  if (!m_hardwareFlow) m_port.setRequestToSend(true);
  m_port.clearError();
  return true;
}

void SerialTransport::close() {
  if (!m_port.isOpen()) return;
  flushOutput();
  m_port.close();
}

void SerialTransport::flushOutput() {
  // What was written reaches the line before the port closes: the
  // disconnect frames go out even when the pauses after them were cut short
  // (an abort, the program closing). The wait is bounded by the bytes' time
  // on the line and the write time-out, for a modem that holds CTS down.
  constexpr qint64 kWriteTimeoutMs = 1500;
  const qint64 lineMs = m_port.bytesToWrite() * 10 * 1000 / qMax<qint32>(m_baud, 300);
  const QDeadlineTimer deadline(kWriteTimeoutMs + lineMs);
  while (m_port.isOpen() && m_port.bytesToWrite() > 0 && !deadline.hasExpired())
    if (!m_port.waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime())))) break;
}

bool SerialTransport::isOpen() const { return m_port.isOpen(); }

bool SerialTransport::write(const QByteArray& bytes) {
  if (!m_port.isOpen()) return false;
  return m_port.write(bytes) == bytes.size();
}

void SerialTransport::purge() {
  if (!m_port.isOpen()) return;
  m_port.clear(QSerialPort::AllDirections);
  m_port.readAll();
}

void SerialTransport::setRequestToSend(bool on) {
  // A pseudo-terminal has no modem lines: the request fails quietly there.
  if (m_port.isOpen()) m_port.setRequestToSend(on);
  m_port.clearError();
}

void SerialTransport::onReadyRead() {
  const QByteArray bytes = m_port.readAll();
  if (!bytes.isEmpty()) Q_EMIT bytesArrived(bytes);
}

void SerialTransport::onError(QSerialPort::SerialPortError error) {
  if (error == QSerialPort::ResourceError && m_port.isOpen()) {
    // The device went away (cable pulled, pseudo-terminal closed).
    m_error = m_port.errorString();
    m_port.close();
    Q_EMIT connectionLost();
  }
}

}  // namespace orvane
