#pragma once
#include <QString>
#include <QList>
#include <functional>

namespace orvane {

// Modal, top-most message boxes. Flags combine the top-most flag, an icon and
// a button set exactly as the program's texts give them (0x40010 error/OK,
// 0x40040 information/OK, 0x40030 warning/OK, 0x40031 warning/OK-Cancel,
// 0x40033 warning/Yes-No-Cancel, 0x40034 warning/Yes-No).
namespace mb {
enum Flags : unsigned {
  Ok = 0x0,
  OkCancel = 0x1,
  YesNoCancel = 0x3,
  YesNo = 0x4,
  IconError = 0x10,
  IconQuestion = 0x20,
  IconWarning = 0x30,
  IconInformation = 0x40,
  TopMost = 0x40000,

  Error = TopMost | IconError | Ok,                       // 0x40010
  Information = TopMost | IconInformation | Ok,           // 0x40040
  Warning = TopMost | IconWarning | Ok,                   // 0x40030
  WarningOkCancel = TopMost | IconWarning | OkCancel,     // 0x40031
  WarningYesNoCancel = TopMost | IconWarning | YesNoCancel,  // 0x40033
  WarningYesNo = TopMost | IconWarning | YesNo,           // 0x40034
};
// Answers.
enum Result : int { IdOk = 1, IdCancel = 2, IdYes = 6, IdNo = 7 };
inline unsigned buttons(unsigned flags) { return flags & 0xF; }
inline unsigned icon(unsigned flags) { return flags & 0xF0; }
}  // namespace mb

struct MessageRequest {
  QString text;
  QString caption;
  unsigned flags = 0;
};

using MessageHandler = std::function<int(const MessageRequest&)>;

// Shows a box through the installed handler and returns the button pressed.
// Without a handler (core code in tests, tools) nothing is shown and the
// box's default answer is returned: OK, Yes for Yes/No, Cancel for
// Yes/No/Cancel.
int messageBox(const QString& text, const QString& caption, unsigned flags);
int defaultAnswer(unsigned flags);

// The program's widgets install a real handler; tests install a scripted one.
// Returns the previous handler.
MessageHandler setMessageHandler(MessageHandler handler);

// A test helper: while alive, every box is recorded and answered from the
// queue (the box's default answer once the queue is empty).
class ScriptedMessages {
 public:
  explicit ScriptedMessages(QList<int> answers = {});
  ~ScriptedMessages();
  ScriptedMessages(const ScriptedMessages&) = delete;
  ScriptedMessages& operator=(const ScriptedMessages&) = delete;

  void answer(int result) { m_answers << result; }
  const QList<MessageRequest>& shown() const { return m_shown; }
  int count() const { return m_shown.size(); }
  void clear() { m_shown.clear(); }

 private:
  QList<int> m_answers;
  QList<MessageRequest> m_shown;
  MessageHandler m_previous;
};

}  // namespace orvane
