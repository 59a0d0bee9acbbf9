#pragma once
// The edit of one address octet (0 to 255) or a TCP port (0 to 65535): every
// change that is not all digits goes back to the edit's own entered text (the
// text it held when it was entered, by the focus or by a text set from
// outside, or its last clamp: FieldEntry.h), a number above the limit becomes
// the limit, an empty text is allowed.
// Ctrl+V pastes only a text that reads as a 32-bit integer, Ctrl+C copies,
// every other Ctrl key does nothing.
#include <QLineEdit>

namespace orvane {

class TOctetEdit : public QLineEdit {
  Q_OBJECT
 public:
  enum class Kind { Octet, Port };
  explicit TOctetEdit(Kind kind = Kind::Octet, QWidget* parent = nullptr);

  Kind kind() const { return m_kind; }
  int limit() const;
  // Shows a stored value (no rule applied; it becomes the entered text).
  void setValue(const QString& text);

 Q_SIGNALS:
  // The operator changed the text and the rule has been applied.
  void valueEdited(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void onTextEdited(const QString& text);

  Kind m_kind;
};

}  // namespace orvane
