/*
 * Builds the PGM outputs page: one grid over PgmRow, whose model has two hooks. After an edit to
 * the type, reason number, interval or minutes column, the rules hook runs the matching apply
 * function on the row. The cellStyle hook colours only the number column's background, by the
 * board group that pgmblock::numberGroup reports for the output under the panel model held in
 * shell(). applyPanelModel makes views redraw that column when the panel model changes.
 */
#include "pages/ui/UPGM.h"

#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <QLabel>

#include "domain/NameTables.h"
#include "pages/PanelFields.h"
#include "pages/ui/SettingsBinding.h"
#include "platform/ShellServices.h"
#include "platform/strings/StringsSettings.h"
#include "platform/strings/StringsShell.h"
#include "platform/ui/FrameBuilder.h"

namespace orvane {

namespace {
// The grid's columns.
enum PgmColumn { kNumber, kType, kOutput, kReason, kReasonNumber, kInterval, kInMinutes, kDescription };

// Number colours by board: main board, expansions 1-4, PGM expansion.
const QColor kGroupColours[] = {QColor(0xC6, 0xE2, 0xFF), QColor(0xFF, 0xE4, 0xB5), QColor(0xD8, 0xF0, 0xD0),
                                QColor(0xF0, 0xD8, 0xF0), QColor(0xFF, 0xF8, 0xC0), QColor(0xE0, 0xE0, 0xE0)};
}  // namespace

TfrmPGM::TfrmPGM(QWidget* parent) : OneCallSettingsFrame(parent) {
  using R = PgmRow;
  setObjectName(QStringLiteral("frmPGM"));
  setAccessibleName(str::NavItemPGM);
  ui::addTitle(this, "lblPGMTop", str::PgmTop);
  QGroupBox* box = ui::addDataGroupBox(this, "grbPGM", str::PgmGroup);
  // The order of this list must match PgmColumn: kReason is index 3, kReasonNumber 4, so the rules
  // and cellStyle checks pick the right columns.
  const QList<GridField<R>> columns{
      {&R::number, {str::PgmBandNumber, GridColumn::ReadOnly}},
      {&R::type, {str::PgmBandType, GridColumn::List, 0, 0, pgm::PgmTypeNames()}},
      {&R::output, {str::PgmBandOutput, GridColumn::List, 0, 0, {str::PgmOutput12V, str::PgmOutput0V}}},
      {&R::reason, {str::PgmBandReason, GridColumn::ReadOnly}},
      {&R::reasonNumber, {str::PgmBandReason, GridColumn::Number, 0, 99}},
      {&R::interval, {str::PgmBandInterval, GridColumn::Number, 0, 255}},
      {&R::inMinutes, {str::PgmBandMinutes, GridColumn::Check}},
      {&R::description, {str::PgmBandDescription, GridColumn::Text, 0, 0, {}, 32}}};
  m_model = new RowsModel<R>(R::columns(), columns, this);
  // The row passed by non-const reference is the one the rules adjust; type and reason number
  // edits both run the type rules, which also take the panel model.
  m_model->rules = [](int, int column, const R&, R& row) {
    if (column == kType || column == kReasonNumber) {
      applyTypeRules(row, shell().panel.model);
    } else if (column == kInterval) {
      applyTimeRules(row);
    } else if (column == kInMinutes) {
      applyMinutesRule(row);
    }
    return true;
  };
  m_model->cellStyle = [](int row, int column, int role) -> QVariant {
    if (column != kNumber || role != Qt::BackgroundRole) return {};
    // Rows are zero-based but numberGroup takes the output number, so row 0 is output 1.
    return QBrush(kGroupColours[pgmblock::numberGroup(row + 1, shell().panel.model)]);
  };
  m_grid = new SettingsGrid(m_model, "grdPGMBandedView", str::PgmGroup, box);
  m_grid->setMinimumHeight(420);
  box->layout()->addWidget(m_grid);

  QWidget* row = ui::buttonRow(this);
  addGetSendButtons(row, "btnGetPGM", "btnSendPGM");
  connectRows([this] { m_grid->commitPendingEdit(); }, [this] { m_model->reload(); });
}

void TfrmPGM::InitFrame() {
  m_model->reload();
  m_grid->resizeColumnsToContents();
  // Column 1 is kType; its width is fixed after the rest are autosized.
  m_grid->setColumnWidth(1, 380);
}

void TfrmPGM::applyPanelModel(int) {
  // The limits and colours read the model recorded at login.
  if (m_model->rowCount() > 0) Q_EMIT m_model->dataChanged(m_model->index(0, 0), m_model->index(m_model->rowCount() - 1, 0));
}

PagePlacement TfrmPGM::placement() const {
  return {.frame = QStringLiteral("frmPGM"),
          .tab = QStringLiteral("tabPGM"),
          .navItem = QStringLiteral("nvbItemPGM"),
          .navCaption = str::NavItemPGM,
          .navGroup = QStringLiteral("nvbGroupSettings"),
          .right = Right::PGM,
          .initOrder = 12,
          .menuItem = {QStringLiteral("mnuPGM"), QStringLiteral("mnuProgramming"), str::MnuPGM, str::MnuPGM},
          .wholePanel = {{42, 42}}};
}

}  // namespace orvane
