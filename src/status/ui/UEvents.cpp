/*
 * Drives the event-log page. EventRowsModel holds the rows read from the events database and flags
 * the alarm-class ones for colouring. TfrmEvents builds the grid, the range options and the
 * buttons, and sends each button to its handler. refresh rereads the rows, refits the columns and
 * may scroll to the end; it runs from InitFrame, after a download, after a delete, and as a
 * callback handed to the download. fitColumns reruns on every resize of the grid viewport through
 * the filter that InitFrame installs. database() returns the database given to setDatabase, or
 * else the data module's events database while that is open; the handlers that need it stop when
 * there is none.
 */
#include "status/ui/UEvents.h"

#include <algorithm>
#include <array>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "database/DataModule.h"
#include "link/Link.h"
#include "link/TransferRunner.h"
#include "platform/Messages.h"
#include "platform/Reports.h"
#include "platform/ShellServices.h"
#include "platform/strings/StringsShell.h"
#include "platform/strings/StringsStatus.h"
#include "platform/ui/SaveFileDialog.h"
#include "status/EventTransfer.h"

namespace orvane {

namespace {

// This local variant also sets the accessible name, but only when one is given. The statusui
// version only sets the object name.
template <typename T>
T* named(T* w, const char* name, const QString& accessible = {}) {
  w->setObjectName(QString::fromLatin1(name));
  if (!accessible.isEmpty()) w->setAccessibleName(accessible);
  return w;
}

// These are the designed minimum widths per column. The description's entry is not used as a
// minimum, because fitColumns starts that column from 0.
const QList<int> kWidths = {64, 379, 98, 98, 70};
constexpr int kDescription = 1;
// Room beside a caption word or a cell text, within its column.
constexpr int kCellPadding = 16;

}  // namespace

// ---- model ------------------------------------------------------------------

void EventRowsModel::setRows(const QList<events::EventRow>& rows) {
  // The reset tells the view to drop every old row. m_alarm is rebuilt in the same order, so it
  // stays index-for-index with m_rows.
  beginResetModel();
  m_rows = rows;
  m_alarm.clear();
  for (const auto& r : m_rows) m_alarm << events::isAlarmClass(r.description);
  endResetModel();
}

// The model is a flat table: any valid parent has no rows or columns.
int EventRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }
int EventRowsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 5; }

QVariant EventRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= m_rows.size()) return {};
  const events::EventRow& r = m_rows.at(index.row());
  switch (role) {
    case Qt::DisplayRole:
      switch (index.column()) {
        case 0: return r.serial;
        case 1: return r.description;
        case 2: return r.date;
        case 3: return r.time;
        // Column 4, and any column past it, shows the source.
        default: return r.source;
      }
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    // value() gives false for an out-of-range row, so such a row gets no colour.
    case Qt::ForegroundRole: return m_alarm.value(index.row()) ? QVariant(QColor(210, 66, 87)) : QVariant();
    case Qt::BackgroundRole: return m_alarm.value(index.row()) ? QVariant(QColor(255, 255, 102)) : QVariant();
    default: return {};
  }
}

QVariant EventRowsModel::headerData(int section, Qt::Orientation o, int role) const {
  if (o != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, o, role);
  static const QString captions[5] = {str::EventsColSerial, str::EventsColDescription, str::EventsColDate,
                                      str::EventsColTime, str::EventsColSource};
  // A section outside 0 to 4 gets an empty caption rather than indexing past the table.
  return section >= 0 && section < 5 ? captions[section] : QString();
}

// ---- page -------------------------------------------------------------------

TfrmEvents::TfrmEvents(QWidget* parent) : PageFrame(parent) {
  setObjectName(QStringLiteral("frmEvents"));
  setAccessibleName(str::NavItemEvents);
  auto* root = new QVBoxLayout(this);

  auto* header = named(new QFrame, "rkVistaPanel1");
  auto* headerLay = new QHBoxLayout(header);
  auto* top = named(new QLabel(str::EventsTop), "lblEventsTop");
  QFont bold = top->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 2);
  top->setFont(bold);
  headerLay->addWidget(top);
  headerLay->addStretch();
  // Auto-scroll starts on; refresh checks it after each reread.
  m_autoScroll = named(new QCheckBox(str::EventsAutoScroll), "chkAutoScroll", str::EventsAutoScroll);
  m_autoScroll->setChecked(true);
  headerLay->addWidget(m_autoScroll);
  root->addWidget(header);

  auto* grid = named(new QGroupBox(str::EventsGroup), "grbEvents", str::EventsGroup);
  // The options box further down is marked in the same way.
  markCustomerControl(grid);
  auto* gridLay = new QVBoxLayout(grid);
  m_grid = named(new QTableView, "grdEvents", str::EventsGroup);
  m_grid->setModel(&m_model);
  m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Read only: the arrows move in it, Tab goes on to the next control.
  m_grid->setTabKeyNavigation(false);
  m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
  m_grid->verticalHeader()->hide();
  m_grid->horizontalHeader()->setMinimumHeight(40);
  m_grid->setAlternatingRowColors(true);
  gridLay->addWidget(m_grid);
  root->addWidget(grid, 1);

  auto* options = named(new QGroupBox(str::EventsOptions), "grbEventsOptions", str::EventsOptions);
  markCustomerControl(options);
  auto* optLay = new QHBoxLayout(options);
  auto* inner = named(new QWidget, "pnlEventsOptions");
  auto* innerLay = new QHBoxLayout(inner);
  m_all = named(new QRadioButton(str::EventsAll), "rdbAllEvents", str::EventsAll);
  m_between = named(new QRadioButton(str::EventsBetweenDates), "rdbBetweenDates", str::EventsBetweenDates);
  m_all->setChecked(true);
  m_fromLabel = named(new QLabel(str::EventsFrom), "lblFromDate");
  m_toLabel = named(new QLabel(str::EventsTo), "lblToDate");
  m_from = named(new QDateEdit, "cmbFromDate", str::EventsFrom);
  m_to = named(new QDateEdit, "cmbToDate", str::EventsTo);
  for (QDateEdit* e : {m_from, m_to}) {
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  }
  for (QWidget* w : std::initializer_list<QWidget*>{m_all, m_between, m_fromLabel, m_from, m_toLabel, m_to})
    innerLay->addWidget(w);
  optLay->addWidget(inner, 0, Qt::AlignHCenter);
  root->addWidget(options);

  auto* bottom = named(new QFrame, "pnlEventsBottom");
  auto* bottomLay = new QHBoxLayout(bottom);
  bottomLay->addStretch();
  auto button = [&](const char* name, const QString& caption) {
    auto* b = named(new QPushButton(caption), name, caption);
    bottomLay->addWidget(b);
    return b;
  };
  auto* del = button("btnDeleteEvents", str::EventsDelete);
  auto* save = button("btnSaveEvents", str::EventsSave);
  auto* print = button("btnPrintEvents", str::EventsPrint);
  m_cancel = button("btnCancelEvents", str::EventsCancel);
  m_get = button("btnGetEvents", str::EventsGet);
  // Cancel stays disabled until the transfer lock unlocks it during a download.
  m_cancel->setEnabled(false);
  markTransferControl(m_get, TransferRole::EventsDownload);
  markTransferControl(m_cancel, TransferRole::EventsCancel);
  markTransferControl(del, TransferRole::EventsDelete);
  root->addWidget(bottom);

  connect(m_get, &QPushButton::clicked, this, [this] { btnGetEventsClick(); });
  connect(m_cancel, &QPushButton::clicked, this, [this] { btnCancelEventsClick(); });
  connect(print, &QPushButton::clicked, this, [this] { btnPrintEventsClick(); });
  connect(save, &QPushButton::clicked, this, [this] { btnSaveEventsClick(); });
  connect(del, &QPushButton::clicked, this, [this] { btnDeleteEventsClick(); });
  connect(m_all, &QRadioButton::clicked, this, [this] { rdbAllEventsClick(); });
  // Both radio buttons run the same handler, which reads only m_all's state.
  connect(m_between, &QRadioButton::clicked, this, [this] { rdbAllEventsClick(); });
  // Each date edit is clamped on every change through dateChanged.
  connect(m_from, &QDateEdit::dateChanged, this, [this] { dateChanged(m_from); });
  connect(m_to, &QDateEdit::dateChanged, this, [this] { dateChanged(m_to); });
}

PagePlacement TfrmEvents::placement() const {
  return {.frame = QStringLiteral("frmEvents"),
          .tab = QStringLiteral("tabEvents"),
          .navItem = QStringLiteral("nvbItemEvents"),
          .navCaption = str::NavItemEvents,
          .navGroup = QStringLiteral("nvbGroupStatus"),
          .right = Right::Events,
          .initOrder = 5};
}

// Must run before the page is used: it seeds both dates and greys the range controls, because
// "all" is checked. Only from here on do viewport resizes refit the columns.
void TfrmEvents::InitFrame() {
  const QDate today = QDate::currentDate();
  m_from->setDate(today);
  m_to->setDate(today);
  rdbAllEventsClick();
  QHeaderView* header = m_grid->horizontalHeader();
  // Word wrap lets a caption break at its blanks, which is why fitColumns sizes each caption by
  // its widest word rather than by the whole caption.
  header->setDefaultAlignment(Qt::Alignment(int(Qt::AlignCenter) | int(Qt::TextWordWrap)));
  m_grid->viewport()->installEventFilter(this);
  refresh();
}

void TfrmEvents::fitColumns() {
  // A caption wraps at its blanks, so no column is narrower than its
  // longest word; none is narrower than its longest cell either. The
  // description, whatever its designed width, takes what the grid has left
  // beside the others.
  const QFontMetrics captions(m_grid->horizontalHeader()->font());
  const QFontMetrics cells(m_grid->font());
  std::array<int, 5> widths{};
  for (int c = 0; c < 5; ++c) {
    // For example, the serial column starts at 64. If its widest caption word measures 50, that
    // gives 50 + 16 = 66, and the column becomes at least 66.
    int widest = c == kDescription ? 0 : kWidths[c];
    const QString caption = m_model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    for (const QString& word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts))
      widest = std::max(widest, captions.horizontalAdvance(word) + kCellPadding);
    // Every row's text is measured on every call, so the cost grows with the log size on each
    // refresh and resize.
    for (int row = 0; row < m_model.rowCount(); ++row)
      widest = std::max(widest, cells.horizontalAdvance(m_model.index(row, c).data().toString()) + kCellPadding);
    widths[c] = widest;
  }
  const int others = widths[0] + widths[2] + widths[3] + widths[4];
  // With a viewport 900 wide and the other columns at 64 + 98 + 98 + 70 = 330, the description
  // gets max(its content width, 570).
  widths[kDescription] = std::max(widths[kDescription], m_grid->viewport()->width() - others);
  for (int c = 0; c < 5; ++c) m_grid->setColumnWidth(c, widths[c]);
}

bool TfrmEvents::eventFilter(QObject* watched, QEvent* event) {
  // The event is passed on, not consumed, so the viewport still handles its own resize.
  if (watched == m_grid->viewport() && event->type() == QEvent::Resize) fitColumns();
  return PageFrame::eventFilter(watched, event);
}

SqlDatabase* TfrmEvents::database() const {
  if (m_db) return m_db;
  // Returns null when no database was set and the data module is missing or closed.
  return DataModule1 && DataModule1->isOpen() ? &DataModule1->events() : nullptr;
}

void TfrmEvents::refresh() {
  SqlDatabase* db = database();
  // With no database, the grid is emptied rather than left showing stale rows.
  m_model.setRows(db ? events::readRows(*db) : QList<events::EventRow>());
  fitColumns();
  // The view scrolls only when auto-scroll is checked and there is at least one row.
  if (m_autoScroll->isChecked() && m_model.rowCount() > 0) m_grid->scrollToBottom();
}

void TfrmEvents::rdbAllEventsClick() {
  const bool range = !m_all->isChecked();
  // The range labels and edits are enabled only while "between dates" is chosen.
  for (QWidget* w : std::initializer_list<QWidget*>{m_fromLabel, m_toLabel, m_from, m_to}) w->setEnabled(range);
}

void TfrmEvents::dateChanged(QDateEdit* edit) {
  // Any year before 2000 snaps to 1 January 2000. setDate re-emits dateChanged, but the new date
  // passes the test, so the change does not repeat.
  if (edit->date().year() < 2000) edit->setDate(QDate(2000, 1, 1));
}

void TfrmEvents::btnGetEventsClick() {
  // A from-date after the to-date stops the download, shows an error and pulls the from-date back
  // to the to-date.
  if (m_from->date() > m_to->date()) {
    messageBox(str::EventsBadDates, str::EventsBadDatesCaption, mb::Error);
    m_from->setDate(m_to->date());
    return;
  }
  SqlDatabase* db = database();
  // Any refusal from the transfer runner ends the press without a message, unlike the delete
  // handler.
  if (!db || TransferRunner::refusal(m_link)) return;
  // Auto-scroll cannot be toggled while the download runs; it is re-enabled once downloadEvents
  // returns.
  m_autoScroll->setEnabled(false);
  std::optional<std::pair<QDate, QDate>> range;
  // No range means every event is requested.
  if (m_between->isChecked()) range = std::make_pair(m_from->date(), m_to->date());
  // The cancel button is unlocked by the transfer lock with the download
  // button as sender.
  const events::DownloadResult r =
      events::downloadEvents(*m_link, m_get, *db, shell().panel.firmware, range, [this] { refresh(); });
  // Whatever way the download ended, cancel is greyed, auto-scroll is re-enabled and the grid is
  // reread.
  m_cancel->setEnabled(false);
  m_autoScroll->setEnabled(true);
  refresh();
  // Reaching the cap only sets the status text. A storage failure shows the error text returned
  // with the result.
  if (r.end == events::BlockEnd::Cap) shell().showStatusText(str::EventsCapReached);
  if (r.end == events::BlockEnd::StoreFailed)
    messageBox(str::EventsStoreError + QLatin1Char('\n') + r.error, str::EventsSaveErrorCaption, mb::Error);
}

void TfrmEvents::btnCancelEventsClick() {
  // Abort goes to the link; with no link set, the press does nothing.
  if (m_link) m_link->Abort();
}

void TfrmEvents::btnPrintEventsClick() {
  if (m_model.rowCount() == 0) {
    messageBox(str::EventsNothingToPrint, str::EventsInfoCaption, mb::Information);
    return;
  }
  // The current row (-1 when there is none) is reselected after the report runs.
  const int row = m_grid->currentIndex().row();
  reports::print(QStringLiteral("Events"));
  if (row >= 0) m_grid->selectRow(row);
}

QStringList TfrmEvents::BuildEventsText() {
  SqlDatabase* db = database();
  // The export reads the database at call time, not the model, so it covers what is stored now.
  const QList<events::EventRow> rows = db ? events::readRows(*db) : QList<events::EventRow>();
  QString customer;
  // The customer appears as "LASTNAME FIRSTNAME". It stays empty when the data module is closed.
  if (DataModule1 && DataModule1->isOpen()) {
    const QSqlRecord c = DataModule1->currentCustomer();
    customer = c.value(QStringLiteral("LASTNAME")).toString() + QLatin1Char(' ') +
               c.value(QStringLiteral("FIRSTNAME")).toString();
  }
  return events::buildEventsText(rows, shell().panel.model, customer, QDate::currentDate());
}

bool TfrmEvents::saveEventsTo(const QString& path) {
  QString error;
  // On failure the error text filled in by writeEventsFile is shown, and false is returned.
  if (events::writeEventsFile(path, BuildEventsText(), &error)) return true;
  messageBox(str::EventsSaveError + QLatin1Char('\n') + error, str::EventsSaveErrorCaption, mb::Error);
  return false;
}

void TfrmEvents::btnSaveEventsClick() {
  if (m_model.rowCount() == 0) {
    messageBox(str::EventsNothingToSave, str::EventsInfoCaption, mb::Information);
    return;
  }
  const std::optional<QString> path =
      askFileToSave(this, QStringLiteral("SaveEventsDialog"), str::EventsSave, str::EventsSaveFilter, QStringLiteral("txt"));
  // No path means the dialog was cancelled, and nothing is written.
  if (path) saveEventsTo(*path);
}

void TfrmEvents::btnDeleteEventsClick() {
  const bool connected = m_link && m_link->connected();
  // An empty grid still allows a delete while connected, because the panel's own log may hold
  // events.
  if (m_model.rowCount() == 0 && !connected) {
    messageBox(str::EventsNothingToDelete, str::EventsInfoCaption, mb::Information);
    return;
  }
  if (messageBox(str::EventsDeleteQuestion, str::EventsDeleteCaption, mb::WarningOkCancel) != mb::IdOk) return;
  // Off line the command is still tried: the link says why it cannot go
  // (the port is not open). The local rows go only with the panel's
  // acknowledgement.
  SqlDatabase* db = database();
  if (!db) return;
  if (const auto refused = TransferRunner::refusal(m_link)) {
    // The button is greyed while a transfer holds the link, but the question
    // may have been up when one began: the operator confirmed a deletion
    // and must not take silence for one.
    if (*refused == TransferResult::Busy) messageBox(str::EventsDeleteBusy, str::EventsDeleteBusyCaption, mb::Error);
    return;
  }
  // After the delete command, the grid is reread so it shows whatever rows the database kept.
  events::deleteEventLog(*m_link, this, *db);
  refresh();
}

}  // namespace orvane
