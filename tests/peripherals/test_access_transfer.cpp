// Get and Send of the access settings against the simulated panel.
#include "link/TransferRunner.h"
#include "peripherals/AccessSettings.h"
#include "platform/strings/StringsAccess.h"
#include "platform/strings/StringsLink.h"
#include "support/PageFixture.h"

using namespace orvane;

namespace {

// Runs each test on the shared page fixture, whose simulated panel, link, message boxes and shell
// recorder the tests below inspect.
class AccessTransferTest : public test::PageTest {
 protected:
  // Counts simulator log entries that start with "WritePage 8", that is, how many times the access
  // page was written. A refused Send must leave this at 0.
  int writesOfPage8() const {
    int n = 0;
    for (const auto& e : sim.log()) n += e.text.startsWith(QLatin1String("WritePage 8")) ? 1 : 0;
    return n;
  }
};

}  // namespace

// A newly created customer's stored row already holds the factory values: panel code 4730, access
// code 8152, no callback code and 8 rings.
TEST_F(AccessTransferTest, NewCustomerRowMatchesTheFactoryPanel) {
  const auto row = access::loadCurrent();
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->panelCode, QStringLiteral("4730"));
  EXPECT_EQ(row->accessCode, QStringLiteral("8152"));
  EXPECT_TRUE(row->callbackCode.isEmpty());
  EXPECT_EQ(row->rings, 8);
}

TEST_F(AccessTransferTest, GetStoresThePanelPageInTheRow) {
  sim.setPanelCode(0x12AB);
  sim.setAccessCode(0x0001);
  sim.setCallbackCode(0xFFFF);
  EXPECT_EQ(access::getFromPanel(link, nullptr), TransferResult::Completed);
  const auto row = access::loadCurrent();
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->panelCode, QStringLiteral("12AB"));
  EXPECT_EQ(row->accessCode, QStringLiteral("0001"));
  EXPECT_EQ(row->callbackCode, QStringLiteral("FFFF"));
  // Get leaves the stored row inside an open transaction rather than committing it, and it raises
  // no message box.
  EXPECT_TRUE(dm.ostrale().inTransaction()) << "a Get never saves";
  EXPECT_EQ(boxes.count(), 0);
}

// Every reply is cut by two bytes, so the 11-byte page never decodes. Get fails after its retries,
// the stored access code stays 8152 instead of 9999, and one communication error box is shown.
TEST_F(AccessTransferTest, ShortReplyIsRetriedAndNeverDecoded) {
  sim::Faults f;
  f.shortAll = true;
  f.shortBy = 2;
  sim.setFaults(f);
  sim.setAccessCode(0x9999);
  EXPECT_EQ(access::getFromPanel(link, nullptr), TransferResult::Failed);
  EXPECT_EQ(access::loadCurrent()->accessCode, QStringLiteral("8152"));
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown()[0].text, str::CommErrors);
}

TEST_F(AccessTransferTest, SendWritesTheRowAsStoredByThePendingEdit) {
  access::AccessValues shown{QStringLiteral("4730"), QStringLiteral("ABCD"), QString(), true, 3};
  // The third argument stores the values the page shows before Send reads the row back. The page
  // written therefore holds ABCD, bypass 01 and 3 rings.
  EXPECT_EQ(access::sendToPanel(link, nullptr, [&] { access::storeCurrent(shown); }), TransferResult::Completed);
  EXPECT_EQ(sim.page(page::Access).toHex(' '), QByteArray("47 30 00 ab cd 00 ff ff ff 01 03"));
  EXPECT_EQ(sim.accessCode(), 0xABCD);
}

TEST_F(AccessTransferTest, RingsAboveTheSpinsRangeAreStoredAndSentAs99) {
  QByteArray page = sim.page(page::Access);
  // Byte 10 is the rings byte, and 184 is above the 99 the page accepts.
  page[10] = char(184);
  sim.setPage(page::Access, page);
  ASSERT_EQ(access::getFromPanel(link, nullptr), TransferResult::Completed);
  EXPECT_EQ(access::loadCurrent()->rings, 99);

  // A row that holds more (written outside the page) is stored as shown
  // before it goes out.
  access::AccessValues stored = *access::loadCurrent();
  // The rings are written straight into the row, past the page's limit.
  stored.rings = 184;
  ASSERT_TRUE(access::storeCurrent(stored));
  ASSERT_EQ(access::sendToPanel(link, nullptr), TransferResult::Completed);
  // Send writes 99 into the rings byte and also stores the clamped value back into the row, with
  // no box shown.
  EXPECT_EQ(quint8(sim.page(page::Access).at(10)), 99);
  EXPECT_EQ(access::loadCurrent()->rings, 99);
  EXPECT_EQ(boxes.count(), 0);
}

// A three-digit access code fails encoding, so no page 8 write happens. The run still shows the
// encoder's access code text under the access error caption and drives progress through 100 and
// back to 0. The lock record holds only true entries, and the link is neither aborted nor left
// busy, so a surrounding whole-panel transfer goes on.
TEST_F(AccessTransferTest, RefusedCodesSendNothingButTheRunStillEnds) {
  access::AccessValues stored{QStringLiteral("4730"), QStringLiteral("815"), QString(), false, 8};
  ASSERT_TRUE(access::storeCurrent(stored));
  EXPECT_EQ(access::sendToPanel(link, nullptr), TransferResult::Failed);
  EXPECT_EQ(writesOfPage8(), 0);
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown()[0].text, str::AccessEncodeAccessCode);
  EXPECT_EQ(boxes.shown()[0].caption, str::AccessErrorCaption);
  ASSERT_FALSE(shellRec.progress.isEmpty());
  EXPECT_EQ(shellRec.progress.last(), 0);
  EXPECT_TRUE(shellRec.progress.contains(100));
  ASSERT_FALSE(shellRec.locks.isEmpty());
  EXPECT_TRUE(shellRec.locks.last()) << "unlocked again while connected";
  EXPECT_FALSE(shellRec.locks.contains(false)) << "refused before anything was locked";
  EXPECT_FALSE(link.aborted()) << "a whole-panel transfer goes on";
  EXPECT_FALSE(link.busy());
}

// A busy link returns Busy before any frame, progress report or lock change.
TEST_F(AccessTransferTest, BusyLinkDoesNothingAtAll) {
  link.holdBusy();
  EXPECT_EQ(access::getFromPanel(link, nullptr), TransferResult::Busy);
  EXPECT_TRUE(sim.log().isEmpty());
  EXPECT_TRUE(shellRec.progress.isEmpty());
  EXPECT_TRUE(shellRec.locks.isEmpty());
}

// The responder switches the current customer on the first frame. Get must still store 4321 into
// the customer that was current when it began and leave the other customer at the factory 8152.
TEST_F(AccessTransferTest, GetStoresIntoTheCustomerItStartedWith) {
  const CustomerResult other = InsertNewCustomer(dm.ostrale(), QStringLiteral("2/1/2026"));
  ASSERT_TRUE(other.ok);
  ASSERT_TRUE(dm.moveToCustomer(customerId));
  sim.setAccessCode(0x4321);
  bool moved = false;
  medium.setResponder([&](const QByteArray& frame) {
    if (!moved) {  // the operator clicks another customer while the panel answers
      moved = true;
      dm.moveToCustomer(other.custId);
    }
    return simAnswer(frame);
  });
  ASSERT_EQ(access::getFromPanel(link, nullptr), TransferResult::Completed);
  EXPECT_TRUE(moved);
  EXPECT_EQ(access::load(customerId)->accessCode, QStringLiteral("4321"));
  EXPECT_EQ(access::load(other.custId)->accessCode, QStringLiteral("8152"));
}
