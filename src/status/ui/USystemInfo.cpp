/*
 * Builds a white, single-column page of gradient headings, caption and value rows, and a
 * three-column keypad list, then fills it from a status controller's reports. The add helpers give
 * labels no text. They record each caption label with a pointer to its string, and each caption
 * and value pair. InitFrame later applies those captions, clears the values and subscribes to the
 * session's controller. listenTo keeps exactly one controller connected to the three show methods.
 * Those methods copy each decoded view into its labels, and optional fields overwrite a label only
 * when they hold a value.
 */
#include "status/ui/USystemInfo.h"

#include <QHBoxLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "link/PanelSession.h"
#include "platform/ShellServices.h"
#include "platform/strings/StringsShell.h"
#include "platform/ui/AccessibleWidgets.h"
#include "status/StatusController.h"

namespace orvane {

// The order of the add calls below is the top-to-bottom order on screen, because every helper
// appends to the same vertical layout.
TfrmSystemInfo::TfrmSystemInfo(QWidget* parent) : PageFrame(parent) {
  setObjectName(QStringLiteral("frmSystemInfo"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  m_layout = new QVBoxLayout(this);
  m_layout->setContentsMargins(8, 8, 8, 8);

  // Built as a caption so that InitFrame gives it text like the other captions, but kept hidden.
  lblInfoTop = addLabel("lblInfoTop", str::SysInfoTop, true);
  lblInfoTop->setVisible(false);
  m_layout->addWidget(lblInfoTop);
  addHeading("pnlPanelInfo", str::SysInfoPanel);
  lblPanelType2 = addRow("lblPanelType1", str::SysInfoType, "lblPanelType2");
  lblPanelFirmware2 = addRow("lblPanelFirmware1", str::SysInfoFirmware, "lblPanelFirmware2");
  addHeading("pnlKeypadsInfo", str::SysInfoKeypads);
  LMDListBox1 = new QTreeWidget(this);
  LMDListBox1->setObjectName(QStringLiteral("LMDListBox1"));
  LMDListBox1->setRootIsDecorated(false);
  LMDListBox1->setColumnCount(3);
  LMDListBox1->setMaximumHeight(170);
  m_layout->addWidget(LMDListBox1);
  addHeading("pnlQavixInfo", str::SysInfoQavix);
  lblQavixType2 = addRow("lblQavixType1", str::SysInfoType, "lblQavixType2");
  lblQavixFirmware2 = addRow("lblQavixFirmware1", str::SysInfoFirmware, "lblQavixFirmware2");
  lblQavixIP2 = addRow("lblQavixIP1", str::SysInfoIP, "lblQavixIP2");
  lblQavixMask2 = addRow("lblQavixMask1", str::SysInfoMask, "lblQavixMask2");
  lblQavixGateway2 = addRow("lblQavixGateway1", str::SysInfoGateway, "lblQavixGateway2");
  lblExternalIP2 = addRow("lblExternalIP1", str::SysInfoExternalIP, "lblExternalIP2");
  addHeading("pnlCloud", str::SysInfoCloud);
  lblCloudActivated2 = addRow("lblCloudActivated1", str::SysInfoCloudActivated, "lblCloudActivated2");
  lblCloudID2 = addRow("lblCloudID1", str::SysInfoCloudID, "lblCloudID2");
  m_layout->addStretch(1);
}

// No text is set here. Caption labels store the address of the caption string, not a copy, and
// InitFrame reads their text through it, so that string has to stay alive as long as the page.
// Value labels are not recorded here.
QLabel* TfrmSystemInfo::addLabel(const char* name, const QString& caption, bool isCaption) {
  auto* w = new QLabel(this);
  w->setObjectName(QString::fromLatin1(name));
  w->setStyleSheet(isCaption ? QStringLiteral("font-weight: bold; color: black;") : QStringLiteral("color: blue;"));
  if (isCaption) m_captions.append(Caption{w, &caption});
  return w;
}

// The style set here replaces the caption style addLabel just gave the label.
void TfrmSystemInfo::addHeading(const char* name, const QString& caption) {
  QLabel* h = addLabel(name, caption, true);
  h->setMinimumHeight(32);
  h->setStyleSheet(QStringLiteral(
      "font-weight: bold; color: white; font-size: 16px;"
      "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #87CEEB, stop:1 #5470B5);"));
  m_layout->addWidget(h);
}

// The value label is also handed the caption, but as a non-caption it never displays it. InitFrame
// instead uses the caption label's text to mark the value label. The buddy link ties the two
// labels together.
QLabel* TfrmSystemInfo::addRow(const char* captionName, const QString& caption, const char* valueName) {
  auto* row = new QWidget(this);
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(16, 0, 0, 0);
  QLabel* c = addLabel(captionName, caption, true);
  QLabel* v = addLabel(valueName, caption, false);
  c->setBuddy(v);
  h->addWidget(c);
  h->addWidget(v, 1);
  m_layout->addWidget(row);
  m_rows.append(Row{c, v});
  return v;
}

// Can run more than once: captions are reapplied and every value label is emptied, so old readings
// disappear until the next report.
void TfrmSystemInfo::InitFrame() {
  for (const Caption& c : m_captions) {
    c.label->setText(*c.text);
    c.label->setAccessibleName(c.text->trimmed());
  }
  for (const Row& r : m_rows) {
    r.value->clear();
    markValueLabel(r.value, r.caption->text().trimmed());
  }
  LMDListBox1->setHeaderLabels({str::SysInfoKeypad, str::SysInfoKeypadType, str::SysInfoKeypadFirmware});
  LMDListBox1->setAccessibleName(str::SysInfoKeypads.trimmed());
  // With no session nothing is connected. If the session's report object is not a
  // StatusController, the cast yields null and listenTo ignores it.
  if (m_session) listenTo(qobject_cast<status::StatusController*>(m_session->statusReports()));
}

// A null controller or the one already connected is a no-op, so repeated InitFrame calls never
// duplicate connections. Only the previous controller's connections to this page are dropped. If
// that controller was destroyed, the QPointer reads null and the disconnect is skipped.
void TfrmSystemInfo::listenTo(status::StatusController* controller) {
  if (!controller || controller == m_listening) return;
  if (m_listening) disconnect(m_listening, nullptr, this, nullptr);
  m_listening = controller;
  using status::StatusController;
  connect(controller, &StatusController::systemInfoChanged, this, &TfrmSystemInfo::showSystemInfo);
  connect(controller, &StatusController::communicatorChanged, this, &TfrmSystemInfo::showCommunicator);
  connect(controller, &StatusController::cloudChanged, this, &TfrmSystemInfo::showCloud);
}

// The list is cleared first, so a repeated report replaces the keypad rows instead of appending to
// them. The firmware text comes from the shell's panel state, not from the view.
void TfrmSystemInfo::showSystemInfo(const status::SystemInfoView& v) {
  LMDListBox1->clear();
  for (const status::KeypadRow& r : v.rows)
    LMDListBox1->addTopLevelItem(new QTreeWidgetItem(QStringList{QString::number(r.number), r.type, r.version}));
  if (v.panelType) lblPanelType2->setText(*v.panelType);
  lblPanelFirmware2->setText(shell().panel.firmwareText);
}

void TfrmSystemInfo::showCommunicator(const status::CommunicatorView& v) {
  lblQavixType2->setText(v.type);
  lblQavixFirmware2->setText(v.firmware);
  lblQavixIP2->setText(v.ip);
  lblQavixMask2->setText(v.mask);
  lblQavixGateway2->setText(v.gateway);
}

// The external IP shown in the communicator section is set from the cloud report, not the
// communicator report.
void TfrmSystemInfo::showCloud(const status::CloudView& v) {
  if (v.activated) lblCloudActivated2->setText(*v.activated);
  lblCloudID2->setText(v.id);
  lblExternalIP2->setText(v.externalIp);
}

PagePlacement TfrmSystemInfo::placement() const {
  return {.frame = QStringLiteral("frmSystemInfo"),
          .tab = QStringLiteral("tabSystemInfo"),
          .navItem = QStringLiteral("nvbItemSystemInfo"),
          .navCaption = str::NavItemSystemInfo,
          .navGroup = QStringLiteral("nvbGroupStatus"),
          .right = PageRight::everyOperator()};
}

}  // namespace orvane
