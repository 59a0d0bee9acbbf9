#pragma once
// The event-log page: the rows of table Event (the last download), the
// download with its range choice, print through the report preview, the
// text export and the delete command.
#include <QAbstractTableModel>
#include <QDate>
#include <QList>
#include <QWidget>

#include "link/PanelSession.h"
#include "platform/ui/PageFrame.h"
#include "status/EventLog.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;

namespace orvane {

class Link;
class SqlDatabase;

// Table Event as the grid shows it; alarm-class rows highlighted.
class EventRowsModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;
  void setRows(const QList<events::EventRow>& rows);
  const QList<events::EventRow>& rows() const { return m_rows; }
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;

 private:
  QList<events::EventRow> m_rows;
  QList<bool> m_alarm;
};

class TfrmEvents : public PageFrame {
  Q_OBJECT
 public:
  explicit TfrmEvents(QWidget* parent = nullptr);
  PagePlacement placement() const override;
  // One-time set-up: captions, both dates today, grid columns.
  void InitFrame() override;
  void setLink(Link* link) { m_link = link; }
  void setSession(PanelSession* session) override { setLink(&session->link()); }
  // The events database (the data module's, unless set).
  void setDatabase(SqlDatabase* db) { m_db = db; }

  Q_INVOKABLE void btnGetEventsClick();
  Q_INVOKABLE void btnCancelEventsClick();
  Q_INVOKABLE void btnPrintEventsClick();
  Q_INVOKABLE void btnSaveEventsClick();
  Q_INVOKABLE void btnDeleteEventsClick();
  // The export lines for the rows now in the table.
  QStringList BuildEventsText();
  // Writes the export to a file (the save dialog's choice).
  bool saveEventsTo(const QString& path);
  void refresh();
  EventRowsModel& model() { return m_model; }

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void rdbAllEventsClick();
  void dateChanged(QDateEdit* edit);
  // Every column as wide as its caption's words and its cells.
  void fitColumns();
  SqlDatabase* database() const;

  Link* m_link = nullptr;
  SqlDatabase* m_db = nullptr;
  EventRowsModel m_model;
  QTableView* m_grid = nullptr;
  QCheckBox* m_autoScroll = nullptr;
  QRadioButton* m_all = nullptr;
  QRadioButton* m_between = nullptr;
  QLabel* m_fromLabel = nullptr;
  QLabel* m_toLabel = nullptr;
  QDateEdit* m_from = nullptr;
  QDateEdit* m_to = nullptr;
  QPushButton* m_get = nullptr;
  QPushButton* m_cancel = nullptr;
};

}  // namespace orvane
