// The access-settings page's edit rules and the service page's switch.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QTest>
#include <type_traits>

#include "support/FramePageFixture.h"
#include "peripherals/AccessSettings.h"
#include "peripherals/ui/UDownload.h"
#include "peripherals/ui/WholePanelRun.h"
#include "platform/strings/StringsAccess.h"

using namespace orvane;

namespace {

class AccessPageTest : public test::FramePageTest<TfrmDownload> {};

}  // namespace

TEST_F(AccessPageTest, ShowsTheRowMaskedUntilTheSwitchShowsCodes) {
  EXPECT_EQ(page->edtPanelCode->text(), QStringLiteral("4730"));
  EXPECT_EQ(page->edtPanelAccessCode->text(), QStringLiteral("8152"));
  EXPECT_EQ(page->spnRingsNumber->value(), 8);
  for (auto* e : {page->edtPanelCode, page->edtPanelAccessCode, page->edtCallbackBypassCode})
    EXPECT_EQ(e->echoMode(), QLineEdit::Password);
  talvo->chkShowCodes->click();
  EXPECT_TRUE(codesShown());
  for (auto* e : {page->edtPanelCode, page->edtPanelAccessCode, page->edtCallbackBypassCode})
    EXPECT_EQ(e->echoMode(), QLineEdit::Normal);
  talvo->chkShowCodes->click();
  EXPECT_EQ(page->edtPanelAccessCode->echoMode(), QLineEdit::Password);
}

TEST_F(AccessPageTest, TypingTakesHexDigitsOnlyInUpperCase) {
  page->edtPanelAccessCode->clear();
  QTest::keyClicks(page->edtPanelAccessCode, QStringLiteral("a-g1Zf"));
  EXPECT_EQ(page->edtPanelAccessCode->text(), QStringLiteral("A1F"));
}

TEST_F(AccessPageTest, ACompleteCodeReachesTheRowWhileTheEditKeepsTheFocus) {
  // A Connect from the toolbar does not take the focus: the login must still
  // see the code as typed.
  page->edtPanelAccessCode->clear();
  QTest::keyClicks(page->edtPanelAccessCode, QStringLiteral("1a2"));
  EXPECT_EQ(access::loadCurrent()->accessCode, QStringLiteral("8152"));  // not complete yet
  QTest::keyClicks(page->edtPanelAccessCode, QStringLiteral("b"));
  EXPECT_EQ(access::loadCurrent()->accessCode, QStringLiteral("1A2B"));
  // Pasted text that is not hexadecimal does not get in.
  page->edtPanelCode->selectAll();
  page->edtPanelCode->insert(QStringLiteral("ZZ-9"));
  EXPECT_EQ(page->edtPanelCode->text(), QStringLiteral("4730"));
  EXPECT_EQ(access::loadCurrent()->panelCode, QStringLiteral("4730"));
}

TEST_F(AccessPageTest, LeavingACodeWithTheWrongLengthPutsBackTheOldText) {
  // Access code: back to the text it had on entry, with the 4-digit message.
  page->edtPanelCodeEnter(page->edtPanelAccessCode);
  page->edtPanelAccessCode->setText(QStringLiteral("12"));
  page->edtPanelCodeExit(page->edtPanelAccessCode);
  EXPECT_EQ(page->edtPanelAccessCode->text(), QStringLiteral("8152"));
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown()[0].text, str::AccessAccessCodeDigits);
  EXPECT_EQ(boxes.shown()[0].caption, str::AccessAccessCodeDigitsCaption);

  // Callback-bypass code: empty stays, two digits go back without a message.
  boxes.clear();
  page->edtPanelCodeEnter(page->edtCallbackBypassCode);
  page->edtCallbackBypassCode->setText(QStringLiteral("12"));
  page->edtPanelCodeExit(page->edtCallbackBypassCode);
  EXPECT_TRUE(page->edtCallbackBypassCode->text().isEmpty());
  EXPECT_EQ(boxes.count(), 0);

  // Four digits are stored in the row at once (the login reads the row).
  page->edtPanelCodeEnter(page->edtPanelCode);
  page->edtPanelCode->setText(QStringLiteral("ABCD"));
  page->edtPanelCodeExit(page->edtPanelCode);
  EXPECT_EQ(access::loadCurrent()->panelCode, QStringLiteral("ABCD"));
}

TEST_F(AccessPageTest, LoweringTheRingsToZeroAsks) {
  page->spnRingsNumberEnter();
  page->spnRingsNumber->setValue(0);
  boxes.answer(mb::IdNo);
  page->spnRingsNumberExit();
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown()[0].caption, str::AccessRingsZeroCaption);
  EXPECT_EQ(boxes.shown()[0].flags, unsigned(mb::WarningYesNo));
  EXPECT_EQ(page->spnRingsNumber->value(), 8);
  EXPECT_EQ(access::loadCurrent()->rings, 8);

  page->spnRingsNumberEnter();
  page->spnRingsNumber->setValue(0);
  boxes.answer(mb::IdYes);
  page->spnRingsNumberExit();
  EXPECT_EQ(access::loadCurrent()->rings, 0);
  // Already 0 on entry: no question.
  page->spnRingsNumberEnter();
  page->spnRingsNumberExit();
  EXPECT_EQ(boxes.count(), 2);
  // Any other number reaches the row without leaving the edit.
  page->spnRingsNumber->setValue(5);
  EXPECT_EQ(access::loadCurrent()->rings, 5);
}

TEST_F(AccessPageTest, RingsAboveTheRangeShowAs99AndCannotBeTyped) {
  page->setLink(&link);
  QByteArray panel = sim.page(page::Access);
  panel[10] = char(184);
  sim.setPage(page::Access, panel);
  ASSERT_EQ(page->getClicked(), TransferResult::Completed);
  EXPECT_EQ(page->spnRingsNumber->value(), 99);
  EXPECT_EQ(page->spnRingsNumber->maximum(), 99);
  EXPECT_EQ(access::loadCurrent()->rings, 99);

  // A row written outside the page.
  access::AccessValues stored = *access::loadCurrent();
  stored.rings = 184;
  ASSERT_TRUE(access::storeCurrent(stored));
  page->loadRow();
  EXPECT_EQ(page->spnRingsNumber->value(), 99);
  EXPECT_EQ(page->spnRingsNumber->maximum(), 99);

  page->spnRingsNumber->setFocus();
  page->spnRingsNumber->selectAll();
  QTest::keyClicks(page->spnRingsNumber, QStringLiteral("150"));
  QTest::keyClick(page->spnRingsNumber, Qt::Key_Return);
  EXPECT_EQ(page->spnRingsNumber->value(), 15);
  EXPECT_EQ(access::loadCurrent()->rings, 15);
}

TEST_F(AccessPageTest, ServicePageDefaultCodeFollowsTheTechnicianRow) {
  const QString stored = dm.customerRows(QStringLiteral("Technician")).first().value(QStringLiteral("DEFAULT_CODE")).toString();
  EXPECT_EQ(talvo->defaultCode(), stored);
  talvo->setDefaultCode(QStringLiteral("12"));
  EXPECT_EQ(dm.customerRows(QStringLiteral("Technician")).first().value(QStringLiteral("DEFAULT_CODE")).toString(),
            QStringLiteral("12"));
  EXPECT_TRUE(dm.ostrale().inTransaction());
}

namespace {

// A page chooses who may use it as it registers: a placement that names no
// right does not compile, so no page joins every operator's Get all by
// leaving its right out.
template <class Placement>
concept PlacedWithoutARight = requires { Placement{.frame = QString(), .tab = QString()}; };
template <class Placement>
concept PlacedWithARight = requires {
  Placement{.frame = {}, .tab = {}, .navItem = {}, .navCaption = {}, .navGroup = {}, .right = Right::Zones};
  Placement{.frame = {}, .tab = {}, .navItem = {}, .navCaption = {}, .navGroup = {}, .right = PageRight::everyOperator()};
};
static_assert(PlacedWithARight<PagePlacement> && !PlacedWithoutARight<PagePlacement>);
static_assert(!std::is_default_constructible_v<PagePlacement>);

// A page with one step in Get all and Send all, which notes each call.
class StepPage : public PageFrame {
 public:
  StepPage(const char* frame, PageRight right, int percent, QStringList& moved)
      : m_right(right), m_percent(percent), m_moved(moved) {
    setObjectName(QString::fromLatin1(frame));
  }
  PagePlacement placement() const override {
    return {.frame = objectName(),
            .tab = objectName(),
            .navItem = {},
            .navCaption = {},
            .navGroup = {},
            .right = m_right,
            .wholePanel = {{m_percent, m_percent}}};
  }
  QList<TransferScope> wholePanelCalls(TransferDirection) const override { return {TransferScope{}}; }
  TransferDone transfer(TransferDirection, const TransferScope&) override {
    m_moved << objectName();
    return {.moved = true};
  }

 private:
  PageRight m_right;
  int m_percent;
  QStringList& m_moved;
};

class StepPages : public PageDirectory {
 public:
  explicit StepPages(QList<PageFrame*> pages) : m_pages(std::move(pages)) {
    for (PageFrame* p : m_pages) p->setDirectory(this);
  }
  PageFrame* page(const QString& frame) const override {
    for (PageFrame* p : m_pages)
      if (p->objectName() == frame) return p;
    return nullptr;
  }
  QList<PageFrame*> pages() const override { return m_pages; }
  bool navigationShown(const QString&) const override { return true; }
  bool navigationGroupShown(const QString&) const override { return true; }
  bool pageShown(const QString&) const override { return false; }

 private:
  QList<PageFrame*> m_pages;
};

}  // namespace

// Get all and Send all move a page registered with a right only for the
// operators whose row holds it (the administrator always), and a page
// registered for every operator for each of them.
TEST(WholePanelRights, APageMovesForTheOperatorsItsRightNames) {
  struct Case {
    const char* name;
    bool administrator;
    QList<Right> rights;
    QStringList moved;
  };
  const Case cases[] = {
      {"access settings only", false, {Right::Download}, {"frmEveryone", "frmAccess"}},
      {"zones only", false, {Right::Zones}, {"frmZones", "frmEveryone"}},
      {"no right", false, {}, {"frmEveryone"}},
      {"the administrator", true, {}, {"frmZones", "frmEveryone", "frmAccess"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList moved;
    StepPage zones("frmZones", Right::Zones, 21, moved);
    StepPage everyone("frmEveryone", PageRight::everyOperator(), 50, moved);
    StepPage host("frmAccess", Right::Download, 90, moved);
    StepPages directory({&host, &zones, &everyone});
    OperatorRights rights;
    rights.setOperator(c.administrator ? 1 : 2, QStringLiteral("operator"), c.administrator);
    for (Right r : c.rights) rights.set(r, true);
    shell().rights = rights;
    QProgressBar bar;
    WholePanelRun run(host, bar);
    for (const bool get : {true, false}) {
      moved.clear();
      run.run(get, false);
      EXPECT_EQ(moved, c.moved) << (get ? "Get all" : "Send all");
    }
    shell().rights.clear();
  }
}
