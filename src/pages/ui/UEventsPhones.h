#pragma once
// The event routing page: per partition (tab) which events go to which of
// the dialler's six phones, and the SMS language of each phone. Get and
// Send move the partition shown (or the one the caller names) and the
// languages through EventRoutingPage.
#include <QTabBar>
#include <QWidget>

#include <array>

#include "pages/EventRouting.h"
#include "pages/ui/SettingsFrame.h"

class QMenu;

namespace orvane {

class SettingsGrid;

class TfrmEventsPhones : public SettingsFrame<EventRoutingPage> {
  Q_OBJECT
 public:
  explicit TfrmEventsPhones(QWidget* parent = nullptr);
  PagePlacement placement() const override;
  // The whole-panel transfer: one call of the page's Get or Send.
  QList<TransferScope> wholePanelCalls(TransferDirection direction) const override;
  // The buttons move the partition shown, with the languages.
  TransferScope shownScope() const override;
  // One-time set-up: captions, language lists.
  void InitFrame() override;
  QList<QWidget*> tallBoxes() const override;
  // The partition shown (0 to 3).
  int partition() const { return tabEventsPhones->currentIndex(); }

  void mnuCopyColumnClick();
  void mnuPasteColumnClick();
  void mnuClearColumnClick();
  void mnuSelectColumnClick();
  void mnuClearColumnsClick();

  QTabBar* tabEventsPhones = nullptr;

 protected:
  TransferResult run(TransferDirection direction, const TransferScope& scope) override;

 private:
  void tabEventsPhonesChanging(int index);
  // The grid's caption while it shows the partition of tab `index`
  // ("Συμβάντα && τηλέφωνα - Τμήμα 2", read without its marks).
  QString partitionCaption(int index) const;
  // Sets the flag of a phone column in every row.
  void setColumn(int column, const std::function<bool(int row)>& value);
  void commitPendingEdit();

  RowsModel<RoutingRow>* m_model = nullptr;
  SettingsGrid* m_grid = nullptr;
  RowBinder<SmsLanguageRow>* m_languages = nullptr;
  QMenu* PopupMenu1 = nullptr;
  int FPopupColumn = -1;
  std::array<bool, routing::Rows> FColumnClipboard{};
};

}  // namespace orvane
