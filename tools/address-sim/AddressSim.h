#pragma once
// A what-is-my-address web service on 127.0.0.1: answers every GET with one
// of the three shapes the program knows (plain text, the HTML page, or a
// fault) and counts the requests.
#include <QByteArray>
#include <QObject>

class QTcpServer;

namespace orvane::sim {

class AddressSim : public QObject {
  Q_OBJECT
 public:
  // Flood: "HTTP/1.1 200" and then floodBytes() of text that never ends its line.
  enum class Shape { Plain, Html, EmptyBody, Garbage, Http10, NotFound, HtmlWithoutLabel, Silent, Flood };
  explicit AddressSim(QObject* parent = nullptr);
  bool listen(quint16 port = 0);
  quint16 port() const;
  QString url() const;
  void setShape(Shape shape) { m_shape = shape; }
  void setAddress(const QByteArray& address) { m_address = address; }
  void setFloodBytes(qint64 bytes) { m_floodBytes = bytes; }
  int requests() const { return m_requests; }
  QByteArray lastRequest() const { return m_last; }

 private:
  void onConnection();
  QByteArray response() const;
  QTcpServer* m_server;
  Shape m_shape = Shape::Plain;
  QByteArray m_address = "203.0.113.7";
  qint64 m_floodBytes = 600LL * 1024 * 1024;
  int m_requests = 0;
  QByteArray m_last;
};

}  // namespace orvane::sim
