#pragma once
// A date that may be none: typed as dd/mm/yyyy (the slashes are already in
// place), stepped with the arrows (the day, month or year under the caret;
// from no date the first step gives today), cleared by deleting the text.
// A typed date outside the range is taken as none (the edit is cleared).
// Text that is no date at all is dropped when the edit is left, and the
// focus stays in the edit.
#include <QAbstractSpinBox>
#include <QDate>
#include <optional>

namespace orvane {

class DateEdit : public QAbstractSpinBox {
  Q_OBJECT
 public:
  explicit DateEdit(QWidget* parent = nullptr);

  // The dates that can be entered; a typed date outside is no date.
  void setRange(const QDate& minimum, const QDate& maximum);
  // A null date: none.
  QDate date() const { return m_date; }
  // Shows a date (a null or out-of-range date shows as none); no signal.
  void setDate(const QDate& date);
  // Takes what is typed: true when it was a date (one outside the range,
  // like an empty text, gives none); false when it was dropped (the shown
  // date stays as it was).
  bool commitText();
  // The date the text would give: nullopt for text that is no date, a null
  // date for an empty text or a date outside the range.
  std::optional<QDate> parse(const QString& text) const;

  void stepBy(int steps) override;
  QValidator::State validate(QString& input, int& pos) const override;

 Q_SIGNALS:
  // The operator changed the date (a step, or a typed date taken).
  void dateEdited(const QDate& date);

 protected:
  StepEnabled stepEnabled() const override;
  void focusInEvent(QFocusEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void show(const QDate& date);
  QDate m_date;
  QDate m_min{2000, 1, 1};
  QDate m_max{2099, 12, 31};
};

}  // namespace orvane
