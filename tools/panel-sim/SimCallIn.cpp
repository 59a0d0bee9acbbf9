#include "SimCallIn.h"

namespace orvane::sim {

TcpCallInEndpoint::TcpCallInEndpoint(QObject* parent) : SimEndpoint(parent), m_socket(new QTcpSocket(this)) {
  connect(m_socket, &QTcpSocket::readyRead, this, [this] { Q_EMIT received(m_socket->readAll()); });
  connect(m_socket, &QTcpSocket::connected, this, [this] {
    Q_EMIT peerChanged();
    Q_EMIT connectedToServer();
  });
  connect(m_socket, &QTcpSocket::disconnected, this, &TcpCallInEndpoint::hungUp);
}

void TcpCallInEndpoint::connectTo(const QHostAddress& host, quint16 port) {
  m_socket->abort();
  m_socket->connectToHost(host, port);
}

void TcpCallInEndpoint::hangUp() { m_socket->disconnectFromHost(); }

void TcpCallInEndpoint::write(const QByteArray& bytes) {
  if (isConnected()) m_socket->write(bytes);
}

SimCallIn::SimCallIn(PanelSimulator& sim, QObject* parent)
    : QObject(parent), m_endpoint(new TcpCallInEndpoint(this)) {
  m_channel = new SimChannel(sim, *m_endpoint, this);
}

}  // namespace orvane::sim
