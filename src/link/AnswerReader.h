#pragma once
// Reads one answer as it arrives, for a wait that ends when the reader says
// so (Link::WaitAnswer). read() gets everything taken in since the wait
// began, each time more has come.
#include <QByteArray>

namespace orvane {

class AnswerReader {
 public:
  enum class Verdict {
    More,      // not complete yet
    Complete,  // the answer is whole
    Settling,  // whole unless more comes within settleMs()
  };
  virtual ~AnswerReader() = default;
  virtual Verdict read(const QByteArray& received) = 0;
  virtual int settleMs() const { return 0; }
  // What the last read() took in was only lines beside the answer (lines
  // the peer sends of its own accord): a settling answer goes on settling
  // from the arrival before, rather than afresh.
  virtual bool lastReadAside() const { return false; }
};

}  // namespace orvane
