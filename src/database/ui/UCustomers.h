#pragma once
// The customers page: the current Customers row, the navigator (first,
// prior, next, last, insert, delete, post), find and print.
#include <QHash>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

#include "platform/ui/PageFrame.h"

namespace orvane {

class TOctetEdit;

class TfrmCustomers : public PageFrame {
  Q_OBJECT
 public:
  explicit TfrmCustomers(QWidget* parent = nullptr);
  PagePlacement placement() const override;
  // One-time set-up: captions, hints, and the data module's hook that gives
  // every new customer its default rows.
  void InitFrame() override;
  void tabShow() override;
  QList<QWidget*> tallBoxes() const override;

  // Navigator buttons (dbvDataNavigator), by their caption-free roles.
  enum class Nav { First, Prior, Next, Last, Insert, Delete, Post };
  QToolButton* navButton(Nav which) const { return m_nav.value(int(which)); }

  // Re-reads the current customer into the edits.
  void loadCurrentCustomer();
  // Puts into the edits the stored values that differ from what they show.
  void showChangedValues();
  // The page's own checks before the customer transaction is committed
  // (navigator Post, Save command, the close question): false after a
  // Greek error box. The cloud ID is checked only when it was edited: one
  // stored by an older file never stands in the way of the other edits.
  bool checkBeforeSave() override;

 public Q_SLOTS:
  // The record label of the bottom panel ("Εγγραφή 2 από 3").
  void setRecordLabel(const QString& text) override;
  // Navigator actions.
  void navigatorClicked(Nav which);
  void btnFindCustomerClick();
  void btnPrintCustomersClick();
  // The deletion of the current customer after the operator confirmed it;
  // true when the customer and all its rows are gone.
  bool DeleteCustomerPages();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* addEdit(QWidget* panel, int row, int col, const char* labelName, const QString& caption,
                     const char* editName, const QString& column);
  void storeColumn(const QString& column, const QVariant& value);
  void updatePostButton();
  // Greys the navigator's moves, insert, delete and find while the data
  // module holds the current customer.
  void showCustomerHeld();
  // Before a move with edits pending: an invalid cloud ID is pointed out
  // (the move does not happen) or the edits are discarded.
  bool settleBeforeMove();
  // The cloud ID differs from the one stored for the customer shown.
  bool cloudIdEdited() const;
  // Remembers the shown customer's stored cloud ID (no edits pending).
  void rememberStoredCloudId();

  bool m_storing = false;  // an edit of this page is being stored
  QLabel* m_lblTop = nullptr;
  QGroupBox* m_grbData = nullptr;
  QGroupBox* m_grbPhones = nullptr;
  QGroupBox* m_grbNotes = nullptr;
  QPlainTextEdit* m_notes = nullptr;
  QLabel* m_recordLabel = nullptr;
  QPushButton* m_btnFind = nullptr;
  QPushButton* m_btnPrint = nullptr;
  QLineEdit* m_cloudId = nullptr;
  QString m_storedCloudId;
  qint64 m_storedCloudIdOf = -1;  // the customer it belongs to
  QLineEdit* m_createDate = nullptr;
  QHash<QString, QLineEdit*> m_edits;  // column -> edit
  QHash<int, QToolButton*> m_nav;
  bool m_loading = false;
};

}  // namespace orvane
