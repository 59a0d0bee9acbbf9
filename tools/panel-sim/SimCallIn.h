#pragma once
// The communicator calling in: the simulated panel connects to the
// workstation's TCP server (dynamic IP) and answers the frames it gets
// there, each answer followed by CR LF.
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpSocket>

#include "SimChannel.h"

namespace orvane::sim {

class TcpCallInEndpoint : public SimEndpoint {
  Q_OBJECT
 public:
  explicit TcpCallInEndpoint(QObject* parent = nullptr);
  void connectTo(const QHostAddress& host, quint16 port);
  void hangUp();
  bool isConnected() const { return m_socket->state() == QAbstractSocket::ConnectedState; }
  void write(const QByteArray& bytes) override;
  QByteArray frameSuffix() const override { return QByteArrayLiteral("\r\n"); }
  // > 0: once connected, this many bytes without a line end instead of answers.
  void setFloodBytes(qint64 bytes) { m_floodBytes = bytes; }
  // > 0: the flood comes as lines of this many bytes, each ended by LF.
  void setFloodLines(int lineBytes) { m_floodLineBytes = lineBytes; }

 Q_SIGNALS:
  void connectedToServer();
  void hungUp();

 private:
  QTcpSocket* m_socket;
  qint64 m_floodBytes = 0;
  int m_floodLineBytes = 0;
};

class SimCallIn : public QObject {
  Q_OBJECT
 public:
  explicit SimCallIn(PanelSimulator& sim, QObject* parent = nullptr);
  void callIn(const QHostAddress& host, quint16 port) { m_endpoint->connectTo(host, port); }
  void hangUp() { m_endpoint->hangUp(); }
  bool isConnected() const { return m_endpoint->isConnected(); }
  void setFloodBytes(qint64 bytes) { m_endpoint->setFloodBytes(bytes); }
  void setFloodLines(int lineBytes) { m_endpoint->setFloodLines(lineBytes); }
  TcpCallInEndpoint& endpoint() { return *m_endpoint; }

 private:
  TcpCallInEndpoint* m_endpoint;
  SimChannel* m_channel;
};

}  // namespace orvane::sim
