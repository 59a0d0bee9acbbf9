/*
 * Builds the user codes page and its card-number dialog. The constructor lays out a codes grid
 * over a RowsModel of CodeRow whose lock, rule and style hooks keep the first row and the rights
 * columns fixed, then binds the remote-partition boxes, the technician code and the hidden
 * quick-arm digit to one TechnicianRow binder. Get and Send run through the inherited one-call
 * frame; connectRows makes a transfer first commit the edits in progress and afterwards reload
 * both the grid model and the binder. The technician field's leave check and key filter refuse any
 * value that is not four digits, and the codes' masking follows codesShown().
 */
#include "pages/ui/UCodes.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>

#include "domain/NameTables.h"
#include "pages/PanelFields.h"
#include "pages/ShowCodes.h"
#include "pages/ui/SettingsBinding.h"
#include "platform/Messages.h"
#include "platform/strings/StringsSettings.h"
#include "platform/strings/StringsShell.h"
#include "platform/ui/FieldEntry.h"
#include "platform/ui/FrameBuilder.h"

namespace orvane {

namespace {
// The codes grid's columns: number, code, level, description, the four
// rights, the partition and the four controlled partitions.
enum CodeColumn { kNumber, kCode, kLevel, kDescription, kFirstRight, kBelong = kFirstRight + 4, kFirstControl };
// Columns 4 to 7 hold the four rights; kBelong is 8, so the partition column and the control
// columns 9 to 12 are excluded.
bool isRight(int column) { return column >= kFirstRight && column < kBelong; }
}  // namespace

TFCardDelete::TFCardDelete(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FCardDelete"));
  setWindowTitle(str::CardDeleteCaption);
  auto* form = new QFormLayout(this);
  spnCardToDelete = ui::named(new QSpinBox(this), "spnCardToDelete", str::CardDeleteLabel);
  spnCardToDelete->setRange(usercodes::FirstCard, usercodes::LastCard);
  form->addRow(str::CardDeleteLabel, spnCardToDelete);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(str::CardDeleteOk, QDialogButtonBox::AcceptRole);
  buttons->addButton(str::CardDeleteCancel, QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

// interpretText() moves digits still being typed into value(), so a number typed without pressing
// Enter or leaving the box is the one returned.
int TFCardDelete::cardNumber() const {
  spnCardToDelete->interpretText();
  return spnCardToDelete->value();
}

TfrmCodes::TfrmCodes(QWidget* parent) : OneCallSettingsFrame(parent) {
  setObjectName(QStringLiteral("frmCodes"));
  setAccessibleName(str::NavItemCodes);
  ui::addTitle(this, "lblCodesTop", str::CodesTop);

  QGroupBox* codes = ui::addDataGroupBox(this, "grbCodes", str::CodesGroup);
  using R = CodeRow;
  // Nine fixed columns; the loop below adds the four control columns, thirteen in all. The level
  // list drops the first of LevelNames().
  QList<GridField<R>> columns{
      {&R::number, {str::CodesBandNumber, GridColumn::ReadOnly}},
      {&R::code, {str::CodesBandCode, GridColumn::Text, 0, 0, {}, 6, true, QStringLiteral("[0-9]{0,6}")}},
      {&R::level, {str::CodesBandLevel, GridColumn::List, 0, 0, codes::LevelNames().mid(1)}},
      {&R::description, {str::CodesBandDescription, GridColumn::Text, 0, 0, {}, 32}},
      {element(&R::rights, 0), {str::CodesBandTimeDate, GridColumn::Check}},
      {element(&R::rights, 1), {str::CodesBandChangeCode, GridColumn::Check}},
      {element(&R::rights, 2), {str::CodesBandChangePart, GridColumn::Check}},
      {element(&R::rights, 3), {str::CodesBandBypass, GridColumn::Check}},
      {&R::belongPart, {str::CodesBandBelongPart, GridColumn::Number, 1, 4}}};
  for (int p = 1; p <= 4; ++p) {
    GridColumn control(str::CodesBandControlParts + QStringLiteral(" %1").arg(p), GridColumn::Check);
    // under() sets the shared caption with the partition number, giving the header its grouped
    // caption over the four check columns.
    columns.push_back({element(&R::control, p - 1), control.under(str::CodesBandControlParts, QString::number(p))});
  }
  m_model = new RowsModel<R>(R::columns(), columns, this);
  // The rights are locked in every row because the level rule sets them; in the first row only the
  // code and the description can be edited.
  m_model->locked = [](int row, int column) {
    if (isRight(column)) return true;  // they follow the level
    return row == 0 && column != kCode && column != kDescription;
  };
  // Every edit is accepted, possibly changed: validateCodeEntry gets the one-based code number
  // (row 0 is code 1) and may return the old code instead of the typed one.
  m_model->rules = [](int row, int column, const R& before, R& after) {
    if (column == kCode) after.code = validateCodeEntry(row + 1, after.code, before.code);
    else if (column == kLevel) applyLevel(after, after.level);
    else if (column == kBelong) applyBelongPart(after, after.belongPart);
    else if (column >= kFirstControl) applyControlChange(after);
    return true;
  };
  m_model->cellStyle = [](int row, int column, int role) -> QVariant {
    // Greys the locked cells of the first row only; the number column is left out, and locked
    // rights cells in other rows keep their normal colour.
    if (row == 0 && role == Qt::ForegroundRole && column != kCode && column != kDescription && column != kNumber)
      return QBrush(Qt::gray);
    return {};
  };
  m_grid = new SettingsGrid(m_model, "grdCodesBandedView", str::CodesGroup, codes);
  m_grid->setMinimumHeight(380);
  codes->layout()->addWidget(m_grid);

  m_technician = new RowBinder<TechnicianRow>(TechnicianRow::columns(), this);
  QGroupBox* rtm = ui::addDataGroupBox(this, "grbPartitionsRTM", str::CodesGroupRtm);
  auto* rtmRow = new QHBoxLayout;
  static_cast<QVBoxLayout*>(rtm->layout())->addLayout(rtmRow);
  const QString parts[] = {str::ParamsPart1, str::ParamsPart2, str::ParamsPart3, str::ParamsPart4};
  for (int p = 0; p < 4; ++p) {
    auto* c = new QCheckBox(parts[p], rtm);
    c->setObjectName(QStringLiteral("chkRTMPart%1").arg(p + 1));
    c->setAccessibleName(str::CodesGroupRtm + QStringLiteral(" - ") + parts[p]);
    rtmRow->addWidget(c);
    m_technician->bind(c, element(&TechnicianRow::rtm, p));
  }
  rtmRow->addStretch(1);

  QGroupBox* tech = ui::addDataGroupBox(this, "grbTechnicianCode", str::CodesGroupTechnician);
  auto* techForm = new QFormLayout;
  static_cast<QVBoxLayout*>(tech->layout())->addLayout(techForm);
  edtTechnicianCode = ui::named(new QLineEdit(tech), "edtTechnicianCode", str::CodesGroupTechnician);
  edtTechnicianCode->setMaxLength(4);
  // Digits only, typed, pasted or set from outside.
  edtTechnicianCode->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), edtTechnicianCode));
  // The filter drops non-digit keys before they reach the validator; see eventFilter.
  edtTechnicianCode->installEventFilter(this);
  // Every way of leaving the field runs the length check in edtTechnicianCodeExit.
  ui::onFieldEnd(edtTechnicianCode, this, [this](ui::FieldEnd how) { edtTechnicianCodeExit(how); });
  techForm->addRow(str::CodesLabelCode, edtTechnicianCode);
  m_technician->bind(edtTechnicianCode, &TechnicianRow::technicianCode);

  QGroupBox* quick = ui::addDataGroupBox(this, "grbQuickArmDigit", str::CodesGroupQuickArm);
  edtQuickArm = ui::named(new QLineEdit(quick), "edtQuickArm", str::CodesGroupQuickArm);
  edtQuickArm->setMaxLength(1);
  edtQuickArm->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]?")), edtQuickArm));
  edtQuickArm->installEventFilter(this);
  quick->layout()->addWidget(edtQuickArm);
  m_technician->bind(edtQuickArm, &TechnicianRow::quickArmDigit);
  quick->setVisible(false);  // hidden; its value still travels with the block

  QWidget* row = ui::buttonRow(this);
  addGetSendButtons(row, "btnGetCodes", "btnSendCodes");
  auto* card = ui::addTransferButton(row, "btnDeleteCard", str::CodesBtnDeleteCard);
  connect(card, &QPushButton::clicked, this, [this] { btnDeleteCardClick(); });
  // Made once and kept for the page's life, so the spin box shows the last number chosen when the
  // dialog opens again.
  FCardDelete = new TFCardDelete(this);

  connectRows([this] { commitPendingEdit(); },
              [this] {
                m_model->reload();
                m_technician->reload();
              });
  // Sets the masking once at construction; after that it changes only when ApplyShowCodes is
  // called again.
  ApplyShowCodes();
}

void TfrmCodes::InitFrame() {
  m_model->reload();
  m_technician->reload();
  // Captions wrap in the three-line header, so the columns take the width
  // of their values: the rights and the partitions are check boxes.
  const int ch = m_grid->fontMetrics().averageCharWidth();
  int level = 0;
  for (const QString& t : codes::LevelNames()) level = qMax(level, m_grid->fontMetrics().horizontalAdvance(t));
  // Widths for columns 0 to 8, the last being the partition; with an average character width of 7
  // pixels the code column is 56 and the level column is the widest level name plus 35.
  const int widths[] = {8 * ch, 8 * ch, level + 5 * ch, 12 * ch, 19 * ch, 9 * ch, 9 * ch, 11 * ch, 8 * ch};
  for (int c = 0; c < int(std::size(widths)); ++c) m_grid->setColumnWidth(c, widths[c]);
  // The remaining control check columns, 9 to 12, get 5 characters each.
  for (int c = int(std::size(widths)); c < m_model->columnCount(); ++c) m_grid->setColumnWidth(c, 5 * ch);
}

void TfrmCodes::commitPendingEdit() {
  m_grid->commitPendingEdit();
  // Ends a focused technician edit as taken, so the pending text passes its leave check before the
  // binder commits it.
  if (edtTechnicianCode->hasFocus()) ui::endField(edtTechnicianCode, ui::FieldEnd::Taken);
  m_technician->commitPending();
}

void TfrmCodes::grdCodesBandedViewCODE_LEVELPropertiesChange(QObject*) {
  const int row = m_grid->currentIndex().row();
  if (row < 0) return;
  // Writes the row's own level back through setData, so the level rule runs again and resets that
  // row's rights; row is -1 when the grid has no current cell.
  m_model->setData(m_model->index(row, kLevel), m_model->rows()[row].level);
}

void TfrmCodes::ApplyShowCodes() {
  const bool shown = codesShown();
  m_model->setMasked(!shown);
  // The grid and the technician field are masked together, the field by password echo.
  edtTechnicianCode->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
}

void TfrmCodes::edtTechnicianCodeExit(ui::FieldEnd how) {
  const QString text = edtTechnicianCode->text();
  // Only a full four-digit code stays. For any other length the field and the row go back to the
  // entered text, so "12" is reverted silently and an emptied field is reverted with the delete
  // error box.
  if (text.size() == 4) return;
  const QString kept = ui::enteredText(edtTechnicianCode);
  edtTechnicianCode->setText(kept);
  m_technician->edit([&kept](TechnicianRow& r) { r.technicianCode = kept; });
  ui::focusAfterRefusal(edtTechnicianCode, how);
  if (text.isEmpty()) messageBox(str::CodesTechnicianDelete, str::CodesTechnicianCaption, mb::Error);
}

bool TfrmCodes::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == edtTechnicianCode || watched == edtQuickArm) && event->type() == QEvent::KeyPress) {
    const QString t = static_cast<QKeyEvent*>(event)->text();
    // Swallows one printable non-digit character, such as "a"; keys with empty or unprintable
    // text, such as Backspace or the arrows, still reach the field.
    if (t.size() == 1 && t[0].isPrint() && !fields::isDigitText(t)) return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TfrmCodes::btnDeleteCardClick() {
  const int result = FCardDelete->exec();
  // Read even when the dialog is cancelled, so CardNumber always holds the last number shown, but
  // deleteCard runs only on OK.
  CardNumber = FCardDelete->cardNumber();
  if (result != QDialog::Accepted) return;
  m_core.deleteCard(CardNumber);
}

// Where the page appears in the window's tabs, navigation group and programming menu, and the
// right it needs.
PagePlacement TfrmCodes::placement() const {
  return {.frame = QStringLiteral("frmCodes"),
          .tab = QStringLiteral("tabCodes"),
          .navItem = QStringLiteral("nvbItemCodes"),
          .navCaption = str::NavItemCodes,
          .navGroup = QStringLiteral("nvbGroupSettings"),
          .right = Right::Codes,
          .initOrder = 11,
          .menuItem = {QStringLiteral("mnuCodes"), QStringLiteral("mnuProgramming"), str::MnuCodes, str::MnuCodes},
          .wholePanel = {{35, 35}}};
}

}  // namespace orvane
