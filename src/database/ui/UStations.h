#pragma once
// The receiving-centres page: a directory of alarm receiving centres (table
// Station), listed by name, the current one edited in the fields, added
// through the name dialog, deleted and saved. Edits wait for Save, Delete or
// the question asked when the page is left.
#include <QList>
#include <QWidget>
#include <array>

#include "platform/ui/PageFrame.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace orvane {

class TFInputName;

class TfrmStations : public PageFrame {
  Q_OBJECT
 public:
  explicit TfrmStations(QWidget* parent = nullptr);
  PagePlacement placement() const override;
  // One-time set-up: captions, then the list.
  void InitFrame() override;
  // Settles the receiving-centres transaction when the page is left (and at close).
  void FrameExit();
  void settleBeforeClose() override { FrameExit(); }
  // The data controls are usable only while there is a centre.
  void UpdateEditControls();

  void btnNewStationClick();
  void btnSaveStationClick();
  void btnDeleteStationClick();

  // The centre shown (STATION_ID), -1 for none.
  qint64 currentStation() const;

  QLabel* lblStationsTop = nullptr;
  QGroupBox* grbAvailableStations = nullptr;
  QGroupBox* grbStationPhones = nullptr;
  QGroupBox* grbStationNotes = nullptr;
  QListWidget* grdStations = nullptr;
  // In the order of stations::columns() without NOTES.
  std::array<QLabel*, 12> labels{};
  std::array<QLineEdit*, 12> edits{};
  QPlainTextEdit* mmoStationNotes = nullptr;
  QPushButton* btnDeleteStation = nullptr;
  QPushButton* btnSaveStation = nullptr;
  QPushButton* btnNewStation = nullptr;
  TFInputName* FInputName = nullptr;

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  // Reads the table again and shows the centre `id` (else the first).
  void reload(qint64 id);
  void showCurrent();
  void store(const QString& column, const QString& value);

  QList<qint64> m_ids;
  bool m_loading = false;
};

}  // namespace orvane
