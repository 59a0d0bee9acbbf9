#pragma once
// A cloud relay on 127.0.0.1 speaking the relay's HTTP envelope, with a
// simulated panel behind it: a frame request hands the frame to the
// PanelSimulator (or to a panel on TCP, orvane-panel-sim --tcp), and a later
// poll carries the panel's answer.
//
// What the relay holds, per panel (cloud ID): by default a frame request
// drops every answer still held for that panel, so an answer nobody polled
// for is gone. A relay that keeps answers (Script::keepAnswers) holds each
// until a poll for that panel takes it, in the order the panel gave them,
// whatever was requested since: an answer that comes late holds back the
// ones after it, as a panel answers one request at a time. A relay may also
// hand an answer out twice (Script::repeatFrames).
//
// A relay far from the panel (Script::distanceMs, 0.3 to 3 s over GPRS)
// has each answer only that long after its frame request: until then no
// poll gets it and no frame request drops it. The relay's time is real time,
// or, paced (pacePolls), moved on by every poll as the program's polls are
// spaced and by passTime(), so that a test sees the same order of events
// however loaded the machine is.
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>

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
    bool keepAnswers = false;    // answers stay held until polled for (else a frame request drops them)
    // A frame request whose frame text contains one of these gets its answer
    // late: only after latePolls polls. Each entry serves once.
    QList<QByteArray> lateFrames;
    int latePolls = 45;
    // A frame request whose frame text contains one of these gets its
    // answer handed out twice, the second right after the first. Each entry
    // serves once.
    QList<QByteArray> repeatFrames;
    // A frame request whose frame text contains one of these gets its
    // answer handed out cut after cutToBytes body bytes: the frame text ends
    // there, so what stands as its check bytes is the answer's own data.
    // Each entry serves once.
    QList<QByteArray> cutFrames;
    int cutToBytes = 5;
    // The panel is not yet on line at the relay: this many frame requests
    // (from now on) never reach it, and nothing answers them.
    int offlineFrames = 0;
    // The panel's answer reaches the relay this long after its frame request.
    int distanceMs = 0;
  };

  explicit CloudRelaySim(PanelSimulator& panel, QObject* parent = nullptr);
  bool listen(quint16 port = 0);
  quint16 port() const;
  void setScript(const Script& script) { m_script = script; }
  // The script as it stands: the late and repeated entries used are gone.
  const Script& script() const { return m_script; }
  // The panel is orvane-panel-sim on TCP: frames go to it, and every frame it
  // sends is held as it arrives (its own --late makes them late).
  void usePanelOnTcp(const QString& host, quint16 port);
  // Every poll moves the relay's time on by msPerPoll (the program polls
  // every 500 ms), and nothing else but passTime(); 0: real time.
  void pacePolls(int msPerPoll);
  // Paced: time passes at the relay without a poll (the operator waits).
  void passTime(qint64 ms) { m_pacedNowMs += ms; }
  // Where the relay says what it does (the program's stderr); unset: silent.
  void setLogSink(std::function<void(const QString&)> sink) { m_log = std::move(sink); }

  QList<QByteArray> requests() const { return m_requests; }  // raw, as received
  QList<QByteArray> jsonTexts() const { return m_json; }      // deciphered
  int polls() const { return m_polls; }
  int frameRequests() const { return m_frameRequests; }
  // Answers held now, ready or not.
  int heldAnswers() const { return int(m_held.size()); }

 private:
  void onConnection();
  void onData(QTcpSocket* socket);
  void handle(QTcpSocket* socket, const QByteArray& request);
  void answer(QTcpSocket* socket, const QByteArray& text);
  void say(const QString& text) const;
  void onPanelBytes();
  QByteArray cutShort(const QByteArray& frame) const;

  struct Held {
    QByteArray id;  // the panel's cloud ID
    QByteArray answer;
    int request = 0;  // the frame request it answers (0: not known)
    int polls = 0;    // polls since then
    int needed = 1;   // ready from this many polls on
    qint64 arrivesAt = 0;  // the relay's time at which the panel's answer reaches it
  };
  qint64 nowMs() const;
  // The answer has reached the relay.
  bool arrived(const Held& held) const { return nowMs() >= held.arrivesAt; }

  PanelSimulator& m_panel;
  QTcpServer* m_server;
  Script m_script;
  QList<QByteArray> m_requests;
  QList<QByteArray> m_json;
  QList<Held> m_held;
  int m_polls = 0;
  int m_frameRequests = 0;
  QTcpSocket* m_panelSocket = nullptr;
  QByteArray m_panelRx;
  int m_panelAnswerFor = 0;
  QByteArray m_panelAnswerId;
  bool m_panelAnswerLate = false;
  bool m_panelAnswerRepeat = false;
  bool m_panelAnswerCut = false;
  std::function<void(const QString&)> m_log;
  QElapsedTimer m_clock;
  int m_msPerPoll = 0;
  qint64 m_pacedNowMs = 0;
};

}  // namespace orvane::sim
