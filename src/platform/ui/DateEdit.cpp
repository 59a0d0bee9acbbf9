#include "platform/ui/DateEdit.h"

#include <QEvent>
#include <QLineEdit>

#include "platform/ui/FieldEntry.h"

namespace orvane {

namespace {
const QString kFormat = QStringLiteral("dd/MM/yyyy");
// Caret positions of the three fields: 0-2 day, 3-5 month, 6-10 year.
enum Field { Day, Month, Year };
Field fieldAt(int pos) { return pos <= 2 ? Day : pos <= 5 ? Month : Year; }
// No digit typed: the mask's slashes and blanks only.
bool blank(const QString& text) {
  for (QChar c : text)
    if (c != QLatin1Char('/') && c != QLatin1Char(' ')) return false;
  return true;
}
}  // namespace

DateEdit::DateEdit(QWidget* parent) : QAbstractSpinBox(parent) {
  lineEdit()->setInputMask(QStringLiteral("00/00/0000; "));
  setKeyboardTracking(false);
  lineEdit()->installEventFilter(this);
  // Text that is no date is dropped when the edit ends; a person who left
  // the edit is brought back to it (a set from outside moves no focus).
  ui::onFieldEnd(this, this, [this](ui::FieldEnd how) {
    if (!parse(lineEdit()->text())) ui::focusAfterRefusal(this, how);
  });
  connect(this, &QAbstractSpinBox::editingFinished, this, [this] {
    const QDate before = m_date;
    if (commitText() && m_date != before) Q_EMIT dateEdited(m_date);
  });
  show(QDate());
}

void DateEdit::setRange(const QDate& minimum, const QDate& maximum) {
  m_min = minimum;
  m_max = maximum;
}

void DateEdit::setDate(const QDate& date) { show(date.isValid() && date >= m_min && date <= m_max ? date : QDate()); }

void DateEdit::show(const QDate& date) {
  m_date = date;
  lineEdit()->setText(date.isValid() ? date.toString(kFormat) : QString());
  if (!date.isValid()) lineEdit()->setCursorPosition(0);  // typing starts at the day
}

void DateEdit::focusInEvent(QFocusEvent* event) {
  QAbstractSpinBox::focusInEvent(event);
  if (!m_date.isValid() && !lineEdit()->hasSelectedText()) lineEdit()->setCursorPosition(0);
}

bool DateEdit::eventFilter(QObject* watched, QEvent* event) {
  const bool handled = QAbstractSpinBox::eventFilter(watched, event);
  // A click into an empty date starts it at the day, not where the click fell.
  if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease &&
      !lineEdit()->hasSelectedText() && blank(lineEdit()->text()))
    lineEdit()->setCursorPosition(0);
  return handled;
}

std::optional<QDate> DateEdit::parse(const QString& text) const {
  if (blank(text)) return QDate();
  const QStringList parts = text.split(QLatin1Char('/'));
  if (parts.size() != 3) return std::nullopt;
  bool okDay = false, okMonth = false, okYear = false;
  const int day = parts[0].trimmed().toInt(&okDay);
  const int month = parts[1].trimmed().toInt(&okMonth);
  const QString yearText = parts[2].trimmed();
  const int year = yearText.toInt(&okYear);
  if (!okDay || !okMonth || !okYear || yearText.size() != 4) return std::nullopt;
  const QDate date(year, month, day);
  if (!date.isValid()) return std::nullopt;
  // A date the range does not hold is no date, as setDate shows it.
  if (date < m_min || date > m_max) return QDate();
  return date;
}

bool DateEdit::commitText() {
  const std::optional<QDate> typed = parse(lineEdit()->text());
  if (!typed) {
    show(m_date);
    return false;
  }
  show(*typed);
  return true;
}

QValidator::State DateEdit::validate(QString& input, int&) const {
  for (QChar c : input)
    if (!c.isDigit() && c != QLatin1Char('/') && c != QLatin1Char(' ')) return QValidator::Invalid;
  return parse(input) ? QValidator::Acceptable : QValidator::Intermediate;
}

QAbstractSpinBox::StepEnabled DateEdit::stepEnabled() const {
  if (!m_date.isValid()) return StepUpEnabled | StepDownEnabled;
  StepEnabled e = StepNone;
  if (m_date < m_max) e |= StepUpEnabled;
  if (m_date > m_min) e |= StepDownEnabled;
  return e;
}

void DateEdit::stepBy(int steps) {
  // A date being typed counts from where it stands.
  const std::optional<QDate> typed = parse(lineEdit()->text());
  const QDate from = typed && typed->isValid() ? *typed : m_date;
  const int pos = lineEdit()->cursorPosition();
  QDate next;
  if (!from.isValid()) {
    next = qBound(m_min, QDate::currentDate(), m_max);
  } else {
    switch (fieldAt(pos)) {
      case Day: next = from.addDays(steps); break;
      case Month: next = from.addMonths(steps); break;
      case Year: next = from.addYears(steps); break;
    }
    next = qBound(m_min, next, m_max);
  }
  show(next);
  lineEdit()->setCursorPosition(pos);
  Q_EMIT dateEdited(m_date);
}

}  // namespace orvane
