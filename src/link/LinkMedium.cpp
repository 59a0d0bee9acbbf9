/*
 * Static helpers give each medium controlled access to a link's private state, and the registry
 * keeps a session's media with at most one per kind. runConnect frames every attempt: it opens the
 * attempt, locks the controls, runs the steps, and then always closes it.
 */
#include "link/LinkMedium.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "link/Link.h"
#include "link/LinkLog.h"
#include "platform/Messages.h"
#include "platform/ShellServices.h"
#include "platform/strings/StringsLink.h"

namespace orvane {

bool LinkMedium::customerChosen(Link& link) {
  // A missing hook counts as no customer, so the warning box still shows.
  if (link.hooks().hasCustomer && link.hooks().hasCustomer()) return true;
  messageBox(str::NoCustomerToCall, str::NoCustomerCaption, mb::Warning);
  return false;
}

void LinkMedium::clearReceived(Link& link) { link.FRxBuffer.clear(); }

void LinkMedium::runConnect(Link& link, const std::function<void()>& steps) {
  // The attempt exists only while the steps run; emplace replaces any earlier one.
  link.m_attempt.emplace();
  shell().lockTransferControlsInPlace(nullptr, PressUnderLock::Refused);
  try {
    steps();
  } catch (const std::exception& e) {
    qCWarning(lcLink) << "connecting stopped by an exception:" << e.what();
    link.FConnected = false;
  } catch (...) {
    qCWarning(lcLink) << "connecting stopped by an unknown exception";
    link.FConnected = false;
  }
  // Reached after success and after any caught exception, so the attempt always closes.
  link.finishConnect();
  link.m_attempt.reset();
}

void LinkMedium::setBusy(Link& link, bool busy) { link.setBusy(busy, true); }

void LinkMedium::setConnected(Link& link, bool connected) { link.FConnected = connected; }

void LinkMedium::setAborted(Link& link, bool aborted) { link.FAbort = aborted; }

void LinkMedium::markOffline(Link& link, const QString& text) { link.markOffline(text); }

void LinkMedium::deferDisconnect(Link& link) {
  // The flag is set before the wait is cancelled, so the steps see it when they wake.
  link.m_disconnectDeferred = true;
  link.CancelWait();
}

// Reads and clears the flag in one step, so a deferred disconnect runs only once.
bool LinkMedium::takeDeferredDisconnect(Link& link) { return std::exchange(link.m_disconnectDeferred, false); }

void LinkMedium::lineLost(Link& link, const QString& text) { link.lineLost(text); }

bool MediumRegistry::add(std::unique_ptr<LinkMedium> medium) {
  if (!medium) return false;
  // A medium whose kind is already registered is refused, so the first one stays.
  if (find(medium->kind())) {
    qCWarning(lcLink) << "a second medium of kind" << medium->kind().key() << "was not registered";
    return false;
  }
  m_media.push_back(std::move(medium));
  return true;
}

const LinkMedium* MediumRegistry::find(Medium kind) const {
  const auto it = std::find_if(m_media.begin(), m_media.end(), [kind](const auto& m) { return m->kind() == kind; });
  return it == m_media.end() ? nullptr : it->get();
}

LinkMedium* MediumRegistry::find(Medium kind) {
  return const_cast<LinkMedium*>(std::as_const(*this).find(kind));
}

}  // namespace orvane
