#pragma once
// Serves the files of one folder over HTTP/1.0 GET on 127.0.0.1, with an
// optional Basic account. Faults for tests: answer every request with a
// chosen status, or close connections without an answer.
#include <QDir>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>

namespace orvane::tools {

class UpdateServer : public QObject {
  Q_OBJECT
 public:
  explicit UpdateServer(QString folder, QObject* parent = nullptr);
  ~UpdateServer() override;
  // Listens on 127.0.0.1 (port 0: any free port).
  bool listen(quint16 port = 0);
  quint16 port() const { return m_server.serverPort(); }
  QString baseUrl() const;

  void setAccount(const QString& user, const QString& password);
  void setForcedStatus(int status) { m_forced = status; }  // 0: off
  void setDropConnections(bool drop) { m_drop = drop; }
  int requests() const { return m_requests; }
  QStringList paths() const { return m_paths; }

 private:
  void onConnection();
  void answer(QTcpSocket* socket, const QByteArray& request);

  QTcpServer m_server;
  QDir m_folder;
  QByteArray m_expectedAuth;
  int m_forced = 0;
  bool m_drop = false;
  int m_requests = 0;
  QStringList m_paths;
  QHash<QTcpSocket*, QByteArray> m_buffers;
};

}  // namespace orvane::tools
