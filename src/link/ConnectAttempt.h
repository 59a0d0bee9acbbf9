#pragma once
// One connection attempt: from the start of a medium's connect steps to
// their closing step (LinkMedium::runConnect), whatever the medium, however
// many logins, waits and wake-ups it has.
//
// The person ends it (Abort, the disconnect button, closing the program);
// that end belongs to the attempt and nothing but the attempt's own close
// takes it back. FAbort is the flag of the running wait, which every wait
// and the connect steps clear as they begin; the attempt's end is not, so a
// step that clears FAbort never makes an ended attempt go on. The link's
// waits and pauses that a stop may end ask goesOn() (Link::Delay,
// Link::WaitReply), and so do the steps between them (Link::attemptEnded).
namespace orvane {

class ConnectAttempt {
 public:
  // The person's end: Abort, the disconnect button, closing the program.
  void stop() { m_stopped = true; }
  // False once the person ended it, except within a step that must run
  // whatever was pressed (a hang-up after a cancel).
  bool goesOn() const { return !m_stopped || m_setAside > 0; }

  // The step that must run despite the end: it begins and ends (nested
  // steps count).
  void setAside(bool on) { m_setAside += on ? 1 : -1; }

  // Since the end the line has had the medium's goodbye: a disconnect of a
  // later step only lets go of the medium, nothing is sent after it.
  bool lineEnded() const { return m_lineEnded; }
  void markLineEnded() { m_lineEnded = true; }

 private:
  bool m_stopped = false;
  int m_setAside = 0;
  bool m_lineEnded = false;
};

}  // namespace orvane
