#pragma once
// The frame of a page over one row of the current customer (the card
// readers, the power supplies): its controls show the row and store each
// change at once (the customer transaction holds it until Save); a Get shows
// the row it stored, and so does a Send that ran (it may have brought the
// row to what it sent).
//
// A page from this recipe builds its controls (a labelled one as a row of a
// form: ui::addField, ui::addLabelledRow), shows the row in showRow(),
// stores what the operator changed through edit(), and calls
// followCurrentCustomer() once its controls exist. Its spin boxes follow the
// rule of the bound ones, whatever signal the page wired: a typed number is
// one edit when the typing ends (Enter, leaving the box; the rule every
// registered page gets, applyPageRules in platform/ui/PageFrame.h), the
// value held typed again writes nothing (edit() stores only a change), and
// a Send first takes what is being typed. Registering the page binds the
// caption of every form row to its control too, however the page added the
// row, so a reader names each control by its caption.
#include <functional>
#include <optional>

#include "pages/ui/SettingsBinding.h"
#include "pages/ui/SettingsFrame.h"
#include "platform/ui/FieldEntry.h"
#include "platform/ui/FrameBuilder.h"

namespace orvane {

template <class Row>
class OneRowFrame : public TransferFrame {
 public:
  // Shows the current customer's row (the controls' defaults without one).
  void loadRow() {
    const ui::ShowingValues showing(m_loading);
    m_row = m_load();
    showRow(m_row.value_or(Row{}));
  }

 protected:
  OneRowFrame(QWidget* parent, std::optional<Row> (*load)(), bool (*store)(const Row&, const Row&))
      : TransferFrame(parent), m_load(load), m_store(store) {}

  // Sets the controls from the row; their signals are not edits meanwhile,
  // and what it puts into a field is that field's own text (loadRow shows
  // values, ui::ShowingValues).
  virtual void showRow(const Row& row) = 0;
  // The page's one block, read or written.
  virtual TransferResult transferRow(Link& link, TransferDirection direction) = 0;

  // Shows the row now and again whenever the customer changes.
  void followCurrentCustomer() {
    reloadOnCustomerChange(this, [this] { loadRow(); });
    loadRow();
  }
  // Stores a change the operator made; a refused store shows the stored row again.
  void edit(const std::function<void(Row&)>& change) {
    if (m_loading || !m_row) return;
    Row after = *m_row;
    change(after);
    if (after == *m_row) return;
    if (m_store(*m_row, after)) m_row = after;
    else loadRow();
  }
  TransferResult run(TransferDirection direction, const TransferScope&) override {
    if (!link()) return TransferResult::Failed;
    if (direction == TransferDirection::Send) binding::finishTypingWithin(this);
    const TransferResult r = transferRow(*link(), direction);
    if (direction == TransferDirection::Get || r != TransferResult::Busy) loadRow();
    return r;
  }

  // Set while the controls show a row: a change is not an edit then.
  bool m_loading = false;

 private:
  std::optional<Row> (*m_load)();
  bool (*m_store)(const Row&, const Row&);
  std::optional<Row> m_row;
};

}  // namespace orvane
