/*
 * Builds the service page: a default-code edit bound to TechnicianRow::defaultCode, the
 * bypass-codes and show-codes boxes, and a plain-text modem-answers box with its own context menu.
 * The show-codes state is stored through setCodesShown and read back through codesShown. Clicking
 * the box stores the new state and asks the sibling pages named in chkShowCodesClick to reapply
 * it. The default code is reloaded at construction and on every customer change. Other code reads
 * and writes it through defaultCode and setDefaultCode. applyCodeMask switches an edit between
 * normal and password echo.
 */
#include "pages/ui/UTalvo.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTextEdit>
#include <QVBoxLayout>

#include "pages/ShowCodes.h"
#include "pages/UserCodes.h"
#include "pages/ui/SettingsBinding.h"
#include "platform/strings/StringsAccess.h"
#include "platform/strings/StringsShell.h"
#include "platform/ui/FrameBuilder.h"

namespace orvane {

// A null edit is ignored. shown = true gives normal echo, false gives password bullets.
void applyCodeMask(QLineEdit* edit, bool shown) {
  if (edit) edit->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
}

namespace {

// The object name comes from name; the title serves as both caption and accessible name.
QGroupBox* box(QWidget* parent, const char* name, const QString& title) {
  auto* g = new QGroupBox(title, parent);
  g->setObjectName(QString::fromLatin1(name));
  g->setAccessibleName(title);
  return g;
}

// A group box whose inner panel stays centred across its width.
QWidget* centred(QGroupBox* g, const char* panelName) {
  // The layout is installed on the group box and reparents the panel to it. AlignHCenter keeps the
  // panel at its natural width in the middle instead of stretching it.
  auto* panel = new QWidget;
  panel->setObjectName(QString::fromLatin1(panelName));
  auto* lay = new QHBoxLayout(g);
  lay->addWidget(panel, 0, Qt::AlignHCenter);
  return panel;
}

}  // namespace

TfrmTalvo::TfrmTalvo(QWidget* parent) : PageFrame(parent) {
  setObjectName(QStringLiteral("frmTalvo"));
  auto* root = new QVBoxLayout(this);
  ui::addTitle(this, "lblTalvoTop", str::ServiceTop);

  auto* grbDefault = box(this, "grbDefaultCode", str::ServiceDefaultCodeGroup);
  auto* defLay = new QFormLayout(centred(grbDefault, "pnlDefaultCode"));
  edtDefaultCode = new QLineEdit;
  edtDefaultCode->setObjectName(QStringLiteral("edtDefaultCode"));
  // Four characters, the same cut that setDefaultCode applies with left(4).
  edtDefaultCode->setMaxLength(4);
  edtDefaultCode->setAccessibleName(str::ServiceDefaultCode);
  defLay->addRow(str::ServiceDefaultCode, edtDefaultCode);
  root->addWidget(grbDefault);

  auto* grbBypass = box(this, "grbBypassCodes", str::ServiceBypassCodesGroup);
  auto* bypassLay = new QHBoxLayout(centred(grbBypass, "pnlBypassCodes"));
  chkBypassCodes = new QCheckBox(str::ServiceBypassCodes);
  chkBypassCodes->setObjectName(QStringLiteral("chkBypassCodes"));
  chkBypassCodes->setAccessibleName(str::ServiceBypassCodes);
  bypassLay->addWidget(chkBypassCodes);
  root->addWidget(grbBypass);

  auto* grbShow = box(this, "grbShowCodes", str::ServiceShowCodesGroup);
  auto* showLay = new QHBoxLayout(centred(grbShow, "pnlShowCodes"));
  chkShowCodes = new QCheckBox(str::ServiceShowCodes);
  chkShowCodes->setObjectName(QStringLiteral("chkShowCodes"));
  chkShowCodes->setAccessibleName(str::ServiceShowCodes);
  // The box starts from the stored switch, so it matches the state other pages read.
  chkShowCodes->setChecked(codesShown());
  showLay->addWidget(chkShowCodes);
  root->addWidget(grbShow);

  auto* grbModem = box(this, "grbModemAnswers", str::ServiceModemAnswers);
  auto* modemLay = new QVBoxLayout(grbModem);
  rdtModemAnswers = new QTextEdit;
  rdtModemAnswers->setObjectName(QStringLiteral("rdtModemAnswers"));
  rdtModemAnswers->setAccessibleName(str::ServiceModemAnswers);
  rdtModemAnswers->setToolTip(str::ServiceModemAnswersHint);
  // Pasted text arrives without formatting.
  rdtModemAnswers->setAcceptRichText(false);
  // The default menu is replaced by PopupMenu1, shown from customContextMenuRequested.
  rdtModemAnswers->setContextMenuPolicy(Qt::CustomContextMenu);
  // QTextEdit receives mouse events on its viewport, so the double-click filter must sit there.
  rdtModemAnswers->viewport()->installEventFilter(this);
  modemLay->addWidget(rdtModemAnswers);
  root->addWidget(grbModem, 1);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  mnuUndo = PopupMenu1->addAction(str::ServiceUndo, rdtModemAnswers, &QTextEdit::undo);
  PopupMenu1->addSeparator();
  mnuCut = PopupMenu1->addAction(str::ServiceCut, rdtModemAnswers, &QTextEdit::cut);
  mnuCopy = PopupMenu1->addAction(str::ServiceCopy, rdtModemAnswers, &QTextEdit::copy);
  mnuPaste = PopupMenu1->addAction(str::ServicePaste, rdtModemAnswers, &QTextEdit::paste);
  // QTextEdit has no delete slot, so the selection is removed through the text cursor.
  mnuDelete = PopupMenu1->addAction(str::ServiceDelete, this, [this] { rdtModemAnswers->textCursor().removeSelectedText(); });
  PopupMenu1->addSeparator();
  mnuSelectAll = PopupMenu1->addAction(str::ServiceSelectAll, rdtModemAnswers, &QTextEdit::selectAll);
  // Enabled states are refreshed just before each popup, so they match the current selection and
  // clipboard.
  connect(rdtModemAnswers, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    PopupMenu1Popup();
    PopupMenu1->popup(rdtModemAnswers->mapToGlobal(pos));
  });

  connect(chkShowCodes, &QCheckBox::clicked, this, [this] { chkShowCodesClick(); });
  m_technician = new RowBinder<TechnicianRow>(TechnicianRow::columns(), this);
  m_technician->bind(edtDefaultCode, &TechnicianRow::defaultCode);
  // Reload on each customer change, and once now for the customer already current.
  reloadOnCustomerChange(this, [this] { loadDefaultCode(); });
  loadDefaultCode();
}

void TfrmTalvo::chkShowCodesClick() {
  setCodesShown(chkShowCodes->isChecked());
  // The pages are siblings under the main window; each reads the switch.
  QWidget* top = window();
  // Each page is looked up by object name anywhere under the top window. A page that is absent, or
  // that has no invokable ApplyShowCodes(), is skipped. DirectConnection runs the call before this
  // loop continues.
  for (const char* name : {"frmCodes", "frmGPRS", "frmDownload"}) {
    QWidget* page = top->findChild<QWidget*>(QString::fromLatin1(name));
    if (page && page->metaObject()->indexOfMethod("ApplyShowCodes()") >= 0)
      QMetaObject::invokeMethod(page, "ApplyShowCodes", Qt::DirectConnection);
  }
}

// Reads the edit, which the binder fills from the row.
QString TfrmTalvo::defaultCode() const { return edtDefaultCode->text(); }

void TfrmTalvo::setDefaultCode(const QString& code) {
  // Writes through the binder rather than the edit, truncated to four characters like the edit's
  // max length.
  m_technician->edit([&](TechnicianRow& r) { r.defaultCode = code.left(4); });
}

void TfrmTalvo::loadDefaultCode() { m_technician->reload(); }

// A double-click clears the whole log, not a word.
void TfrmTalvo::rdtModemAnswersDblClick() { rdtModemAnswers->clear(); }

// Undo needs undo history; Cut, Copy and Delete need a selection; Paste needs non-empty clipboard
// text; Select All is always enabled.
void TfrmTalvo::PopupMenu1Popup() {
  const bool selected = rdtModemAnswers->textCursor().hasSelection();
  mnuUndo->setEnabled(rdtModemAnswers->document()->isUndoAvailable());
  mnuCut->setEnabled(selected);
  mnuCopy->setEnabled(selected);
  mnuDelete->setEnabled(selected);
  const QClipboard* clip = QApplication::clipboard();
  mnuPaste->setEnabled(clip && !clip->text().isEmpty());
  mnuSelectAll->setEnabled(true);
}

bool TfrmTalvo::eventFilter(QObject* watched, QEvent* event) {
  // Returning true stops QTextEdit's own double-click word selection, leaving only the clear.
  if (watched == rdtModemAnswers->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    rdtModemAnswersDblClick();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Each box is found by object name; a missing one is skipped.
void TfrmTalvo::showServiceBoxes() {
  for (const QString& name : {QStringLiteral("grbBypassCodes"), QStringLiteral("grbShowCodes")})
    if (auto* box = findChild<QWidget*>(name)) box->setVisible(true);
}

// Every operator may open the page. It has no menu entry and no whole-panel transfer.
PagePlacement TfrmTalvo::placement() const {
  return {.frame = QStringLiteral("frmTalvo"),
          .tab = QStringLiteral("tabTalvo"),
          .navItem = QStringLiteral("nvbItemTalvo"),
          .navCaption = str::NavItemTalvo,
          .navGroup = QStringLiteral("nvbGroupTalvo"),
          .right = PageRight::everyOperator(),
          .initOrder = 20};
}

}  // namespace orvane
