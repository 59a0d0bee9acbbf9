/*
 * Updates the holder bits and emits heldChanged only when the hold as a whole turns between held
 * and free.
 */
#include "platform/CustomerHold.h"

namespace orvane {

void CustomerHold::set(Holder holder, bool holds) {
  const bool before = held();
  if (holds)
    m_holders |= quint8(holder);
  else
    m_holders &= quint8(~quint8(holder));
  if (held() != before) Q_EMIT heldChanged(held());
}

}  // namespace orvane
