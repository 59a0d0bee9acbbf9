/*
 * Routes every message box through one replaceable handler held in a function-local static, and
 * falls back to the button set's default answer when no handler is installed. ScriptedMessages
 * installs its own recording handler when it is constructed and puts the previous handler back
 * when it is destroyed.
 */
#include "platform/Messages.h"

namespace orvane {

namespace {
MessageHandler& handler() {
  static MessageHandler h;
  return h;
}
}  // namespace

int defaultAnswer(unsigned flags) {
  switch (mb::buttons(flags)) {
    case mb::YesNo: return mb::IdYes;
    case mb::YesNoCancel: return mb::IdCancel;
    default: return mb::IdOk;
  }
}

int messageBox(const QString& text, const QString& caption, unsigned flags) {
  if (handler()) return handler()({text, caption, flags});
  return defaultAnswer(flags);
}

MessageHandler setMessageHandler(MessageHandler h) {
  MessageHandler old = std::move(handler());
  handler() = std::move(h);
  return old;
}

ScriptedMessages::ScriptedMessages(QList<int> answers) : m_answers(std::move(answers)) {
  m_previous = setMessageHandler([this](const MessageRequest& r) {
    m_shown << r;
    if (!m_answers.isEmpty()) return m_answers.takeFirst();
    return defaultAnswer(r.flags);
  });
}

ScriptedMessages::~ScriptedMessages() { setMessageHandler(std::move(m_previous)); }

}  // namespace orvane
