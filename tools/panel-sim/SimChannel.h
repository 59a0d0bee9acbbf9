#pragma once
// Carrying the simulator's bytes: a pseudo-terminal or a TCP listener, and a
// channel that cuts the incoming byte stream into frames, hands them to the
// PanelSimulator and writes its answers back, optionally paced at a baud rate
// (every byte takes 10 bits on the wire, both ways).
#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>

#include "PanelSimulator.h"

class QSocketNotifier;
class QTcpServer;
class QTcpSocket;
class QTimer;

namespace orvane::sim {

// One byte pipe to the workstation.
class SimEndpoint : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  virtual void write(const QByteArray& bytes) = 0;
  // Bytes the channel adds after every frame it writes.
  virtual QByteArray frameSuffix() const { return {}; }

 Q_SIGNALS:
  void received(const QByteArray& bytes);
  // A new peer came (TCP): half-read frames of the old one are forgotten.
  void peerChanged();
};

// The master side of a pseudo-terminal; the program opens devicePath() as
// its serial port. The simulator keeps the slave side open itself so that
// the master keeps working while the program closes and re-opens the port.
class PtyEndpoint : public SimEndpoint {
  Q_OBJECT
 public:
  explicit PtyEndpoint(QObject* parent = nullptr);
  ~PtyEndpoint() override;
  bool open(QString* error);
  QString devicePath() const { return m_path; }
  void write(const QByteArray& bytes) override;
  // > 0: once the program has written, this many bytes instead of answers,
  // as fast as it reads them (see floodSocket; lineBytes > 0: in lines).
  void setFlood(qint64 bytes, int lineBytes = 0);

 private:
  void readReady();
  void flush();
  int m_master = -1;
  int m_slave = -1;
  QString m_path;
  QSocketNotifier* m_readNotifier = nullptr;
  QSocketNotifier* m_writeNotifier = nullptr;
  QByteArray m_pending;
  qint64 m_floodLeft = 0;
  QByteArray m_floodPiece;
  bool m_flooding = false;
};

// A TCP listener that serves one client at a time (a new client replaces the
// old one). Every frame written is followed by CR LF, as the communicator
// sends it.
class TcpEndpoint : public SimEndpoint {
  Q_OBJECT
 public:
  explicit TcpEndpoint(QObject* parent = nullptr);
  bool listen(quint16 port, QString* error, const QHostAddress& address = QHostAddress::LocalHost);
  quint16 port() const;
  bool hasClient() const { return !m_client.isNull(); }
  void write(const QByteArray& bytes) override;
  QByteArray frameSuffix() const override { return QByteArrayLiteral("\r\n"); }
  // > 0: every client gets this many bytes without a line end instead of answers.
  void setFloodBytes(qint64 bytes) { m_floodBytes = bytes; }
  // > 0: the flood comes as lines of this many bytes, each ended by LF.
  void setFloodLines(int lineBytes) { m_floodLineBytes = lineBytes; }

 private:
  void newConnection();
  QTcpServer* m_server = nullptr;
  QPointer<QTcpSocket> m_client;
  qint64 m_floodBytes = 0;
  int m_floodLineBytes = 0;
};

// Frames in, answers out.
class SimChannel : public QObject {
  Q_OBJECT
 public:
  SimChannel(PanelSimulator& sim, SimEndpoint& endpoint, QObject* parent = nullptr);
  // 0: no pacing (bytes go out at once).
  void setBaud(int baud);
  int baud() const { return m_baud; }

 private:
  struct PendingFrame {
    qint64 dueNs;
    QByteArray text;
  };
  struct Outgoing {
    qint64 startNs;
    QByteArray bytes;
  };
  void onReceived(const QByteArray& bytes);
  void pump();
  void schedule();
  qint64 now() const { return m_clock.nsecsElapsed(); }
  qint64 charNs() const;

  PanelSimulator& m_sim;
  SimEndpoint& m_endpoint;
  QElapsedTimer m_clock;
  QTimer* m_timer;
  int m_baud = 0;
  QByteArray m_rx;
  qint64 m_inFreeNs = 0;
  QList<PendingFrame> m_frames;
  QList<Outgoing> m_queue;
  // The transmission on the wire.
  QByteArray m_sending;
  qint64 m_sendStartNs = 0;
  int m_sent = 0;
  qint64 m_outFreeNs = 0;
};

// A simulator reachable over one endpoint, with its channel.
class SimServer : public QObject {
  Q_OBJECT
 public:
  explicit SimServer(PanelSimulator& sim, QObject* parent = nullptr);
  bool startPty(int baud, QString* error);
  bool startTcp(quint16 port, int baud, QString* error, const QHostAddress& address = QHostAddress::LocalHost);
  QString ptyPath() const;
  quint16 tcpPort() const;
  // Flood every client or the program on the pseudo-terminal (see
  // TcpEndpoint::setFloodBytes and setFloodLines); set before a start.
  void setFloodBytes(qint64 bytes) { m_floodBytes = bytes; }
  void setFloodLines(int lineBytes) { m_floodLineBytes = lineBytes; }
  // The bytes the pseudo-terminal has taken in so far.
  qint64 ptyBytesReceived() const { return m_received; }

 private:
  PanelSimulator& m_sim;
  PtyEndpoint* m_pty = nullptr;
  TcpEndpoint* m_tcp = nullptr;
  SimChannel* m_channel = nullptr;
  qint64 m_floodBytes = 0;
  int m_floodLineBytes = 0;
  qint64 m_received = 0;
};

// A SimServer on a thread of its own, so that the program's waits and the
// simulator's pacing do not share one event loop (benchmarks, end-to-end
// tests). The PanelSimulator stays usable from the caller's thread.
class SimThread {
 public:
  explicit SimThread(PanelSimulator& sim);
  ~SimThread();
  SimThread(const SimThread&) = delete;
  SimThread& operator=(const SimThread&) = delete;
  bool startPty(int baud, QString* error = nullptr);
  bool startTcp(quint16 port, int baud, QString* error = nullptr);
  QString ptyPath() const { return m_ptyPath; }
  quint16 tcpPort() const { return m_tcpPort; }

 private:
  QThread m_thread;
  SimServer* m_server = nullptr;
  QString m_ptyPath;
  quint16 m_tcpPort = 0;
};

}  // namespace orvane::sim
