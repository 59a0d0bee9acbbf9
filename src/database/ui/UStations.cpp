/*
 * Builds the receiving-centres page: twelve label and edit pairs described by kFields, a notes
 * memo, a list of centres and New, Save and Delete buttons. m_ids runs parallel to the list rows
 * and maps each row to its station id; reload rebuilds both from stations::all, and showCurrent
 * fills the edits from the record whose id is current. Each user edit is written at once through
 * stations::edit, while Save, Delete and FrameExit settle the pending changes. reload and
 * showCurrent fill the controls under a ui::ShowingValues guard on m_loading, and store and
 * showCurrent return early while m_loading is set.
 */
#include "database/ui/UStations.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>

#include "database/DataModule.h"
#include "database/Stations.h"
#include "database/ui/UInputName.h"
#include "platform/Messages.h"
#include "platform/strings/StringsShell.h"
#include "platform/strings/StringsStations.h"
#include "platform/ui/FieldEntry.h"
#include "platform/ui/FrameBuilder.h"

namespace orvane {

namespace {

// Object names for the label and the edit; the caption is held by pointer and read when the
// widgets are built.
struct Field {
  const char* label;
  const char* edit;
  const QString* caption;
};

// In the order of stations::columns().
const Field kFields[12] = {
    {"lblStationCode", "edtStationCode", &str::StationCode},
    {"lblStationName", "edtStationName", &str::StationName},
    {"lblStationLastName", "edtStationLastName", &str::StationLastName},
    {"lblStationFirstName", "edtStationFirstName", &str::StationFirstName},
    {"lblStationAddress", "edtStationAddress", &str::StationAddress},
    {"lblStationTown", "edtStationTown", &str::StationTown},
    {"lblStationZipCode", "edtStationZipCode", &str::StationZipCode},
    {"lblStationContactPhone", "edtStationCommunicationPhone", &str::StationContactPhone},
    {"lblStationFax", "edtStationFax", &str::StationFax},
    {"lblStationPhone1", "edtStationPhone1", &str::StationPhone1},
    {"lblStationPhone2", "edtStationPhone2", &str::StationPhone2},
    {"lblStationPhone3", "edtStationPhone3", &str::StationPhone3},
};
// Index of the name column: store mirrors edits to it into the list item's text.
constexpr int kNameField = 1;
// Fields from this index on (9 to 11) go into the phones box; the rest go beside the list.
constexpr int kFirstPhone = 9;

}  // namespace

TfrmStations::TfrmStations(QWidget* parent) : PageFrame(parent) {
  setObjectName(QStringLiteral("frmStations"));
  setAccessibleName(str::NavItemStations);
  QVBoxLayout* layout = ui::frameLayout(this);
  lblStationsTop = ui::addTitle(this, "lblStationsTop", str::StationsTop);

  grbAvailableStations = ui::named(new QGroupBox(str::AvailableStations, this), "grbAvailableStations", str::AvailableStations);
  auto* available = new QHBoxLayout(grbAvailableStations);
  auto* form = new QFormLayout;
  grbStationPhones = ui::named(new QGroupBox(str::StationPhones, this), "grbStationPhones", str::StationPhones);
  auto* phones = new QFormLayout(grbStationPhones);
  for (int i = 0; i < 12; ++i) {
    QWidget* owner = i < kFirstPhone ? static_cast<QWidget*>(grbAvailableStations) : grbStationPhones;
    labels[i] = ui::named(new QLabel(*kFields[i].caption, owner), kFields[i].label, *kFields[i].caption);
    edits[i] = ui::named(new QLineEdit(owner), kFields[i].edit, *kFields[i].caption);
    edits[i]->setMaxLength(64);
    labels[i]->setBuddy(edits[i]);
    (i < kFirstPhone ? form : phones)->addRow(labels[i], edits[i]);
    // Each lambda captures its own column by value, so kFields must follow the order of
    // stations::columns().
    const QString column = stations::columns()[i];
    // textEdited fires only on user input, not on the setText calls in showCurrent, so filling the
    // fields writes nothing back.
    connect(edits[i], &QLineEdit::textEdited, this, [this, column](const QString& text) { store(column, text); });
  }
  available->addLayout(form, 1);
  grdStations = ui::named(new QListWidget(grbAvailableStations), "grdStations", str::StationList);
  available->addWidget(grdStations, 1);
  layout->addWidget(grbAvailableStations);
  layout->addWidget(grbStationPhones);

  grbStationNotes = ui::named(new QGroupBox(str::StationNotes, this), "grbStationNotes", str::StationNotes);
  auto* notes = new QVBoxLayout(grbStationNotes);
  mmoStationNotes = ui::named(new QPlainTextEdit(grbStationNotes), "mmoStationNotes", str::StationNotes);
  notes->addWidget(mmoStationNotes);
  layout->addWidget(grbStationNotes, 1);

  auto* buttons = new QHBoxLayout;
  btnDeleteStation = ui::named(new QPushButton(str::DeleteStation, this), "btnDeleteStation", str::DeleteStation);
  btnSaveStation = ui::named(new QPushButton(str::SaveStation, this), "btnSaveStation", str::SaveStation);
  btnNewStation = ui::named(new QPushButton(str::NewStation, this), "btnNewStation", str::NewStation);
  buttons->addStretch(1);
  for (QPushButton* b : {btnDeleteStation, btnSaveStation, btnNewStation}) buttons->addWidget(b);
  layout->addLayout(buttons);

  FInputName = new TFInputName(this);

  // textChanged also fires on setPlainText, so only the m_loading check in store keeps showCurrent
  // from writing the notes back.
  connect(mmoStationNotes, &QPlainTextEdit::textChanged, this,
          [this] { store(cols::station::Notes.text(), mmoStationNotes->toPlainText()); });
  // During reload this signal arrives while m_loading is set and does nothing; reload calls
  // showCurrent itself afterwards.
  connect(grdStations, &QListWidget::currentRowChanged, this, [this](int) { showCurrent(); });
  connect(btnNewStation, &QPushButton::clicked, this, &TfrmStations::btnNewStationClick);
  connect(btnSaveStation, &QPushButton::clicked, this, &TfrmStations::btnSaveStationClick);
  connect(btnDeleteStation, &QPushButton::clicked, this, &TfrmStations::btnDeleteStationClick);
}

// Passing -1 asks for no particular centre, so the first row becomes current.
void TfrmStations::InitFrame() { reload(-1); }

PagePlacement TfrmStations::placement() const {
  return {.frame = QStringLiteral("frmStations"),
          .tab = QStringLiteral("tabStations"),
          .navItem = QStringLiteral("nvbItemStations"),
          .navCaption = str::NavItemStations,
          .navGroup = QStringLiteral("nvbGroupStations"),
          .right = Right::Stations,
          .initOrder = 4};
}

qint64 TfrmStations::currentStation() const {
  const int row = grdStations->currentRow();
  // -1 when the list has no current row or is empty.
  return row >= 0 && row < m_ids.size() ? m_ids[row] : -1;
}

void TfrmStations::reload(qint64 id) {
  {
    const ui::ShowingValues showing(m_loading);
    m_ids.clear();
    grdStations->clear();
    const QList<QSqlRecord> rows = DataModule1 ? stations::all(*DataModule1) : QList<QSqlRecord>();
    // The first row is the default. For example, if the wanted id is in the third record, the loop
    // below sets current to 2.
    int current = rows.isEmpty() ? -1 : 0;
    for (const QSqlRecord& r : rows) {
      const qint64 rowId = r.value(cols::station::Table.keyText()).toLongLong();
      // The size before the append is this record's row index.
      if (rowId == id) current = int(m_ids.size());
      m_ids << rowId;
      grdStations->addItem(r.value(cols::station::Name.text()).toString());
    }
    // This fires currentRowChanged while the guard still holds, so showCurrent returns at once.
    grdStations->setCurrentRow(current);
  }
  // Called after the guard's scope ends, so it is not blocked.
  showCurrent();
  UpdateEditControls();
}

void TfrmStations::showCurrent() {
  if (m_loading) return;
  const ui::ShowingValues showing(m_loading);
  const qint64 id = currentStation();
  QSqlRecord row;
  // Linear scan over all records. With no match, row stays empty and every edit is cleared,
  // because a missing field yields an empty string.
  if (id >= 0 && DataModule1)
    for (const QSqlRecord& r : stations::all(*DataModule1))
      if (r.value(cols::station::Table.keyText()).toLongLong() == id) row = r;
  for (int i = 0; i < 12; ++i) edits[i]->setText(row.value(stations::columns()[i]).toString());
  mmoStationNotes->setPlainText(row.value(cols::station::Notes.text()).toString());
}

void TfrmStations::store(const QString& column, const QString& value) {
  if (m_loading || !DataModule1) return;
  const qint64 id = currentStation();
  if (id < 0) return;
  // On failure the list item is left as it was.
  if (!stations::edit(*DataModule1, id, column, value)) {
    messageBox(DataModule1->lastError(), str::SaveStationsCaption, mb::Error);
    return;
  }
  // Renaming updates the list entry directly, with no reload.
  if (column == stations::columns()[kNameField])
    if (QListWidgetItem* item = grdStations->currentItem()) item->setText(value);
}

void TfrmStations::UpdateEditControls() {
  // Only the data controls are switched; the buttons stay enabled, and Delete checks m_ids itself.
  const bool any = !m_ids.isEmpty();
  for (int i = 0; i < 12; ++i) {
    labels[i]->setEnabled(any);
    edits[i]->setEnabled(any);
  }
  grdStations->setEnabled(any);
  mmoStationNotes->setEnabled(any);
}

void TfrmStations::btnNewStationClick() {
  const std::optional<QString> name = FInputName->askName();
  if (!name || !DataModule1) return;
  // A negative id means the insert failed; on success, reload makes the new centre current.
  const qint64 id = stations::add(*DataModule1, *name);
  if (id < 0) {
    messageBox(DataModule1->stations().lastError(), str::InvalidNameCaption, mb::Error);
    return;
  }
  reload(id);
  grdStations->setFocus();
}

void TfrmStations::btnSaveStationClick() {
  if (!DataModule1) return;
  const qint64 id = currentStation();
  // The page reloads the same centre whether or not the save succeeded, so the fields show what
  // the table now holds.
  if (!stations::save(*DataModule1)) messageBox(DataModule1->stations().lastError(), str::SaveStationsCaption, mb::Error);
  reload(id);
}

void TfrmStations::btnDeleteStationClick() {
  if (m_ids.isEmpty() || !DataModule1) return;
  if (messageBox(str::DeleteStationQuestion, str::DeleteConfirmCaption, mb::WarningYesNo) != mb::IdYes) {
    grdStations->setFocus();
    return;
  }
  // The row is read before removal. reload then selects the centre just above: deleting row 3
  // reloads m_ids[2], while row 0 gives -1 and so the first centre.
  const int row = grdStations->currentRow();
  if (!stations::remove(*DataModule1, currentStation()))
    messageBox(DataModule1->stations().lastError(), str::DeleteConfirmCaption, mb::Error);
  reload(row > 0 && row - 1 < m_ids.size() ? m_ids[row - 1] : -1);
  grdStations->setFocus();
}

// Asks only when changes are pending; settle keeps or discards them as answered, and the page is
// then reloaded on the same centre.
void TfrmStations::FrameExit() {
  if (!DataModule1 || !DataModule1->isOpen()) return;
  const qint64 id = currentStation();
  if (stations::pending(*DataModule1)) {
    const bool keep = messageBox(str::SaveStationsQuestion, str::SaveStationsCaption, mb::WarningYesNo) == mb::IdYes;
    if (!stations::settle(*DataModule1, keep))
      messageBox(DataModule1->stations().lastError(), str::SaveStationsCaption, mb::Error);
  }
  reload(id);
}

// Spontaneous hides, such as minimising the window, do not settle; nothing happens either when no
// change is pending.
void TfrmStations::hideEvent(QHideEvent* event) {
  PageFrame::hideEvent(event);
  // Another page was chosen: the page is left.
  if (!event->spontaneous() && DataModule1 && DataModule1->isOpen() && stations::pending(*DataModule1)) FrameExit();
}

}  // namespace orvane
