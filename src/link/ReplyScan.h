#pragma once
// Looking through what arrives while a reply is awaited, as it grows.
//
// A wait is woken by every arrival, and a peer may send its reply in many
// small pieces (or many short lines that never complete it): each arriving
// byte is examined once. Every look goes on from where the last one stopped,
// stepping back by the word's length less one, so that a word split between
// two arrivals is still found.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <array>
#include <functional>

namespace orvane {

// One word in a text that grows at its end.
class WordScan {
 public:
  explicit WordScan(QByteArrayView word) : m_word(word.toByteArray()) {}
  // A new text: nothing examined yet.
  void restart();
  // True once the word has occurred in text, and from then on until restart().
  bool found(const QByteArray& text);
  // How many times the word has occurred in text since the last count (an
  // occurrence split between two arrivals counts once, when it is whole).
  int newOccurrences(const QByteArray& text);
  // Bytes were taken out of the text at `at` (an echo): what now follows
  // `at` is examined afresh.
  void cut(qsizetype at);
  // The bytes of the text examined so far.
  qsizetype examined() const { return m_from; }

 private:
  QByteArray m_word;
  qsizetype m_from = 0;
  qsizetype m_countedTo = 0;  // the end of the last occurrence counted
  bool m_found = false;
};

// What the link's waits look for.
enum class ReplyWord { OpenParen, CloseParen, NoCarrier, Ok, Connect, Busy, NoDialtone, Error, Ring, NoAnswer };

// Every ReplyWord in the text of one wait, each examined only when asked for
// (a word asked for late, after the reply mode changed, starts at the
// beginning of the text).
class ReplyScan {
 public:
  void restart();
  bool found(ReplyWord word, const QByteArray& text);
  int newOccurrences(ReplyWord word, const QByteArray& text);
  void cut(qsizetype at);

 private:
  // In the order of ReplyWord.
  std::array<WordScan, 10> m_words{WordScan("("),           WordScan(")"),       WordScan("NO CARRIER"),
                                   WordScan("OK"),          WordScan("CONNECT"), WordScan("BUSY"),
                                   WordScan("NO DIALTONE"), WordScan("ERROR"),   WordScan("RING"),
                                   WordScan("NO ANSWER")};
};

// One line of a stream that arrives in pieces, whatever came before it: a
// modem's result code among the panel's frames. A line ends at CR or LF and
// counts when it holds the word and nothing else but blanks; the word inside
// a longer line (after a frame, in noise) does not count. Only the start of
// the line being received is kept.
class LineWatch {
 public:
  explicit LineWatch(QByteArrayView word) : m_word(word.toByteArray()) {}
  // A new stream: the bytes of a line begun before are forgotten.
  void restart();
  // True when a line that ends in these bytes is the word.
  bool feed(QByteArrayView bytes);

 private:
  QByteArray m_word;
  QByteArray m_line;
  bool m_overlong = false;
};

// Whole frames in a text that grows at its end: a ")" closes the frame that
// began at the last "(" before it (an earlier "(" without its ")" broke off);
// a ")" with no "(" since the last frame closes nothing.
class FrameScan {
 public:
  using Wanted = std::function<bool(const QByteArray& frameText)>;
  // A new text, or the same one taken from `from` on.
  void restart(qsizetype from = 0);
  // True once a frame of the text passed `wanted`; each frame is offered once.
  bool found(const QByteArray& text, const Wanted& wanted);
  qsizetype examined() const { return m_at; }

 private:
  qsizetype m_at = 0;
  qsizetype m_open = -1;
  bool m_found = false;
};

}  // namespace orvane
