#pragma once
// A cloud relay on 127.0.0.1 speaking the relay's HTTP envelope, with a
// simulated panel behind it: a frame request hands the frame to the
// PanelSimulator, and a later poll carries the panel's answer.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSet>

class QTcpServer;
class QTcpSocket;

namespace orvane::sim {

class PanelSimulator;

class CloudRelaySim : public QObject {
  Q_OBJECT
 public:
  struct Script {
    QByteArray key = "6A3F09C1D27E8B45";
    QSet<QByteArray> knownIds = {"00112233aabbccdd"};  // lower case, as the relay gets them
    int answerAfterPolls = 1;    // the answer rides on this poll
    bool silent = false;         // the panel's answer never comes
    bool mustDisconnect = false; // every poll says MUST_DISCONNECT
    bool refuse = false;         // every reply carries the refusal
    // The reply to a frame request carries the refusal, though the frame
    // still reaches the panel and its answer rides on the polls.
    bool refuseFrameRequests = false;
    bool badChunkSize = false;   // the size line is not hexadecimal
    bool dataWithoutFrame = false;  // "data": holds no parenthesised frame
    qint64 floodBytes = 0;       // > 0: every reply is a chunk this long that never ends
  };

  explicit CloudRelaySim(PanelSimulator& panel, QObject* parent = nullptr);
  bool listen(quint16 port = 0);
  quint16 port() const;
  void setScript(const Script& script) { m_script = script; }

  QList<QByteArray> requests() const { return m_requests; }  // raw, as received
  QList<QByteArray> jsonTexts() const { return m_json; }      // deciphered
  int polls() const { return m_polls; }

 private:
  void onConnection();
  void onData(QTcpSocket* socket);
  void handle(QTcpSocket* socket, const QByteArray& request);
  void answer(QTcpSocket* socket, const QByteArray& text);

  PanelSimulator& m_panel;
  QTcpServer* m_server;
  Script m_script;
  QList<QByteArray> m_requests;
  QList<QByteArray> m_json;
  QByteArray m_pendingAnswer;
  int m_pollsSinceFrame = 0;
  int m_polls = 0;
};

}  // namespace orvane::sim
