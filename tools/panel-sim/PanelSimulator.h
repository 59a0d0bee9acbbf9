#pragma once
// A simulated control panel: the panel's side of the frame protocol.
//
// PanelSimulator is the protocol engine only: it takes one received frame
// text and says what the panel writes back (the bytes and when). It keeps a
// 64 KiB configuration memory, the numbered pages, the login identity and a
// log of every request. It does no I/O; SimChannel and the endpoints carry
// its bytes over a pseudo-terminal or TCP.
//
// Later features (status page 0 content, system information, events,
// wireless) plug in with setHandler() for their command byte.
//
// Every public member may be called from any thread.
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QRecursiveMutex>
#include <QSet>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace orvane::sim {

// What the login answers, besides the codes (which live in page 8, exactly as
// the panel keeps them).
struct Identity {
  std::uint8_t firmware = 0x95;                 // high nibble major, low nibble minor
  std::array<std::uint8_t, 3> date{3, 11, 23};  // reply bytes 5, 6, 7
  std::array<std::uint8_t, 2> spare{0, 0};      // reply bytes 3, 4
  std::optional<std::uint8_t> model = 0x50;     // none: the older panel (11-byte reply)
  // The panel calls back after a plain login; a LoginCallbackBypass with the
  // right bypass code is granted at once.
  bool callbackEnabled = false;
  // Answer every login with this letter ('R', 'S', 'T', 'h', 'i', 'n').
  // With 'n' the simulator is a bus power supply on its own: it answers only
  // the login, the status page and the power-supply status.
  std::optional<std::uint8_t> forcedLetter;
  // Firmware of a bus power supply answering on its own (letter 'n').
  std::uint8_t powerSupplyMajor = 1;
  std::uint8_t powerSupplyMinor = 0;
};

// Faults applied to the panel's answers. Replies are numbered from 1 since
// the last setFaults(); a repeated answer is a reply of its own.
struct Faults {
  QSet<int> drop;        // these replies are not sent at all
  QSet<int> corrupt;     // sent with a wrong XOR check byte
  QSet<int> shortReply;  // a correct frame whose body lacks its last shortBy bytes
  QSet<int> late;        // sent lateMs after the request
  bool dropAll = false;
  bool corruptAll = false;
  bool shortAll = false;
  bool lateAll = false;
  int shortBy = 1;
  int lateMs = 11000;
  // A slow panel rather than one that gave up: a late answer still goes out
  // when later requests have come in, before their answers (the panel works
  // through its requests in order). Otherwise a new request cancels it.
  bool keepLate = false;
  // Every request text is written back before the answer, as a half-duplex
  // interface that hears itself does.
  bool echo = false;
};

// One bit of output: bytes to write, delayMs after the request arrived.
struct Transmission {
  QByteArray bytes;
  int delayMs = 0;
};

struct LogEntry {
  qint64 ms = 0;            // since the simulator was created
  std::uint8_t command = 0; // first body byte (0 for an unreadable frame)
  QString text;             // what was asked; codes and written data never appear
  bool answered = false;    // an answer was produced (before faults)
};

class PanelSimulator {
 public:
  static constexpr int MemorySize = 0x10000;
  static constexpr int MaxBlock = 70;

  // A handler gets the request body (command byte first, check bytes
  // removed) and returns the answer body, or nothing for no answer. An
  // acknowledgement is the body {0x5A}.
  using Handler = std::function<std::optional<QByteArray>(PanelSimulator&, const QByteArray& body)>;
  // Says in words what a request asks, for the log. Must not put secrets in.
  using Describer = std::function<QString(const QByteArray& body)>;

  PanelSimulator();

  // --- the exchange --------------------------------------------------------
  // One frame text as received ("(" ... ")"). Returns what the panel writes
  // back, in order; empty when it stays silent.
  QList<Transmission> receiveFrame(const QByteArray& frameText);

  // Extension point: the handler of one command byte (replaces the built-in).
  void setHandler(std::uint8_t command, Handler handler, Describer describe = {});
  // The handler now installed for a command byte (empty when none), so an
  // extension can wrap the built-in one.
  Handler handler(std::uint8_t command) const;
  Describer describer(std::uint8_t command) const;

  // --- identity and codes --------------------------------------------------
  Identity identity() const;
  void setIdentity(const Identity& id);
  // The codes are page 8 bytes 0-1, 3-4 and 6-8 (no callback code: FF FF FF).
  std::uint16_t panelCode() const;
  std::uint16_t accessCode() const;
  std::optional<std::uint16_t> callbackCode() const;
  void setPanelCode(std::uint16_t code);
  void setAccessCode(std::uint16_t code);
  void setCallbackCode(std::optional<std::uint16_t> code);
  bool loggedIn() const;
  // Requests other than the login and the disconnect stay unanswered until a
  // login was granted. Off by default.
  void setRequireLogin(bool on);

  // --- memory and pages ----------------------------------------------------
  QByteArray memory(int address, int length) const;  // wraps at 64 KiB
  void setMemory(int address, const QByteArray& bytes);
  void fillMemory(std::uint8_t value);
  // A page's parts (as last written, or the defaults). Empty list: no such page.
  QList<QByteArray> pageParts(std::uint8_t page) const;
  QByteArray page(std::uint8_t page) const;  // the parts joined
  // Sets a page's content, split into parts as the page is split on the wire.
  void setPage(std::uint8_t page, const QByteArray& bytes);
  // Defines (or redefines) a page: sizes of its parts, readable, writable.
  void definePage(std::uint8_t page, const QList<int>& partSizes, bool readable, bool writable);

  // Image file: the 64 KiB memory, then the pages (page, part count, then per
  // part its length and bytes). A bare 64 KiB dump loads too; a shorter file
  // is refused. On failure error gets a short reason.
  bool loadImage(const QString& path, QString* error = nullptr);
  bool saveImage(const QString& path, QString* error = nullptr) const;

  // --- faults and log ------------------------------------------------------
  void setFaults(const Faults& faults);  // also restarts the reply numbering
  Faults faults() const;
  int replyCount() const;  // replies numbered so far (sent, dropped or late)
  QList<LogEntry> log() const;
  void clearLog();
  // Called (on the simulator's thread) for every new log entry.
  void setLogSink(std::function<void(const LogEntry&)> sink);

 private:
  struct Page {
    QList<int> sizes;
    QList<QByteArray> parts;
    bool readable = true;
    bool writable = true;
  };
  struct Command {
    Handler handler;
    Describer describe;
  };

  void installBuiltins();
  std::optional<QByteArray> handleLogin(const QByteArray& body);
  std::optional<QByteArray> handleReadMemory(const QByteArray& body);
  std::optional<QByteArray> handleWriteMemory(const QByteArray& body);
  std::optional<QByteArray> handleReadPage(const QByteArray& body);
  std::optional<QByteArray> handleReadNextPart(const QByteArray& body);
  std::optional<QByteArray> handleWritePage(const QByteArray& body);
  std::optional<QByteArray> handleWriteNextPart(const QByteArray& body);
  QList<Transmission> transmit(const QByteArray& requestText, const std::optional<QByteArray>& answer);
  void addLog(std::uint8_t command, const QString& text, bool answered);
  Page* findPage(std::uint8_t number);
  const Page* findPage(std::uint8_t number) const;
  void putCode(int offset, std::uint16_t code);

  mutable QRecursiveMutex m_mutex;
  QElapsedTimer m_clock;
  QByteArray m_memory;
  QMap<std::uint8_t, Page> m_pages;
  QMap<std::uint8_t, Command> m_commands;
  Identity m_identity;
  bool m_loggedIn = false;
  bool m_requireLogin = false;
  // Page cursors of the two-part transfers.
  int m_readPage = -1;
  int m_readPart = 0;
  int m_writePage = -1;
  int m_writePart = 0;
  std::optional<QByteArray> m_lastAnswer;
  Faults m_faults;
  int m_replyNo = 0;
  QList<LogEntry> m_log;
  std::function<void(const LogEntry&)> m_sink;
};

// Readable name of a command byte ("ReadMemory", "0x7A").
QString commandName(std::uint8_t command);

}  // namespace orvane::sim
