#pragma once
// The hold on the current customer: while work that reads and writes the
// current customer's rows runs, the customer must not change.
//
// Holders: a page's transfer, an event download and a connection attempt
// (its login writes the panel's version) hold it for their run; a whole-panel
// run holds it from its first page to its last, the pauses between them too.
// The status poll and the status commands write no customer row and leave
// it free.
//
// There is one hold per link. The link's transfer steps (the transfer
// runner, the connection attempt, a whole-panel run) change it; everyone
// else asks it and follows heldChanged:
//   the data module       refuses a move, an insert and a deletion
//   the customers page    greys what would change the customer
//   the main window       greys Exit while a held run waits for the panel
// Nobody keeps a copy of its state.
#include <QObject>

namespace orvane {

class CustomerHold : public QObject {
  Q_OBJECT
 public:
  enum class Holder : quint8 { Transfer = 1, WholePanelRun = 2 };

  using QObject::QObject;
  bool held() const { return m_holders != 0; }
  bool heldBy(Holder holder) const { return (m_holders & quint8(holder)) != 0; }
  // The holder takes the hold (holds) or lets it go; heldChanged follows
  // when the customer becomes held or free.
  void set(Holder holder, bool holds);

 Q_SIGNALS:
  void heldChanged(bool held);

 private:
  quint8 m_holders = 0;
};

}  // namespace orvane
