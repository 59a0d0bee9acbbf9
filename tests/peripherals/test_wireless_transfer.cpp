// Wireless Get, Send, deletion and restore against the simulated panel.
#include "support/PageFixture.h"

#include "link/FrameCodec.h"
#include "domain/PeripheralNames.h"
#include "peripherals/WirelessTransfer.h"
#include "platform/strings/StringsPeripherals.h"

using namespace orvane;
using namespace orvane::test;
using namespace orvane::wireless;

namespace {

// Fixture on top of PageTest: each test drives a WirelessPage over the fixture's link and
// simulated panel, then reads the slot and receiver rows stored for customerId to see what a
// transfer left behind.
class WirelessTransferTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    // The page is attached only after the base set-up has run, so every Get, Send, deletion and
    // restore goes through the fixture's link, whose requests are logged and whose failures the
    // tests inject.
    page.setLink(&link);
  }
  // The loader's result is dereferenced without a check, so the rows for customerId must exist;
  // the tests that read slots never remove them first.
  WirelessSlots slotRows() const { return *WirelessPage::loadSlots(customerId); }
  WirelessReceiver receiver() const { return *WirelessPage::loadReceiver(customerId); }
  // Only the copy gets the marks; storing the before/after pair writes the change, and the ASSERT
  // ends the test if the store is refused. Positions index the slot list directly, so each must be
  // below its size.
  void markForDeletion(const QList<int>& positions) {
    WirelessSlots before = slotRows(), after = before;
    for (int p : positions) after[p].deleteMark = true;
    ASSERT_TRUE(page.storeSlots(customerId, before, after));
  }
  WirelessPage page;
};

// Expected texts come from the same name list the page uses; at() requires a code that is inside
// that list.
QString kindText(int code) { return DeviceKindNames().at(code); }

// The sixteen frames of a Get and of a Send: address and length, in order.
const QList<std::pair<int, int>> kFrames{
    {0x3400, 49}, {0x3600, 48}, {0x3D00, 48}, {0x3D30, 48}, {0x4D00, 48}, {0x4F00, 48}, {0x4F30, 48}, {0x4F60, 48},
    {0x4F90, 48}, {0x4FC0, 48}, {0x4FF0, 48}, {0x3800, 4},  {0x38FF, 1},  {0x4E00, 48}, {0x5B00, 48}, {0x5400, 48}};

// The requests from `from` on are the sixteen frames, of the given command.
void expectSixteenFrames(const QList<Request>& reqs, int from, quint8 command) {
  // Checked first because the ASSERT returns from this helper before the loop can index past the
  // end; for example, 17 requests with from = 1 leave exactly 16 to compare.
  ASSERT_EQ(reqs.size() - from, kFrames.size());
  for (int i = 0; i < kFrames.size(); ++i) {
    // The streamed index names the frame that failed.
    EXPECT_EQ(reqs[from + i].command, command) << i;
    EXPECT_EQ(reqs[from + i].address, kFrames[i].first) << i;
    EXPECT_EQ(reqs[from + i].length, kFrames[i].second) << i;
  }
}

}  // namespace

TEST_F(WirelessTransferTest, GetReadsSixteenBlocksAndDecodesThem) {
  sim::loadPeripheralDemo(sim);
  ASSERT_EQ(page.get(Origin::WholePanel), TransferResult::Completed);

  // Get sends nothing before its reads, so the frames start at request 0.
  expectSixteenFrames(requests(), 0, cmd::ReadMemory);
  // The trailing 0 follows the final 100, so the bar is reset after a completed Get.
  EXPECT_EQ(shellRec.progress,
            (QList<int>{8, 16, 24, 32, 40, 48, 51, 54, 57, 60, 63, 70, 70, 78, 80, 90, 100, 0}));
  EXPECT_TRUE(shellRec.statusTexts.contains(str::WirelessGetting));
  // A completed Get shows no message box.
  EXPECT_TRUE(boxes.shown().isEmpty());

  const WirelessSlots s = slotRows();
  const WirelessReceiver r = receiver();
  EXPECT_EQ(s[0].type, kindText(1));
  EXPECT_EQ(s[0].panicButtonType, RemotePanicModeNames().at(3));
  EXPECT_EQ(s[0].remotePanicPgm, 5);
  EXPECT_EQ(s[3].type, kindText(10));
  EXPECT_EQ(s[3].ioType[0], IOTypeNames().at(1));
  EXPECT_EQ(s[3].ioZone[0], 21);
  EXPECT_EQ(s[3].ioType[1], IOTypeNames().at(2));
  EXPECT_EQ(s[3].ioZone[1], 18);
  EXPECT_TRUE(s[8].onOff);
  EXPECT_FALSE(s[9].tamper);
  EXPECT_EQ(s[13].type, kindText(2));  // kind 14 has no name: the row keeps its type
  EXPECT_EQ(s[32].type, kindText(11));
  EXPECT_EQ(quint32(r.registered0), 0x000023FFu);
  EXPECT_EQ(r.registered1, 0x8001);
  EXPECT_EQ(r.jammingOptions, JammingOptionNames().at(2));
  EXPECT_EQ(r.jammingInterval, 10);
  EXPECT_EQ(r.lossOptions, LossOptionNames().at(1));
  EXPECT_EQ(r.lossInterval, 6);
  EXPECT_EQ(r.lowBatteryOptions, LowBatteryOptionNames().at(0));
  EXPECT_TRUE(r.tamper);
}

// A failure part-way through must leave both stored tables as they were, so decoding and storing
// happen only once all sixteen frames have been read.
TEST_F(WirelessTransferTest, GetFailingAtTheTenthRequestChangesNothing) {
  sim::loadPeripheralDemo(sim);
  const WirelessSlots slotsBefore = slotRows();
  const WirelessReceiver receiverBefore = receiver();
  failFromFrame(10);
  EXPECT_EQ(page.get(Origin::WholePanel), TransferResult::Failed);
  EXPECT_EQ(slotRows(), slotsBefore);
  EXPECT_EQ(receiver(), receiverBefore);
  // No Get has completed in this test, so the stored mask is still 0 even though the demo panel
  // holds registrations.
  EXPECT_EQ(receiver().registered0, 0);
  // Even a failed Get ends the bar with 100 and then 0.
  EXPECT_EQ(shellRec.progress.mid(shellRec.progress.size() - 2), (QList<int>{100, 0}));
  // The link is released after the failure.
  EXPECT_FALSE(link.busy());
}

TEST_F(WirelessTransferTest, SendWritesSixteenFramesFromTheRows) {
  sim::loadPeripheralDemo(sim);
  ASSERT_EQ(page.get(Origin::WholePanel), TransferResult::Completed);
  // 0x2800 bytes from 0x3400 reach 0x5BFF, which covers every frame up to 0x5B00 + 48, so this
  // image holds what the panel gave for all sixteen frames.
  QByteArray image = sim.memory(0x3400, 0x2800);
  image[14] = char(DeviceKindNames().indexOf(slotRows()[13].type));  // kind 14 has no name: the row's kind goes
  // Filling the panel with 0xAA makes any byte the Send fails to write show up as 0xAA in the
  // comparison.
  sim.setMemory(0x3400, QByteArray(0x2800, char(0xAA)));
  // Both logs are cleared so that the Send's writes start at request 0 and the progress list holds
  // only the Send's steps.
  medium.clearLog();
  shellRec.progress.clear();

  ASSERT_EQ(page.send(Origin::WholePanel), TransferResult::Completed);
  EXPECT_EQ(shellRec.progress,
            (QList<int>{8, 16, 24, 32, 40, 40, 43, 46, 49, 52, 55, 70, 70, 78, 80, 90, 100, 0}));
  // The loop after this merges adjacent frames: 0x3D00 for 96 bytes spans 0x3D00 and 0x3D30, and
  // 0x4F00 for 288 bytes spans the six 48-byte frames through 0x4FF0. Each address minus 0x3400
  // indexes the image, for example 0x3800 is at offset 0x400.
  expectSixteenFrames(requests(), 0, cmd::WriteMemory);
  // Every other block comes back as the panel gave it.
  for (const auto& [address, length] : QList<std::pair<int, int>>{{0x3400, 49}, {0x3600, 48}, {0x3D00, 96},
                                                                   {0x4D00, 48}, {0x4F00, 288}, {0x3800, 4},
                                                                   {0x38FF, 1}, {0x4E00, 48}, {0x5B00, 48},
                                                                   {0x5400, 48}})
    EXPECT_EQ(sim.memory(address, length).toHex(), image.mid(address - 0x3400, length).toHex()) << address;
}

// No Get runs first, so the rows written are the stored defaults. failFromFrame counts from one
// here: the first five frames, through 0x4D00, land and the sixth, 0x4F00, is the first one
// refused.
TEST_F(WirelessTransferTest, SendStopsAtTheFirstFailedFrame) {
  sim.setMemory(0x3400, QByteArray(0x2800, char(0xAA)));
  failFromFrame(6);
  EXPECT_EQ(page.send(Origin::WholePanel), TransferResult::Failed);
  // Device, zone, I/O and loss blocks written; nothing of the sound block on.
  // Receiver tamper off (bit 7), then 48 zero bytes: the masks are empty.
  EXPECT_EQ(sim.memory(0x3400, 49), QByteArray(1, char(0x80)) + QByteArray(48, '\0'));
  EXPECT_EQ(sim.memory(0x3600, 48), QByteArray(48, '\x01'));
  EXPECT_EQ(sim.memory(0x3D00, 96), QByteArray(96, '\0'));
  EXPECT_EQ(sim.memory(0x4D00, 48), QByteArray(48, '\x06'));
  // This frame and every later one still hold 0xAA, so the Send stops at the failure instead of
  // skipping the failed frame.
  EXPECT_EQ(sim.memory(0x4F00, 48), QByteArray(48, char(0xAA)));
  EXPECT_EQ(sim.memory(0x3800, 4), QByteArray(4, char(0xAA)));
  // The last frame is also untouched, which shows that nothing after the failure was sent.
  EXPECT_EQ(sim.memory(0x5400, 48), QByteArray(48, char(0xAA)));
}

TEST_F(WirelessTransferTest, CodesWithoutANameKeepTheRowsTextsAndAreSentAsTheRowsSay) {
  sim::loadPeripheralDemo(sim);
  sim.setMemory(0x3400 + 14, QByteArray(1, char(0x2E)));  // kind 14, mode 2
  // Offset 6 * 13 = 78 puts these six bytes in slot 13's six-byte entry of the 0x4F00 block, which
  // lies inside the second 48-byte frame.
  sim.setMemory(0x4F00 + 6 * 13, QByteArray::fromHex("000701090203"));
  sim.setMemory(0x3800, QByteArray::fromHex("07050904"));
  // These values are taken before the Get, so they are the stored rows the unnamed codes must
  // leave alone.
  const WirelessSlot before = slotRows()[13];
  const WirelessReceiver receiverBefore = receiver();
  ASSERT_EQ(page.get(Origin::WholePanel), TransferResult::Completed);
  const WirelessSlot after = slotRows()[13];
  EXPECT_EQ(after.type, before.type);
  EXPECT_EQ(after.panicButtonType, before.panicButtonType);
  EXPECT_EQ(after.soundType[0], before.soundType[0]);
  EXPECT_EQ(after.soundType[1], before.soundType[1]);
  // The third code has a name, so it is overwritten; only the unnamed ones keep the row's text.
  EXPECT_EQ(after.soundType[2], SoundNames().at(1));
  EXPECT_EQ(receiver().jammingOptions, receiverBefore.jammingOptions);
  EXPECT_EQ(receiver().lossOptions, receiverBefore.lossOptions);
  // With the panel zeroed, the bytes checked below can only come from the Send.
  sim.setMemory(0x3400, QByteArray(0x2800, '\0'));
  ASSERT_EQ(page.send(Origin::WholePanel), TransferResult::Completed);
  // The Send writes the index of the row's kind name, not the unnamed code the Get read.
  EXPECT_EQ(quint8(sim.memory(0x3400 + 14, 1)[0]), DeviceKindNames().indexOf(before.type));
  EXPECT_EQ(quint8(sim.memory(0x4F00 + 6 * 13, 1)[0]), SoundNames().indexOf(before.soundType[0]));
}

TEST_F(WirelessTransferTest, TheJammingIntervalGoesOutAndIsStoredAsItsControlShowsIt) {
  // A Get keeps what the panel holds, even where the controls cannot show it.
  sim.setMemory(0x3800, QByteArray::fromHex("01320302"));
  ASSERT_EQ(page.get(Origin::WholePanel), TransferResult::Completed);
  // The Get stores the panel's byte 0x32 as 50 unchanged.
  EXPECT_EQ(receiver().jammingInterval, 50);
  EXPECT_EQ(receiver().lossInterval, 2);
  ASSERT_EQ(page.send(Origin::WholePanel), TransferResult::Completed);
  // The loss interval's control is never shown: it goes back as held.
  EXPECT_EQ(sim.memory(0x3800, 4), QByteArray::fromHex("011E0302"));
  EXPECT_EQ(receiver().jammingInterval, 30);
  EXPECT_EQ(receiver().lossInterval, 2);
}

TEST_F(WirelessTransferTest, DeletionSendsTheMaskClearsTheMarksAndReadsBack) {
  sim::loadPeripheralDemo(sim);
  ASSERT_EQ(page.get(Origin::WholePanel), TransferResult::Completed);
  // Slots 0, 8 and 47 are marked; slots 1 and 32 stay unmarked so they can be checked against them
  // below.
  markForDeletion({0, 8, 47});
  medium.clearLog();
  shellRec.locks.clear();
  shellRec.progress.clear();
  // This answers Yes to the deletion question that goes through the box.
  boxes.answer(mb::IdYes);
  int questions = 0;
  // The counter starts at 0, so the pre-increment makes the lambda return true on every call while
  // it counts the calls.
  page.confirmFullTransfer = [&](ConfirmRecord&) { return ++questions > 0; };

  ASSERT_EQ(page.deleteMarked(), TransferResult::Completed);
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown()[0].text, str::WirelessDeleteQuestion);
  EXPECT_EQ(questions, 1);  // the re-read asks its own question
  const QList<Request> reqs = requests();
  // 17 requests: the deletion command followed by the sixteen reads of the re-read.
  ASSERT_EQ(reqs.size(), 17);
  EXPECT_EQ(reqs[0].body.toHex(), QByteArray("6900800000000101"));
  expectSixteenFrames(reqs, 1, cmd::ReadMemory);
  // One transfer: one lock, one unlock, one final step.
  EXPECT_EQ(shellRec.locks.size(), 2);
  EXPECT_EQ(shellRec.progress.count(100), 1);
  // The marks are cleared once the command succeeds.
  for (const WirelessSlot& s : slotRows()) EXPECT_FALSE(s.deleteMark);
  const WirelessReceiver r = receiver();
  // The registrations of the deleted slots are gone from the row, which only the re-read can
  // update.
  EXPECT_FALSE(isRegistered(r, 0));
  EXPECT_FALSE(isRegistered(r, 8));
  EXPECT_FALSE(isRegistered(r, 47));
  EXPECT_TRUE(isRegistered(r, 1));
  EXPECT_TRUE(isRegistered(r, 32));
}

TEST_F(WirelessTransferTest, DeletionRefusalsAndFailures) {
  // Nothing marked: the error box, nothing sent.
  boxes.answer(mb::IdYes);
  // Nothing is marked, so the command fails before it sends anything.
  EXPECT_EQ(page.deleteMarked(), TransferResult::Failed);
  ASSERT_EQ(boxes.count(), 2);
  EXPECT_EQ(boxes.shown()[1].text, str::WirelessNothingMarked);
  EXPECT_TRUE(medium.frames().isEmpty());

  // No to the question: nothing sent, the marks stay.
  markForDeletion({3});
  boxes.answer(mb::IdNo);
  // Answering No fails the command without sending anything.
  EXPECT_EQ(page.deleteMarked(), TransferResult::Failed);
  EXPECT_TRUE(medium.frames().isEmpty());
  EXPECT_TRUE(slotRows()[3].deleteMark);

  // The command fails: the marks stay and nothing is read.
  boxes.answer(mb::IdYes);
  // failAfter(0) makes the deletion command fail; the loop then checks that no read followed it.
  failAfter(0);
  EXPECT_EQ(page.deleteMarked(), TransferResult::Failed);
  EXPECT_TRUE(slotRows()[3].deleteMark);
  for (const Request& r : requests()) EXPECT_EQ(r.command, cmd::DeleteWirelessPeripherals);
}

TEST_F(WirelessTransferTest, NoToTheReReadQuestionClearsTheMarksAndReadsNothing) {
  markForDeletion({5});
  boxes.answer(mb::IdYes);
  page.confirmFullTransfer = [](ConfirmRecord&) { return false; };
  // Refusing the re-read still counts as completed: the deletion went out and the marks are
  // cleared.
  EXPECT_EQ(page.deleteMarked(), TransferResult::Completed);
  EXPECT_FALSE(slotRows()[5].deleteMark);
  // The only request is the deletion command.
  ASSERT_EQ(requests().size(), 1);
}

TEST_F(WirelessTransferTest, RestoreReadsThePanelDefaultsBack) {
  sim::loadPeripheralDemo(sim);
  ASSERT_EQ(page.get(Origin::WholePanel), TransferResult::Completed);
  // This makes sure the zero checked later comes from the restore's re-read and not from a row
  // that was already empty.
  ASSERT_NE(receiver().registered0, 0);
  medium.clearLog();
  boxes.answer(mb::IdYes);
  ASSERT_EQ(page.restoreDefaults(), TransferResult::Completed);
  const QList<Request> reqs = requests();
  // 17 requests: the restore command followed by the sixteen reads.
  ASSERT_EQ(reqs.size(), 17);
  EXPECT_EQ(reqs[0].body.toHex(), QByteArray("6a"));
  expectSixteenFrames(reqs, 1, cmd::ReadMemory);
  EXPECT_EQ(receiver().registered0, 0);
  EXPECT_EQ(receiver().registered1, 0);
  EXPECT_EQ(receiver().jammingOptions, JammingOptionNames().at(0));
}

TEST_F(WirelessTransferTest, TheQuestionBeforeAFullTransfer) {
  QList<QString> asked;
  bool answer = false;
  bool tick = false;
  // Each call records the question's text, sets the tick box from tick and returns the chosen
  // answer.
  page.confirmFullTransfer = [&](ConfirmRecord& rec) {
    asked << rec.content;
    rec.verified = tick;
    return answer;
  };
  // No: nothing happens.
  EXPECT_EQ(page.get(), TransferResult::Failed);
  EXPECT_TRUE(medium.frames().isEmpty());
  // Ticked and No: this Get is cancelled, the next runs without asking.
  tick = true;
  // A ticked No cancels only this Get; the tick remembers the choice, so the next Get runs without
  // asking, which leaves two entries in asked.
  EXPECT_EQ(page.get(), TransferResult::Failed);
  EXPECT_EQ(page.get(), TransferResult::Completed);
  EXPECT_EQ(asked, (QList<QString>{str::WirelessConfirmGet, str::WirelessConfirmGet}));
  // The Send question is still asked; the whole-panel transfer never asks.
  medium.clearLog();
  EXPECT_EQ(page.send(), TransferResult::Failed);
  EXPECT_EQ(asked.last(), str::WirelessConfirmSend);
  EXPECT_TRUE(medium.frames().isEmpty());
  const int before = asked.size();
  // Even with the Send question unticked, a whole-panel Send does not ask it.
  page.FSendConfirm.verified = false;
  EXPECT_EQ(page.send(Origin::WholePanel), TransferResult::Completed);
  EXPECT_EQ(asked.size(), before);
}

TEST_F(WirelessTransferTest, BusyLinkDoesNothing) {
  // While the link is held busy, Get and Send return Busy before they reach the confirmation.
  link.holdBusy();
  int asked = 0;
  page.confirmFullTransfer = [&](ConfirmRecord&) { return ++asked > 0; };
  EXPECT_EQ(page.get(), TransferResult::Busy);
  EXPECT_EQ(page.send(), TransferResult::Busy);
  EXPECT_EQ(asked, 0);
  // The commands ask their question, then leave the marks and the panel alone.
  markForDeletion({3});
  boxes.answer(mb::IdYes);
  // Both commands return Busy and leave the mark and the panel untouched; the full-transfer
  // question is never reached.
  EXPECT_EQ(page.deleteMarked(), TransferResult::Busy);
  EXPECT_EQ(page.restoreDefaults(), TransferResult::Busy);
  EXPECT_TRUE(slotRows()[3].deleteMark);
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(medium.frames().isEmpty());
  // The link is released so that the fixture's later checks see it free.
  link.endBusy();
}

TEST_F(WirelessTransferTest, MissingSlotRowsStopTheTransferWithAMessage) {
  // Deleting every row with a number above 40 leaves fewer slot rows than the transfer needs.
  ASSERT_TRUE(dm.ostrale().exec(QStringLiteral("DELETE FROM \"WirelessPeripherals1\" WHERE \"PERIPHERAL_NUMBER\" > ?"),
                                {40}));
  EXPECT_EQ(page.get(Origin::WholePanel), TransferResult::Failed);
  EXPECT_EQ(page.send(Origin::WholePanel), TransferResult::Failed);
  // Each of the two calls shows one box, and the Get's box carries the read-failed text.
  ASSERT_EQ(boxes.count(), 2);
  EXPECT_EQ(boxes.shown()[0].text, str::WirelessReadFailed);
  EXPECT_TRUE(medium.frames().isEmpty());
  EXPECT_FALSE(link.busy());
}
