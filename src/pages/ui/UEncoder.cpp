#include "pages/ui/UEncoder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTimeEdit>
#include <QValidator>
#include <utility>

#include "domain/NameTables.h"
#include "pages/PanelFields.h"
#include "pages/ui/SettingsBinding.h"
#include "platform/Messages.h"
#include "platform/strings/StringsSettings.h"
#include "platform/strings/StringsShell.h"
#include "platform/ui/FieldEntry.h"
#include "platform/ui/FrameBuilder.h"

namespace orvane {

using ui::addField;
using ui::addForm;

namespace {
// The report codes grid's columns: number, event, code.
constexpr int kCodeColumn = 2;

// The characters a report code takes however they come in (typed, pasted,
// set by a screen reader): hexadecimal digits, as capitals, for an account
// code; decimal digits for a test code. An input with any other character
// is refused whole. Its length is judged when the field is left.
class ReportCodeValidator : public QValidator {
 public:
  ReportCodeValidator(bool account, QObject* parent) : QValidator(parent), m_account(account) {}
  State validate(QString& input, int&) const override {
    if (m_account) input = input.toUpper();
    return reportCodeTextAccepted(input, m_account) ? Acceptable : Invalid;
  }

 private:
  bool m_account;
};

// A column of group boxes beside the others in `row`.
QWidget* column(QWidget* parent, QHBoxLayout* row, int stretch = 1) {
  auto* w = new QWidget(parent);
  ui::frameLayout(w)->setContentsMargins(0, 0, 0, 0);
  row->addWidget(w, stretch);
  return w;
}
}  // namespace

TfrmEncoder::TfrmEncoder(QWidget* parent) : OneCallSettingsFrame(parent) {
  using R = ReportingRow;
  setObjectName(QStringLiteral("frmEncoder"));
  setAccessibleName(str::NavItemEncoder);
  ui::addTitle(this, "lblEncoderTop", str::EncoderTop);
  m_binder = new RowBinder<R>(R::columns(), this);
  auto& b = *m_binder;

  // The centres' settings and the test schedule on the left, the account
  // and report codes beside them: the page fits the window without scrolling.
  auto* columns = new QWidget(this);
  auto* split = new QHBoxLayout(columns);
  split->setContentsMargins(0, 0, 0, 0);
  QWidget* left = column(columns, split, 3);
  QWidget* right = column(columns, split, 2);
  ui::frameLayout(this)->addWidget(columns, 1);

  const char* boxes[2] = {"grbEncoderParametersA", "grbEncoderParametersB"};
  const QString titles[2] = {str::EncoderGroupA, str::EncoderGroupB};
  const QString sfx[2] = {QStringLiteral("A"), QStringLiteral("B")};
  for (int c = 0; c < 2; ++c) {
    QFormLayout* f = addForm(ui::addDataGroupBox(left, boxes[c], titles[c]));
    auto* format = addField(f, new QComboBox, QStringLiteral("cmbCommunicationFormatStation") + sfx[c], str::EncoderFormat);
    format->addItems(encoder::ReportingFormatNames());
    b.bind(format, element(&R::format, c));
    auto* cls = addField(f, new QComboBox, QStringLiteral("cmbEventsToSend") + sfx[c], str::EncoderEventsToSend);
    cls->addItems(encoder::EventClassNames());
    b.bind(cls, element(&R::eventsToSend, c));
    auto* attempts = addField(f, new QSpinBox, QStringLiteral("spnCommunicationAttempts") + sfx[c], str::EncoderAttempts);
    attempts->setRange(reporting::AttemptsSpan.lo, reporting::AttemptsSpan.hi);
    b.bind(attempts, element(&R::attempts, c));
    auto* test = addField(f, new QLineEdit, QStringLiteral("edtTestCodeStation") + sfx[c],
                          QString(str::EncoderTestCode).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    f->labelForField(test)->setProperty("text", str::EncoderTestCode);  // on two lines
    test->setMaxLength(3);
    test->setValidator(new ReportCodeValidator(false, test));
    ui::onFieldEnd(test, this, [this, test](ui::FieldEnd how) { leaveCodeEdit(test, how); });
    m_testEdits << test;
    b.bind(test, element(&R::testCode, c));
    QLabel* voipLabel = nullptr;
    auto* voip = addField(f, new QCheckBox, QStringLiteral("chkContactIDOverVoip") + sfx[c], str::EncoderVoip, &voipLabel);
    b.bind(voip, c == 0 ? &R::voipA : &R::voipB);
    // Both centres' fields show the same captions: each is named by its centre.
    for (QWidget* field : std::initializer_list<QWidget*>{format, cls, attempts, test, voip})
      field->setAccessibleName(groupedName(titles[c], field->accessibleName()));
    if (c == 1) {  // centre 2 has no VoIP choice
      voip->setVisible(false);
      voipLabel->setVisible(false);
    }
  }
  const char* codeBoxes[2] = {"grbCustomerCodesStationA", "grbCustomerCodesStationB"};
  const QString codeTitles[2] = {str::EncoderGroupCodesA, str::EncoderGroupCodesB};
  const QString parts[] = {str::ParamsPart1, str::ParamsPart2, str::ParamsPart3, str::ParamsPart4};
  for (int c = 0; c < 2; ++c) {
    // Two partitions a row: the account codes are four characters.
    auto* g = new QGridLayout;
    static_cast<QVBoxLayout*>(ui::addDataGroupBox(right, codeBoxes[c], codeTitles[c])->layout())->addLayout(g);
    for (int p = 0; p < 4; ++p) {
      auto* e = ui::named(new QLineEdit, "", codeTitles[c] + QStringLiteral(" - ") + parts[p]);
      e->setObjectName(QStringLiteral("edtStation%1Part%2Code").arg(sfx[c]).arg(p + 1));
      auto* label = new QLabel(parts[p]);
      label->setBuddy(e);
      g->addWidget(label, p / 2, 2 * (p % 2));
      g->addWidget(e, p / 2, 2 * (p % 2) + 1);
      e->setMaxLength(4);
      e->setValidator(new ReportCodeValidator(true, e));
      ui::onFieldEnd(e, this, [this, e](ui::FieldEnd how) { leaveCodeEdit(e, how); });
      m_accountEdits << e;
      b.bind(e, element(c == 0 ? &R::accountA : &R::accountB, p));
    }
  }
  QFormLayout* t = addForm(ui::addDataGroupBox(left, "grbDaysHoursTest", str::EncoderGroupTest));
  spnTestDays = addField(t, new QSpinBox, QStringLiteral("spnTestDays"), str::EncoderTestDays);
  spnTestDays->setRange(reporting::TestDaysSpan.lo, reporting::TestDaysSpan.hi);
  b.bind(spnTestDays, &R::testDays);
  tmdTestHour = addField(t, new QTimeEdit, QStringLiteral("tmdTestHour"), str::EncoderTestHour, &lblTestHour);
  tmdTestHour->setDisplayFormat(QStringLiteral("HH:mm"));
  b.bind(tmdTestHour, &R::testTime);
  spnTestPerHours = addField(t, new QSpinBox, QStringLiteral("spnTestPerHours"), str::EncoderTestPerHours, &lblTestPerHours);
  spnTestPerHours->setRange(reporting::PerHoursSpan.lo, reporting::PerHoursSpan.hi);
  b.bind(spnTestPerHours, &R::perHours);
  connect(spnTestDays, &QSpinBox::valueChanged, this, [this] { FrameEnter(nullptr); });

  ui::frameLayout(left)->addStretch(1);
  QGroupBox* report = ui::addDataGroupBox(right, "grbReportCodes", str::EncoderGroupReportCodes);
  using C = ReportCodeRow;
  m_codes = new RowsModel<C>(C::columns(),
                             {{&C::serial, {str::EncoderBandNumber, GridColumn::ReadOnly}},
                              {&C::description, {str::EncoderBandDescription, GridColumn::ReadOnly}},
                              {&C::code, {str::EncoderBandCode, GridColumn::Text, 0, 0, {}, 2}}},
                             this);
  m_codes->rules = [](int, int column, const C&, C& row) {
    if (column != kCodeColumn) return true;
    const QString text = normalizedReportCode(row.code);
    if (!text.isEmpty() && !fields::isHexText(text)) return false;  // the cell keeps its code
    row.code = text;
    return true;
  };
  m_grid = new SettingsGrid(m_codes, "grdReportCodesBandedView", str::EncoderGroupReportCodes, report);
  m_grid->setMinimumHeight(200);
  report->layout()->addWidget(m_grid);

  QWidget* row = ui::buttonRow(this);
  addGetSendButtons(row, "btnGetEncoder", "btnSendEncoder");

  connect(m_binder, &RowBinderBase::changed, this, [this] { FrameEnter(nullptr); });
  connectRows([this] { commitPendingEdit(); },
              [this] {
                m_binder->reload();
                m_codes->reload();
              });
}

QList<QWidget*> TfrmEncoder::tallBoxes() const { return {findChild<QWidget*>(QStringLiteral("grbReportCodes"))}; }

void TfrmEncoder::InitFrame() {
  m_binder->reload();
  m_codes->reload();
  const int ch = m_grid->fontMetrics().averageCharWidth();
  m_grid->setColumnWidth(0, 8 * ch);
  m_grid->setColumnWidth(2, 8 * ch);
  m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
}

void TfrmEncoder::FrameEnter(QObject*) {
  const bool byHours = spnTestDays->value() == 0;
  tmdTestHour->setEnabled(!byHours);
  lblTestHour->setEnabled(!byHours);
  spnTestPerHours->setEnabled(byHours);
  lblTestPerHours->setEnabled(byHours);
}

void TfrmEncoder::commitPendingEdit() {
  m_grid->commitPendingEdit();
  for (QLineEdit* e : m_accountEdits + m_testEdits)
    if (e->hasFocus()) m_takenCode = e;
  m_binder->commitPending();
}

// A transfer takes the code being typed into the row without the field's
// leave check, so that a Send refuses a code of the wrong length with its
// own box. The row must not keep such a code once the transfer is over: the
// field's edit may never end (the button pressed through its accessible
// action keeps the focus in it; a switch to another window is no end, and a
// Save taken from there finds no focus to end), and Save would store it. The field and the row go back to the
// field's own text: silently after a Send, whose check has refused the code
// with its box; after a Get that did not bring the panel's code in its
// place, with the field's own box, as its end would give.
TransferResult TfrmEncoder::run(TransferDirection direction, const TransferScope& scope) {
  m_takenCode = nullptr;
  const TransferResult result = OneCallSettingsFrame::run(direction, scope);
  const QPointer<QLineEdit> taken = std::exchange(m_takenCode, nullptr);
  if (!taken || codeStays(taken)) return result;
  if (direction == TransferDirection::Send) {
    taken->setText(ui::enteredText(taken));
    Q_EMIT taken->editingFinished();  // the row takes the field's own text back
  } else {
    leaveCodeEdit(taken, ui::FieldEnd::Taken);
  }
  return result;
}

bool TfrmEncoder::codeStays(QLineEdit* edit) const {
  return m_accountEdits.contains(edit) ? accountCodeStays(edit->text()) : testCodeStays(edit->text());
}

// An account or test code of the wrong length goes back to the edit's own
// entered text, however the edit ended (a transfer takes what is typed
// without this check: the Send refuses such a code itself, and the transfer
// puts the field's own text back afterwards).
void TfrmEncoder::leaveCodeEdit(QLineEdit* edit, ui::FieldEnd how) {
  const bool account = m_accountEdits.contains(edit);
  if (codeStays(edit)) return;
  edit->setText(ui::enteredText(edit));
  Q_EMIT edit->editingFinished();
  ui::focusAfterRefusal(edit, how);
  messageBox(account ? str::EncoderAccountLength : str::EncoderTestCodeBad, str::EncoderErrorCaption, mb::Error);
}

PagePlacement TfrmEncoder::placement() const {
  return {.frame = QStringLiteral("frmEncoder"),
          .tab = QStringLiteral("tabEncoder"),
          .navItem = QStringLiteral("nvbItemEncoder"),
          .navCaption = str::NavItemEncoder,
          .navGroup = QStringLiteral("nvbGroupSettings"),
          .right = Right::Encoder,
          .initOrder = 9,
          .menuItem = {QStringLiteral("mnuEncoder"), QStringLiteral("mnuProgramming"), str::MnuEncoder, str::MnuEncoder},
          .wholePanel = {{54, 56}}};
}

}  // namespace orvane
