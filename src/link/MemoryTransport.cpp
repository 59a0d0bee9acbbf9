/*
 * Plays the far end in memory: write() logs the bytes, cuts a frame at each ')' and answers it
 * with the next queued reply or else the responder's. inject() hands each answer to a zero-delay
 * timer, so bytesArrived fires on a later event-loop turn, and only while the object still lives
 * and is open.
 */
#include "link/MemoryTransport.h"

#include <QPointer>
#include <QTimer>

namespace orvane {

bool MemoryTransport::open() {
  if (m_openFails) return false;
  m_open = true;
  return true;
}

void MemoryTransport::inject(const QByteArray& bytes) {
  if (bytes.isEmpty()) return;
  QPointer<MemoryTransport> self(this);
  QTimer::singleShot(0, this, [self, bytes] {
    if (self && self->m_open) Q_EMIT self->bytesArrived(bytes);
  });
}

bool MemoryTransport::write(const QByteArray& bytes) {
  if (!m_open) return false;
  m_written += bytes;
  Q_EMIT bytesWritten(bytes.size());
  m_partial += bytes;
  // A frame is complete at its ")"; text without brackets (AT commands) is
  // logged but answers nothing.
  qsizetype close;
  while ((close = m_partial.indexOf(')')) >= 0) {
    // With no '(' before the ')', the frame starts at the buffer's start; "AT(1)" gives the frame
    // "(1)", and "AT" is dropped with it.
    const qsizetype open = m_partial.lastIndexOf('(', close);
    const QByteArray frame = m_partial.mid(open < 0 ? 0 : open, close - (open < 0 ? 0 : open) + 1);
    m_partial.remove(0, close + 1);
    m_frames << frame;
    QByteArray reply;
    if (!m_queued.isEmpty())
      reply = m_queued.takeFirst();
    else if (m_responder)
      reply = m_responder(frame);
    inject(reply);
  }
  return true;
}

}  // namespace orvane
