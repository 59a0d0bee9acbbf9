#pragma once
// The TCP/IP client to the panel's communicator at a fixed address or host
// name. A frame goes out as its joined text and CR LF; whatever text comes
// back reaches the link as it arrives, with or without a line end (the link
// waits for the frame's closing parenthesis, so a reply split over several
// segments is still taken whole). Input left over from an earlier answer is
// dropped before every write. The far end closing the connection is
// connectionLost.
#include <QByteArray>
#include <QTcpSocket>

#include "link/Transport.h"

namespace orvane {

class TcpClientTransport : public Transport {
  Q_OBJECT
 public:
  explicit TcpClientTransport(QObject* parent = nullptr);
  ~TcpClientTransport() override;

  // A host name or dotted IPv4 address, and the port.
  void setTarget(const QString& host, quint16 port);

  QString name() const override;
  bool open() override;
  void close() override;
  bool isOpen() const override;
  bool write(const QByteArray& bytes) override;
  bool writeFrame(const FrameLines& lines) override;
  void purge() override;
  QString errorText() const override { return m_error; }
  OpenFailure openFailure() const override { return m_failure; }
  ExchangeRules rules() const override;

 private:
  void onReadyRead();
  void onDisconnected();

  QTcpSocket m_socket;
  QString m_host;
  quint16 m_port = 0;
  int m_connectTimeoutMs = 20000;
  QString m_error;
  OpenFailure m_failure = OpenFailure::None;
  bool m_closing = false;
  // What arrived since the last line end or frame end (bounded).
  QByteArray m_rx;
};

}  // namespace orvane
