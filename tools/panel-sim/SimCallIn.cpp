/*
 * Dials out to a TCP server and lets a SimChannel answer, through the PanelSimulator, the frames
 * arriving on that socket. With a flood size set, connecting writes the flood instead, and
 * received bytes are read but never passed on, so no answer is produced.
 */
#include "SimCallIn.h"

#include "SimFlood.h"

namespace orvane::sim {

TcpCallInEndpoint::TcpCallInEndpoint(QObject* parent) : SimEndpoint(parent), m_socket(new QTcpSocket(this)) {
  connect(m_socket, &QTcpSocket::readyRead, this, [this] {
    const QByteArray bytes = m_socket->readAll();
    if (m_floodBytes == 0) Q_EMIT received(bytes);
  });
  connect(m_socket, &QTcpSocket::connected, this, [this] {
    if (m_floodBytes > 0) floodSocket(m_socket, m_floodBytes, {}, '0', m_floodLineBytes);
    Q_EMIT peerChanged();
    Q_EMIT connectedToServer();
  });
  connect(m_socket, &QTcpSocket::disconnected, this, &TcpCallInEndpoint::hungUp);
}

void TcpCallInEndpoint::connectTo(const QHostAddress& host, quint16 port) {
  // Aborting first lets a redial drop any earlier connection at once instead of waiting for it to
  // close.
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
