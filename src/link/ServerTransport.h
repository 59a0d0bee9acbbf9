#pragma once
// Dynamic IP: the workstation listens and the communicator calls in. The
// server runs on the GUI thread; it listens only while a communicator is
// awaited (all IPv4 addresses), takes one peer and stops listening as soon
// as it has it (or when closed). listen() drops any earlier peer, so
// every wait for the communicator starts afresh; hasPeer() tells whether one
// has called in since.
//
// Wire form as the TCP client: a frame is its joined text and CR LF, an
// answer one line ending with LF (at most MaxLineBytes: a longer line ends
// the connection). The first answer to the login request may take 90 s,
// every other read 20 s; a try that found silence waits again without
// writing, so a silent communicator ends the login after 90 + 4 x 20 s.
// A command is written once: an answer other than the acknowledge (or
// none) counts one error and fails it quietly. Neither that nor an abort
// ends the connection; five bad answers to a read do.
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include "link/Transport.h"

namespace orvane {

class ServerTransport : public Transport {
  Q_OBJECT
 public:
  explicit ServerTransport(QObject* parent = nullptr);
  ~ServerTransport() override;

  // Drops any peer and listens on port (0: any free port). False with
  // errorText() when the port cannot be had.
  bool listen(quint16 port);
  bool isListening() const { return m_server.isListening(); }
  quint16 serverPort() const { return m_server.serverPort(); }
  bool hasPeer() const;

  QString name() const override;
  bool open() override { return hasPeer(); }
  void close() override;
  bool isOpen() const override { return hasPeer(); }
  bool write(const QByteArray& bytes) override;
  bool writeFrame(const FrameLines& lines) override;
  void purge() override;
  QString errorText() const override { return m_error; }
  void setLoginPhase(bool on) override { m_loginPhase = on; }
  ExchangeRules rules() const override;

 Q_SIGNALS:
  void peerConnected();

 private:
  void onNewConnection();
  void onReadyRead();
  void onPeerGone();

  QTcpServer m_server;
  QPointer<QTcpSocket> m_peer;
  QByteArray m_rx;
  QString m_error;
  bool m_loginPhase = false;
};

}  // namespace orvane
