// What the link does for the network media: opening one, and the verdicts a
// medium gives on a running exchange (the cloud relay's). Each medium's
// connect and disconnect steps live in its own class (SerialMedia.h,
// NetworkMedia.h).
#include <QLoggingCategory>

#include "link/Link.h"
#include "platform/Messages.h"
#include "platform/ShellServices.h"
#include "platform/strings/StringsLink.h"
#include "platform/strings/StringsMedia.h"

Q_LOGGING_CATEGORY(lcMedia, "orvane.link.media")

namespace orvane {

bool Link::OpenNetwork() {
  if (!m_transport) return false;
  m_transport->close();
  Q_EMIT busyCursor(true);
  const bool ok = m_transport->open();
  Q_EMIT busyCursor(false);
  if (ok) return true;
  qCInfo(lcMedia) << "cannot open" << m_transport->name() << m_transport->errorText();
  if (m_transport->openFailure() == OpenFailure::NameNotFound)
    messageBox(str::AddressNotFound, str::AddressCaption, mb::Error);
  else
    messageBox(str::TcpConnectFailed, str::TcpConnectFailedCaption, mb::Error);
  return false;
}

void Link::onMediumFailure(MediumFailure why) {
  m_mediumFailure = why;
  CancelWait();
}

bool Link::reactToMediumFailure(MediumFailure why, Ack kind) {
  m_lastVerdict = why;
  if (m_medium->reactToFailure(*this, why)) return false;
  switch (why) {
    case MediumFailure::NoAnswer:
      break;
    case MediumFailure::NoFrame:
      // A read counts the answer without a frame as one error and says no
      // more; a write reports it as any answer that is not the acknowledge.
      if (kind == Ack::Data) {
        bumpErrors();
        break;
      }
      [[fallthrough]];
    case MediumFailure::BadReply:
    case MediumFailure::InvalidId:
    case MediumFailure::PeerEnded:
    case MediumFailure::Refused:
    case MediumFailure::OutOfStep:
      bumpErrors();
      Q_EMIT pollTimerStop();
      messageBox(str::CommErrors, str::CommErrorsCaption, mb::Error);
      // A check read without its answer ends the connection off line, as a
      // line that stops answering ends on the dynamic-IP server.
      if (why == MediumFailure::OutOfStep)
        Disconnect(0);
      else
        Q_EMIT pollTimerStart();
      break;
  }
  return false;
}

}  // namespace orvane
