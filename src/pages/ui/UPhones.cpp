/*
 * Builds the phone numbers page: one line edit and one slow-dial check box per index k, placed in
 * five group boxes and bound through a RowBinder to number[k] and slow[k] of the PhonesRow. Text
 * reaches the row only after two filters: eventFilter drops key presses that phoneKeyAccepted
 * rejects, and the textEdited handler passes pasted or edited text through phoneTextAfterChange.
 * Every slow-dial box runs the same handler, which cuts over-long numbers and sets each edit's
 * maximum length. The binder's changed signal reapplies those lengths after reloads and edits.
 * connectRows is handed the binder's commit and reload.
 */
#include "pages/ui/UPhones.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "pages/ui/SettingsBinding.h"
#include "platform/Messages.h"
#include "platform/strings/StringsSettings.h"
#include "platform/strings/StringsShell.h"
#include "platform/ui/FrameBuilder.h"

namespace orvane {

namespace {
// Object names indexed by k, the same index used for PhonesRow::number and PhonesRow::slow. The
// order is channel 1, channel 2, station A, station B, callback, which is not the on-screen order.
const char* kEdits[phones::Numbers] = {
    "edtChannel1Phone1", "edtChannel1Phone2", "edtChannel1Phone3", "edtChannel2Phone1", "edtChannel2Phone2",
    "edtChannel2Phone3", "edtStationAPhone1", "edtStationAPhone2", "edtStationAPhone3", "edtStationBPhone1",
    "edtStationBPhone2", "edtStationBPhone3", "edtCallbackPhone"};
// Check box names at the same index k as kEdits, so edit k and box k always belong to one number.
const char* kChecks[phones::Numbers] = {
    "chkSlowDialChannel1Phone1", "chkSlowDialChannel1Phone2", "chkSlowDialChannel1Phone3",
    "chkSlowDialChannel2Phone1", "chkSlowDialChannel2Phone2", "chkSlowDialChannel2Phone3",
    "chkSlowDialStationAPhone1", "chkSlowDialStationAPhone2", "chkSlowDialStationAPhone3",
    "chkSlowDialStationBPhone1", "chkSlowDialStationBPhone2", "chkSlowDialStationBPhone3", "chkSlowDialCallbackPhone"};
}  // namespace

TfrmPhones::TfrmPhones(QWidget* parent) : OneCallSettingsFrame(parent) {
  setObjectName(QStringLiteral("frmPhones"));
  setAccessibleName(str::NavItemPhones);
  ui::addTitle(this, "lblPhonesTop", str::PhonesTop);
  m_binder = new RowBinder<PhonesRow>(PhonesRow::columns(), this);
  // Groups in the form's order: receiving centres first.
  struct Group {
    const char* name;
    QString title;
    // first is the index k of the group's first number and count is how many numbers follow it;
    // for example, station A covers k = 6, 7, 8.
    int first, count;
  } groups[] = {{"grbStationAPhones", str::PhonesGroupStationA, 6, 3},
                {"grbStationBPhones", str::PhonesGroupStationB, 9, 3},
                {"grbChannel1Phones", str::PhonesGroupChannel1, 0, 3},
                {"grbChannel2Phones", str::PhonesGroupChannel2, 3, 3},
                {"grbCallbackPhone", str::PhonesGroupCallback, 12, 1}};
  const QString labels[] = {str::PhonesLabel1, str::PhonesLabel2, str::PhonesLabel3};
  for (const Group& g : groups) {
    QGroupBox* box = ui::addDataGroupBox(this, g.name, g.title);
    auto* grid = new QGridLayout;
    static_cast<QVBoxLayout*>(box->layout())->addLayout(grid);
    for (int i = 0; i < g.count; ++i) {
      const int k = g.first + i;
      // Only the callback group has count 1, so it gets its own caption instead of "1/2/3".
      const QString caption = g.count == 1 ? str::PhonesLabelCallback : labels[i];
      const QString name = groupedName(g.title, caption);
      auto* edit = ui::named(new QLineEdit(box), kEdits[k], name);
      edit->setMaxLength(phones::MaxLength);
      // Key presses on this edit go first to TfrmPhones::eventFilter.
      edit->installEventFilter(this);
      auto* slow = ui::named(new QCheckBox(str::PhonesSlow, box), kChecks[k], groupedName(name, str::PhonesSlow));
      grid->addWidget(new QLabel(caption, box), i, 0);
      grid->addWidget(edit, i, 1);
      grid->addWidget(slow, i, 2);
      m_binder->bind(edit, element(&PhonesRow::number, k));
      m_binder->bind(slow, element(&PhonesRow::slow, k));
      // setText does not emit textEdited, so rewriting the text here cannot re-enter this handler;
      // the check against kept avoids moving the cursor when nothing changed.
      connect(edit, &QLineEdit::textEdited, this, [edit](const QString& text) {
        const QString kept = phoneTextAfterChange(text);
        if (kept != text) edit->setText(kept);
      });
      // Every box calls the same handler, which re-checks all numbers, not only the clicked one.
      connect(slow, &QCheckBox::clicked, this, [this] { chkSlowDialStationAPhone1Click(); });
      FPhoneEdits[k] = edit;
      FSlowDialChecks[k] = slow;
    }
    grid->setColumnStretch(1, 1);
  }
  QWidget* row = ui::buttonRow(this);
  addGetSendButtons(row, "btnGetPhones", "btnSendPhones");
  ui::frameLayout(this)->addStretch(1);
  // Keeps each edit's limit in step with its box after a reload or a binder edit: slow dial gives
  // MaxSlowLength, otherwise MaxLength.
  connect(m_binder, &RowBinderBase::changed, this, [this] {
    for (int k = 0; k < phones::Numbers; ++k)
      FPhoneEdits[k]->setMaxLength(FSlowDialChecks[k]->isChecked() ? phones::MaxSlowLength : phones::MaxLength);
  });
  connectRows([this] { m_binder->commitPending(); }, [this] { m_binder->reload(); });
}

void TfrmPhones::InitFrame() { m_binder->reload(); }

// For each index, an unchecked box restores MaxLength. A checked box whose stored number is longer
// than MaxSlowLength shows an error and truncates the row value through the binder. The message
// appears once for each such number.
void TfrmPhones::chkSlowDialStationAPhone1Click() {
  for (int k = 0; k < phones::Numbers; ++k) {
    if (!FSlowDialChecks[k]->isChecked()) {
      FPhoneEdits[k]->setMaxLength(phones::MaxLength);
      continue;
    }
    // The row's text: the edit may already have cut it to its new length.
    const QString text = m_binder->row() ? m_binder->row()->number[k] : QString();
    if (text.size() > phones::MaxSlowLength) {
      messageBox(str::PhonesSlowTooLong, str::PhonesErrorCaption, mb::Error);
      m_binder->edit([&](PhonesRow& r) { r.number[k] = text.left(phones::MaxSlowLength); });
    }
    FPhoneEdits[k]->setMaxLength(phones::MaxSlowLength);
  }
}

bool TfrmPhones::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    auto* key = static_cast<QKeyEvent*>(event);
    const QString t = key->text();
    // Only single printable characters are tested, so Backspace, Delete, arrows and shortcuts
    // always pass. Returning true swallows the key before the edit sees it.
    if (edit && t.size() == 1 && t[0].isPrint() && !phoneKeyAccepted(edit->text(), edit->cursorPosition(), t[0]))
      return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Registers the page's frame, tab, navigation item, programming menu entry and load order.
PagePlacement TfrmPhones::placement() const {
  return {.frame = QStringLiteral("frmPhones"),
          .tab = QStringLiteral("tabPhones"),
          .navItem = QStringLiteral("nvbItemPhones"),
          .navCaption = str::NavItemPhones,
          .navGroup = QStringLiteral("nvbGroupSettings"),
          .right = Right::Phones,
          .initOrder = 8,
          .menuItem = {QStringLiteral("mnuPhones"), QStringLiteral("mnuProgramming"), str::MnuPhones, str::MnuPhones},
          .wholePanel = {{48, 49}}};
}

}  // namespace orvane
