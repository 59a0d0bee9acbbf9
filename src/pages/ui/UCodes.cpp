#include "pages/ui/UCodes.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "domain/NameTables.h"
#include "pages/PanelFields.h"
#include "pages/ShowCodes.h"
#include "pages/ui/SettingsBinding.h"
#include "platform/Messages.h"
#include "platform/Strings.h"
#include "platform/ui/FrameBuilder.h"

namespace orvane {

namespace {
const QString kNumber = cols::codes::Number.text();
const QString kCode = cols::codes::Code.text();
const QString kLevel = cols::codes::Level.text();
const QString kBelong = cols::codes::BelongPart.text();
const QString kDescription = cols::codes::Description.text();
const QStringList kRights = names(cols::codes::Rights);
const QStringList kControl = names(cols::codes::ControlPart);

CodeRow rowOf(const QVariantMap& v) { return CodeRow::columns().read(v); }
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

int TFCardDelete::cardNumber() const {
  spnCardToDelete->interpretText();
  return spnCardToDelete->value();
}

TfrmCodes::TfrmCodes(QWidget* parent) : OneCallSettingsFrame(parent) {
  setObjectName(QStringLiteral("frmCodes"));
  setAccessibleName(str::NavItemCodes);
  ui::addTitle(this, "lblCodesTop", str::CodesTop);

  QGroupBox* codes = ui::addDataGroupBox(this, "grbCodes", str::CodesGroup);
  QList<GridColumn> columns{{kNumber, str::CodesBandNumber, GridColumn::ReadOnly},
                            {kCode, str::CodesBandCode, GridColumn::Text, 0, 0, {}, 6, true, QStringLiteral("[0-9]{0,6}")},
                            {kLevel, str::CodesBandLevel, GridColumn::List, 0, 0, codes::LevelNames().mid(1)},
                            {kDescription, str::CodesBandDescription, GridColumn::Text, 0, 0, {}, 32},
                            {kRights[0], str::CodesBandTimeDate, GridColumn::Check},
                            {kRights[1], str::CodesBandChangeCode, GridColumn::Check},
                            {kRights[2], str::CodesBandChangePart, GridColumn::Check},
                            {kRights[3], str::CodesBandBypass, GridColumn::Check},
                            {kBelong, str::CodesBandBelongPart, GridColumn::Number, 1, 4}};
  for (int p = 1; p <= 4; ++p) {
    GridColumn control(kControl[p - 1], str::CodesBandControlParts + QStringLiteral(" %1").arg(p),
                       GridColumn::Check);
    columns.push_back(control.under(str::CodesBandControlParts, QString::number(p)));
  }
  m_model = new RowsModel(cols::codes::Table.text(), columns, this);
  m_model->locked = [](int row, const QString& column) {
    if (kRights.contains(column)) return true;  // they follow the level
    return row == 0 && column != kCode && column != kDescription;
  };
  m_model->rules = [](int row, const QString& column, const QVariantMap& before, QVariantMap& values) {
    CodeRow r = rowOf(before);
    if (column == kCode) {
      values.insert(kCode, validateCodeEntry(row + 1, values.value(kCode).toString(), r.code));
      return true;
    }
    if (column == kLevel) {
      applyLevel(r, values.value(kLevel).toString());
    } else if (column == kBelong) {
      applyBelongPart(r, values.value(kBelong).toInt());
    } else if (const int p = int(kControl.indexOf(column)); p >= 0) {
      r.control[p] = fields::boolOf(values.value(column));
      applyControlChange(r);
    } else {
      return true;
    }
    values = r.values();
    return true;
  };
  m_model->cellStyle = [](int row, const QString& column, int role) -> QVariant {
    if (row == 0 && role == Qt::ForegroundRole && column != kCode && column != kDescription && column != kNumber)
      return QBrush(Qt::gray);
    return {};
  };
  m_grid = new SettingsGrid(m_model, "grdCodesBandedView", codes);
  m_grid->setMinimumHeight(380);
  codes->layout()->addWidget(m_grid);

  m_technician = new RowBinder(cols::technician::Table.text(), this);
  QGroupBox* rtm = ui::addDataGroupBox(this, "grbPartitionsRTM", str::CodesGroupRtm);
  auto* rtmRow = new QHBoxLayout;
  static_cast<QVBoxLayout*>(rtm->layout())->addLayout(rtmRow);
  const QString parts[] = {str::ParamsPart1, str::ParamsPart2, str::ParamsPart3, str::ParamsPart4};
  for (int p = 0; p < 4; ++p) {
    auto* c = new QCheckBox(parts[p], rtm);
    c->setObjectName(QStringLiteral("chkRTMPart%1").arg(p + 1));
    c->setAccessibleName(str::CodesGroupRtm + QStringLiteral(" - ") + parts[p]);
    rtmRow->addWidget(c);
    m_technician->bind(c, cols::technician::RtmPart[p].text());
  }
  rtmRow->addStretch(1);

  QGroupBox* tech = ui::addDataGroupBox(this, "grbTechnicianCode", str::CodesGroupTechnician);
  auto* techForm = new QFormLayout;
  static_cast<QVBoxLayout*>(tech->layout())->addLayout(techForm);
  edtTechnicianCode = ui::named(new QLineEdit(tech), "edtTechnicianCode", str::CodesGroupTechnician);
  edtTechnicianCode->setMaxLength(4);
  edtTechnicianCode->installEventFilter(this);
  techForm->addRow(str::CodesLabelCode, edtTechnicianCode);
  m_technician->bind(edtTechnicianCode, cols::technician::TechnicianCode.text());

  QGroupBox* quick = ui::addDataGroupBox(this, "grbQuickArmDigit", str::CodesGroupQuickArm);
  edtQuickArm = ui::named(new QLineEdit(quick), "edtQuickArm", str::CodesGroupQuickArm);
  edtQuickArm->setMaxLength(1);
  edtQuickArm->installEventFilter(this);
  quick->layout()->addWidget(edtQuickArm);
  m_technician->bind(edtQuickArm, cols::technician::QuickArmDigit.text());
  quick->setVisible(false);  // hidden; its value still travels with the block

  QWidget* row = ui::buttonRow(this);
  addGetSendButtons(row, "btnGetCodes", "btnSendCodes");
  auto* card = ui::addTransferButton(row, "btnDeleteCard", str::CodesBtnDeleteCard);
  connect(card, &QPushButton::clicked, this, [this] { btnDeleteCardClick(); });
  FCardDelete = new TFCardDelete(this);

  connectRows([this] { commitPendingEdit(); },
              [this] {
                m_model->reload();
                m_technician->reload();
              });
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
  const int widths[] = {8 * ch, 8 * ch, level + 5 * ch, 12 * ch, 19 * ch, 9 * ch, 9 * ch, 11 * ch, 8 * ch};
  for (int c = 0; c < int(std::size(widths)); ++c) m_grid->setColumnWidth(c, widths[c]);
  for (int c = int(std::size(widths)); c < m_model->columnCount(); ++c) m_grid->setColumnWidth(c, 5 * ch);
}

void TfrmCodes::commitPendingEdit() {
  m_grid->commitPendingEdit();
  if (edtTechnicianCode->hasFocus()) edtTechnicianCodeExit();
  m_technician->commitPending();
}

void TfrmCodes::grdCodesBandedViewCODE_LEVELPropertiesChange(QObject*) {
  const int row = m_grid->currentIndex().row();
  if (row < 0) return;
  m_model->writeRow(row, {{kLevel, m_model->rowValues(row).value(kLevel)}});
}

void TfrmCodes::ApplyShowCodes() {
  const bool shown = codesShown();
  m_model->setMasked(!shown);
  edtTechnicianCode->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
}

void TfrmCodes::edtTechnicianCodeExit() {
  const QString text = edtTechnicianCode->text();
  if (text.size() == 4) return;
  edtTechnicianCode->setText(OldCode);
  m_technician->write(cols::technician::TechnicianCode.text(), OldCode);
  if (text.isEmpty()) messageBox(str::CodesTechnicianDelete, str::CodesTechnicianCaption, mb::Error);
  edtTechnicianCode->setFocus();
}

bool TfrmCodes::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edtTechnicianCode && event->type() == QEvent::FocusIn) OldCode = edtTechnicianCode->text();
  if (watched == edtTechnicianCode && event->type() == QEvent::FocusOut) edtTechnicianCodeExit();
  if ((watched == edtTechnicianCode || watched == edtQuickArm) && event->type() == QEvent::KeyPress) {
    const QString t = static_cast<QKeyEvent*>(event)->text();
    if (t.size() == 1 && t[0].isPrint() && !fields::isDigitText(t)) return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TfrmCodes::btnDeleteCardClick() {
  const int result = FCardDelete->exec();
  CardNumber = FCardDelete->cardNumber();
  if (result != QDialog::Accepted) return;
  m_core.deleteCard(CardNumber);
}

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
