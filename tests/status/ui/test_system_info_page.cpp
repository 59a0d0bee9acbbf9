// The system-information page: what the status page's poll reports reaches
// it through the panel session, and the values keep their last texts.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "link/PanelSession.h"
#include "platform/strings/StringsShell.h"
#include "status/ui/UStatus.h"
#include "status/ui/USystemInfo.h"
#include "support/TestSupport.h"

using namespace orvane;

namespace {

// The status page and the system-information page on one session, set up
// as the main window sets them up.
struct InfoPages {
  test::TempHome home;
  PanelSession session;
  TfrmStatus status;
  TfrmSystemInfo info;
  InfoPages() {
    status.setSession(&session);
    info.setSession(&session);
    status.InitFrame();
    info.InitFrame();
  }
  QLabel* value(const char* name) const { return info.findChild<QLabel*>(QString::fromLatin1(name)); }
  QStringList keypadRows() const {
    auto* list = info.findChild<QTreeWidget*>(QStringLiteral("LMDListBox1"));
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* item = list->topLevelItem(i);
      rows << item->text(0) + QLatin1Char('|') + item->text(1) + QLatin1Char('|') + item->text(2);
    }
    return rows;
  }
};

status::SystemInfoView systemInfo(std::optional<QString> panelType, QList<status::KeypadRow> rows) {
  status::SystemInfoView v;
  v.versions.fill(QStringLiteral("0.00"));
  v.panelType = std::move(panelType);
  v.rows = std::move(rows);
  return v;
}

}  // namespace

TEST(SystemInfoPage, ShowsWhatTheStatusPollReportsThroughTheSession) {
  InfoPages p;
  EXPECT_EQ(p.session.statusReports(), &p.status.controller());
  for (const char* name : {"lblPanelType2", "lblPanelFirmware2", "lblQavixType2", "lblQavixIP2", "lblCloudActivated2",
                           "lblCloudID2", "lblExternalIP2"})
    EXPECT_TRUE(p.value(name)->text().isEmpty()) << name;

  shell().panel.firmwareText = QStringLiteral("9.5");
  status::StatusController& c = p.status.controller();
  c.acceptSystemInfo(systemInfo(QStringLiteral("V-KOR 64"), {{1, QStringLiteral("A"), QStringLiteral("1.05")},
                                                             {3, QStringLiteral("B"), QStringLiteral("2.0A")}}));
  status::CommunicatorView qavix{QStringLiteral("Qavix IP/C"), QStringLiteral("1.2.3"), QStringLiteral("10.0.0.2"),
                                 QStringLiteral("255.0.0.0"), QStringLiteral("10.0.0.1")};
  c.acceptCommunicator(qavix);
  c.acceptCloud({QStringLiteral("Ναι"), QStringLiteral("0a1b2c3d4e5f6071"), QStringLiteral("85.1.2.3")});

  const struct {
    const char* label;
    QString text;
  } shown[] = {{"lblPanelType2", QStringLiteral("V-KOR 64")},     {"lblPanelFirmware2", QStringLiteral("9.5")},
               {"lblQavixType2", QStringLiteral("Qavix IP/C")},   {"lblQavixFirmware2", QStringLiteral("1.2.3")},
               {"lblQavixIP2", QStringLiteral("10.0.0.2")},       {"lblQavixMask2", QStringLiteral("255.0.0.0")},
               {"lblQavixGateway2", QStringLiteral("10.0.0.1")},  {"lblCloudActivated2", QStringLiteral("Ναι")},
               {"lblCloudID2", QStringLiteral("0a1b2c3d4e5f6071")}, {"lblExternalIP2", QStringLiteral("85.1.2.3")}};
  for (const auto& s : shown) EXPECT_EQ(p.value(s.label)->text(), s.text) << s.label;
  EXPECT_EQ(p.keypadRows(), (QStringList{"1|A|1.05", "3|B|2.0A"}));

  // A later read without a panel type or cloud state keeps those labels;
  // the keypad list is read anew.
  c.acceptSystemInfo(systemInfo(std::nullopt, {}));
  c.acceptCloud({std::nullopt, QString(), QString()});
  EXPECT_EQ(p.value("lblPanelType2")->text(), QStringLiteral("V-KOR 64"));
  EXPECT_EQ(p.value("lblCloudActivated2")->text(), QStringLiteral("Ναι"));
  EXPECT_TRUE(p.value("lblCloudID2")->text().isEmpty());
  EXPECT_TRUE(p.keypadRows().isEmpty());
  shell().panel.firmwareText.clear();
}

// Each value is named by its caption and the value it shows on the
// accessibility bus, also after the poll changed it.
TEST(SystemInfoPage, ValuesAreNamedByTheirCaptionsAndReadAsShown) {
  InfoPages p;
  p.status.controller().acceptSystemInfo(systemInfo(QStringLiteral("V-KOR 80"), {}));
  const struct {
    const char* value;
    QString caption;
  } rows[] = {{"lblPanelType2", str::SysInfoType}, {"lblCloudID2", str::SysInfoCloudID}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.value);
    QAccessibleInterface* onBus = QAccessible::queryAccessibleInterface(p.value(r.value));
    const QString shown = p.value(r.value)->text();
    EXPECT_EQ(onBus->text(QAccessible::Name), shown.isEmpty() ? r.caption.trimmed() : r.caption.trimmed() + QLatin1Char(' ') + shown);
    EXPECT_EQ(onBus->text(QAccessible::Value), p.value(r.value)->text());
  }
  EXPECT_EQ(p.value("lblPanelType2")->text(), QStringLiteral("V-KOR 80"));
  auto* keypads = p.info.findChild<QTreeWidget*>(QStringLiteral("LMDListBox1"));
  EXPECT_EQ(keypads->accessibleName(), str::SysInfoKeypads.trimmed());
  EXPECT_EQ(keypads->headerItem()->text(2), str::SysInfoKeypadFirmware);
}

// Once the page has been shown and its keypad list has held the focus, the
// list keeps its current row; while another page shows, no cell of it says
// it is focused or showing: only the control that holds the focus says so.
TEST(SystemInfoPage, TheKeypadListSaysNothingOfFocusOrShowingWhileAnotherPageShows) {
  QWidget window;  // made first, so that the page goes before it
  InfoPages p;
  p.status.controller().acceptSystemInfo(systemInfo(QStringLiteral("V-KOR 80"), {{1, QStringLiteral("A"), QStringLiteral("1.05")},
                                                                              {2, QStringLiteral("B"), QStringLiteral("1.05")}}));
  auto* layout = new QVBoxLayout(&window);
  auto* pages = new QStackedWidget(&window);
  auto* other = new QLineEdit(pages);
  pages->addWidget(&p.info);
  pages->addWidget(other);
  layout->addWidget(pages);
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  auto* keypads = p.info.findChild<QTreeWidget*>(QStringLiteral("LMDListBox1"));
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(keypads);
  ASSERT_TRUE(list && list->tableInterface());
  // Every cell that says it is focused, or showing ("row,column"), as a
  // reader walking the list's children finds them.
  const auto saying = [&](bool focused) {
    QStringList cells;
    for (int i = 0; i < list->childCount(); ++i) {
      QAccessibleInterface* child = list->child(i);
      QAccessibleTableCellInterface* cell = child ? child->tableCellInterface() : nullptr;
      if (!cell || child->role() == QAccessible::ColumnHeader) continue;
      const QAccessible::State s = child->state();
      if (focused ? bool(s.focused) : !s.invisible) cells << QStringLiteral("%1,%2").arg(cell->rowIndex()).arg(cell->columnIndex());
    }
    return cells.join(u' ').toStdString();
  };

  pages->setCurrentWidget(&p.info);
  keypads->setFocus();  // as Tab on to the list
  ASSERT_TRUE(keypads->currentIndex().isValid());
  EXPECT_EQ(saying(true), "0,0");
  EXPECT_NE(saying(false), "");

  pages->setCurrentWidget(other);
  other->setFocus();
  EXPECT_TRUE(keypads->currentIndex().isValid());
  EXPECT_EQ(saying(true), "");
  EXPECT_EQ(saying(false), "");
}
