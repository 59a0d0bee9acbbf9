#include <QMap>
#include <QTimer>

#include "LinkFixture.h"
#include "link/TransferRunner.h"
#include "platform/strings/StringsLink.h"
#include "support/StandInMedium.h"

using namespace orvane;
using namespace orvane::test;

namespace {
const FrameLines kRead = BuildFrame(QByteArray::fromHex("66150004"));  // 4 bytes at 0x1500
const QByteArray kReadText = JoinLines(kRead);
const QByteArray kGood = frame("01020304");
}  // namespace

TEST_F(LinkTest, GoodReplyFillsDataAndCountsOnePacket) {
  medium.queueReply("noise " + kGood + "\r\n");
  ASSERT_TRUE(link.RequestFrame(10000, 42, false, 1, kRead, "Λήψη...", 4));
  EXPECT_EQ(link.replyBody(), QByteArray::fromHex("01020304"));
  EXPECT_EQ(link.data().size(), 6);
  EXPECT_EQ(link.packetTotal(), 1);
  EXPECT_EQ(link.errorTotal(), 0);
  EXPECT_EQ(medium.frames(), QList<QByteArray>{kReadText});
  EXPECT_TRUE(shellRec.progress.contains(42));
  EXPECT_EQ(shellRec.statusTexts.first(), "Λήψη...");
  EXPECT_EQ(shellRec.statusTexts.last(), str::LinkOk);
}

TEST_F(LinkTest, RetryRuleByMultiPartAndPartNumber) {
  struct Case {
    bool multiPart;
    int partNo;
    QByteArray retrySends;
  };
  const QList<Case> cases = {{true, 2, RepeatFrame}, {true, 1, kReadText}, {false, 2, kReadText}};
  for (const auto& c : cases) {
    medium.clearLog();
    medium.queueReply(frame("01020304").replace("04", "05"));  // check bytes wrong
    medium.queueReply(kGood);
    ASSERT_TRUE(link.RequestFrame(10000, 0, c.multiPart, c.partNo, kRead, {}, 4));
    ASSERT_EQ(medium.frames().size(), 2);
    EXPECT_EQ(medium.frames()[0], kReadText);
    EXPECT_EQ(medium.frames()[1], c.retrySends) << c.multiPart << " " << c.partNo;
  }
  EXPECT_EQ(link.errorTotal(), 3);
  EXPECT_EQ(link.packetTotal(), 3);
}

TEST_F(LinkTest, ShortReplyIsRetriedAndNeverDecoded) {
  medium.queueReply(frame("0102"));  // good check bytes, two bytes short
  medium.queueReply(kGood);
  TransferRunner run(link, nullptr);
  QList<QByteArray> decoded;
  run.add(TransferStep::readMemory(0x1500, 4, 10, "x", [&](const QByteArray& b) {
    decoded << b;
    return true;
  }));
  EXPECT_EQ(run.run(), TransferResult::Completed);
  EXPECT_EQ(medium.frames().size(), 2);
  EXPECT_EQ(decoded, QList<QByteArray>{QByteArray::fromHex("01020304")});
  EXPECT_EQ(link.errorTotal(), 1);
}

TEST_F(LinkTest, LongerReplyIsRetriedAndNeverDecoded) {
  // Good check bytes, one byte too many: the answer to some other request.
  medium.queueReply(frame("0102030405"));
  medium.queueReply(kGood);
  QList<QByteArray> got;
  TransferRunner run(link, nullptr);
  run.add(TransferStep::readMemory(0x1500, 4, 10, "x", [&](const QByteArray& b) {
    got << b;
    return true;
  }));
  EXPECT_EQ(run.run(), TransferResult::Completed);
  EXPECT_EQ(got, QList<QByteArray>{QByteArray::fromHex("01020304")});
  EXPECT_EQ(link.errorTotal(), 1);
}

namespace {
// The resync read of n bytes, and an answer of n bytes to it.
QByteArray resyncText(int n) { return JoinLines(BuildFrame(QByteArray::fromHex("660000") + QByteArray(1, char(n)))); }
QByteArray resyncAnswer(int n) { return FrameText(QByteArray(n, '\x11')); }
// Delivers the reads one after the other, on later turns of the event loop.
void feed(MemoryTransport& medium, QList<QByteArray> reads) {
  if (reads.isEmpty()) return;
  medium.inject(reads.takeFirst());
  QTimer::singleShot(0, &medium, [&medium, reads] { feed(medium, reads); });
}
}  // namespace

TEST_F(LinkTest, AfterAGivenUpAnswerTheNextRequestGetsBackInStepFirst) {
  const FrameLines read2 = BuildFrame(QByteArray::fromHex("66160004"));  // 4 bytes at 0x1600
  const QByteArray read2Text = JoinLines(read2);
  const QByteArray good2 = frame("A1A2A3A4");
  // The first read's second answer is still on its way: it has the length
  // the next read asks for and would pass for its answer.
  const QByteArray stale = kGood;
  struct Case {
    const char* name;
    QMap<QByteArray, QList<QByteArray>> toResync;  // resync text -> what arrives, one read after the other
    QList<int> resyncLengths;                      // the resync reads sent, in order
    bool ok;
  };
  const QList<Case> cases = {
      {"stale answer and resync answer in one read", {{resyncText(29), {stale + resyncAnswer(29)}}}, {29}, true},
      {"stale answer, then the resync answer", {{resyncText(29), {stale, resyncAnswer(29)}}}, {29}, true},
      {"first resync answer late: the second try asks another length",
       {{resyncText(29), {stale}}, {resyncText(30), {resyncAnswer(29), resyncAnswer(30)}}},
       {29, 30},
       true},
      {"no resync answer ever: the usual box, the request never sent",
       {},
       {29, 30, 31, 32, 33, 34, 35, 36, 37, 38},
       false},
  };
  clock->setStep(100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.clear();
    medium.clearLog();
    medium.setResponder({});
    // The first read is answered on its second try only: it succeeds, and
    // the first try's answer may still come.
    medium.queueReply({});
    medium.queueReply(kGood);
    ASSERT_TRUE(link.RequestFrame(10000, 0, false, 1, kRead, {}, 4));
    EXPECT_TRUE(link.outOfStep());

    medium.setResponder([&](const QByteArray& sent) -> QByteArray {
      if (sent == read2Text) return good2;
      feed(medium, c.toResync.value(sent));
      return QByteArray();
    });
    const bool ok = link.RequestFrame(10000, 0, false, 1, read2, {}, 4);
    EXPECT_EQ(ok, c.ok);
    QList<QByteArray> expected = {kReadText, kReadText};
    for (int n : c.resyncLengths) expected << resyncText(n);
    if (c.ok) {
      expected << read2Text;
      EXPECT_EQ(link.replyBody(), QByteArray::fromHex("A1A2A3A4"));
      EXPECT_FALSE(link.outOfStep());
      EXPECT_EQ(boxes.count(), 0);
    } else {
      ASSERT_EQ(boxes.count(), 1);
      EXPECT_EQ(boxes.shown()[0].text, str::CommErrors);
      EXPECT_TRUE(link.outOfStep());  // (the last case: the link stays so)
    }
    EXPECT_EQ(medium.frames(), expected);
  }
}

TEST_F(LinkTest, TheResyncNeverTakesAnEchoOrAFrameBeforeItsOwnEcho) {
  // A line that echoes every request. A write of 25 bytes (29 body bytes,
  // the length of the first resync read) whose first try went unanswered:
  // its echo may still come late and would pass for the resync's answer.
  const FrameLines write = BuildFrame(QByteArray::fromHex("67200019") + QByteArray(25, '\x33'));
  const QByteArray writeText = JoinLines(write);
  const FrameLines read2 = BuildFrame(QByteArray::fromHex("66160004"));
  const QByteArray read2Text = JoinLines(read2);
  struct Case {
    const char* name;
    QMap<QByteArray, QList<QByteArray>> toResync;  // resync text -> what arrives, one read after the other
    QList<int> resyncLengths;
  };
  const QList<Case> cases = {
      {"the write's late echo alone: the next resync read",
       {{resyncText(29), {writeText}}, {resyncText(30), {resyncText(30), resyncAnswer(30)}}},
       {29, 30}},
      {"the write's late echo, then the read's own echo and answer",
       {{resyncText(29), {writeText, resyncText(29), resyncAnswer(29)}}},
       {29}},
      {"a frame of the length before the read's own echo answers something older",
       {{resyncText(29), {resyncAnswer(29), resyncText(29)}}, {resyncText(30), {resyncText(30), resyncAnswer(30)}}},
       {29, 30}},
  };
  clock->setStep(100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    medium.clearLog();
    medium.setResponder({});
    medium.queueReply({});
    medium.queueReply(writeText + AckFrame);
    ASSERT_TRUE(link.SendFrame(10000, 0, write, {}));
    ASSERT_TRUE(link.outOfStep());

    medium.setResponder([&](const QByteArray& sent) -> QByteArray {
      if (sent == read2Text) return read2Text + frame("A1A2A3A4");
      feed(medium, c.toResync.value(sent));
      return QByteArray();
    });
    ASSERT_TRUE(link.RequestFrame(10000, 0, false, 1, read2, {}, 4));
    EXPECT_EQ(link.replyBody(), QByteArray::fromHex("A1A2A3A4"));
    QList<QByteArray> expected = {writeText, writeText};
    for (int n : c.resyncLengths) expected << resyncText(n);
    expected << read2Text;
    EXPECT_EQ(medium.frames(), expected);
    EXPECT_FALSE(link.outOfStep());
  }
  EXPECT_EQ(boxes.count(), 0);
}

TEST_F(LinkTest, TheResyncReadAvoidsTheLengthsStillDueAndEndsQuietlyOnAbort) {
  // A 29-byte read given up by an abort: the resync asks for 30 bytes.
  const FrameLines read29 = BuildFrame(QByteArray::fromHex("6615001D"));
  medium.setResponder([this](const QByteArray&) {
    QTimer::singleShot(0, &link, [this] { link.Abort(); });
    return QByteArray();
  });
  EXPECT_FALSE(link.RequestFrame(10000, 0, false, 1, read29, {}, 29));
  EXPECT_TRUE(link.outOfStep());
  link.clearAbort();
  medium.clearLog();
  // Aborted again, now during the resync wait: no box, nothing else sent.
  EXPECT_FALSE(link.RequestFrame(10000, 0, false, 1, kRead, {}, 4));
  EXPECT_EQ(medium.frames(), QList<QByteArray>{resyncText(30)});
  EXPECT_EQ(boxes.count(), 0);
  EXPECT_EQ(shellRec.statusTexts.last(), str::UserAbort);
  EXPECT_TRUE(link.outOfStep());
}

TEST_F(LinkTest, EchoIsSkippedAndTheReplyBehindItIsKept) {
  // The echo and the reply in one read, then an echo alone before the reply.
  medium.queueReply(kReadText + kGood);
  ASSERT_TRUE(link.RequestFrame(10000, 0, false, 1, kRead, {}, 4));
  EXPECT_EQ(link.errorTotal(), 0);

  medium.setResponder([this](const QByteArray& sent) {
    QTimer::singleShot(0, &medium, [this] { medium.inject(kGood); });
    return sent;  // echo first
  });
  ASSERT_TRUE(link.RequestFrame(10000, 0, false, 1, kRead, {}, 4));
  EXPECT_EQ(medium.frames().size(), 2);  // no resend
  EXPECT_EQ(link.errorTotal(), 0);
}

TEST_F(LinkTest, OneReplyIsBoundedAsAWholeWhateverItsLines) {
  // Short lines before the answer, each its own read: as long as the whole
  // fits the bound the answer is taken; one byte more and the connection
  // ends as when the line is lost, quietly, and no more is kept.
  const QByteArray line = QByteArray(99, '0') + '\n';
  const qsizetype room = MaxReplyBytes - kGood.size();
  const struct {
    const char* name;
    qsizetype noise;
    bool ok;
  } cases[] = {{"the answer fills the bound", room, true}, {"one byte more", room + 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    medium.open();
    test::StandInMedium::markConnected(link, true);
    link.clearAbort();
    shellRec.statusTexts.clear();
    QList<QByteArray> reads;
    for (qsizetype n = 0; n < c.noise; n += line.size()) reads << line.left(c.noise - n);
    reads << kGood;
    medium.setResponder([&](const QByteArray&) {
      for (const QByteArray& read : reads) medium.inject(read);
      return QByteArray();
    });
    EXPECT_EQ(link.RequestFrame(10000, 0, false, 1, kRead, {}, 4), c.ok);
    EXPECT_LE(link.reply().size(), MaxReplyBytes);
    EXPECT_EQ(medium.isOpen(), c.ok);
    EXPECT_EQ(link.connected(), c.ok);
    EXPECT_EQ(shellRec.statusTexts.contains(str::PanelDisconnected), !c.ok);
  }
  EXPECT_EQ(boxes.count(), 0);
}

TEST_F(LinkTest, TenSilentTriesGiveOneBoxWithThePollHeld) {
  ASSERT_FALSE(link.RequestFrame(10000, 0, false, 1, kRead, {}, 4));
  EXPECT_EQ(medium.frames().size(), 10);
  EXPECT_EQ(link.errorTotal(), 9);
  EXPECT_EQ(link.packetTotal(), 0);
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown()[0].text, str::CommErrors);
  EXPECT_EQ(boxes.shown()[0].caption, str::CommErrorsCaption);
  EXPECT_EQ(boxes.shown()[0].flags, unsigned(mb::Error));
  EXPECT_EQ(timerEvents, (QStringList{"stop", "start"}));
  // Ten tries of ten seconds and ten pauses of 300 ms, on the manual clock.
  EXPECT_EQ(clock->nowMs(), 10 * 10000 + 10 * 300);
}

TEST_F(LinkTest, SendFrameNeedsTheAcknowledgeFrame) {
  const FrameLines cmdLines = BuildFrame(QByteArray::fromHex("6800"));
  medium.queueReply(frame("01"));  // a data frame is not an acknowledgement
  medium.queueReply(AckFrame);
  ASSERT_TRUE(link.SendFrame(10000, 5, cmdLines, {}));
  EXPECT_EQ(medium.frames(), (QList<QByteArray>{JoinLines(cmdLines), JoinLines(cmdLines)}));
  EXPECT_EQ(link.errorTotal(), 1);
}

TEST_F(LinkTest, AbortDuringTheWaitEndsQuietly) {
  medium.setResponder([this](const QByteArray&) {
    QTimer::singleShot(0, &link, [this] { link.Abort(); });
    return QByteArray();
  });
  EXPECT_FALSE(link.RequestFrame(10000, 0, false, 1, kRead, {}, 4));
  EXPECT_EQ(medium.frames().size(), 1);
  EXPECT_EQ(link.errorTotal(), 0);
  EXPECT_EQ(boxes.count(), 0);
  EXPECT_EQ(shellRec.statusTexts.last(), str::UserAbort);
}

TEST_F(LinkTest, AbortBetweenTwoFramesIsNotLost) {
  // The Abort click lands after the first block's reply is in; the second
  // block never goes out.
  medium.setResponder([this](const QByteArray&) {
    QTimer::singleShot(0, &link, [this] { link.Abort(); });
    return kGood;
  });
  TransferRunner run(link, nullptr);
  int decoded = 0;
  auto count = [&](const QByteArray&) { return ++decoded > 0; };
  run.add(TransferStep::readMemory(0x1500, 4, 10, "a", count));
  run.add(TransferStep::readMemory(0x1504, 4, 20, "b", count));
  EXPECT_EQ(run.run(), TransferResult::Failed);
  EXPECT_EQ(medium.frames().size(), 1);
  EXPECT_EQ(decoded, 1);
  EXPECT_TRUE(link.aborted());  // left raised for a whole-panel run to see
  EXPECT_EQ(boxes.count(), 0);
  EXPECT_EQ(link.errorTotal(), 0);
}

TEST_F(LinkTest, ClosedPortReturnsFalseWithoutSending) {
  medium.close();
  EXPECT_FALSE(link.RequestFrame(10000, 0, false, 1, kRead, {}, 4));
  EXPECT_FALSE(link.SendFrame(10000, 0, kRead, {}));
  EXPECT_TRUE(medium.frames().isEmpty());
  EXPECT_EQ(boxes.count(), 0);
}

TEST_F(LinkTest, RunnerFollowsThePattern) {
  QObject page;
  test::StandInMedium::markConnected(link, true);
  medium.queueReply(kGood);
  medium.queueReply(AckFrame);
  TransferRunner run(link, &page);
  run.add(TransferStep::readMemory(0x1500, 4, 10, "r", {}));
  run.add(TransferStep::writeMemory(0x1500, QByteArray::fromHex("0A0B"), 50, "w"));
  EXPECT_EQ(run.run(), TransferResult::Completed);
  EXPECT_EQ(medium.frames()[1], frame("671500020A0B"));
  EXPECT_FALSE(link.busy());
  ASSERT_EQ(shellRec.locks.size(), 2);
  EXPECT_EQ(shellRec.locks[0], std::make_tuple(static_cast<QObject*>(&page), false, false));
  EXPECT_EQ(shellRec.locks[1], std::make_tuple(static_cast<QObject*>(&page), true, false));
  EXPECT_EQ(shellRec.progress.mid(shellRec.progress.size() - 2), (QList<int>{100, 0}));
  EXPECT_EQ(timerEvents, QStringList{"restart"});
}

TEST_F(LinkTest, RunnerWhileBusyDoesNothingAtAll) {
  link.holdBusy();
  TransferRunner run(link, nullptr);
  run.add(TransferStep::readMemory(0x1500, 4, 10, "r", {}));
  EXPECT_EQ(run.run(), TransferResult::Busy);
  EXPECT_TRUE(medium.frames().isEmpty());
  EXPECT_TRUE(shellRec.locks.isEmpty());
  EXPECT_TRUE(shellRec.progress.isEmpty());
  EXPECT_TRUE(timerEvents.isEmpty());
  EXPECT_TRUE(link.busy());
}

TEST_F(LinkTest, RunnerAfterFailureKeepsControlsLockedWhenOffline) {
  // The first block fails on a dropped link: no unlock, but busy cleared and poll restarted.
  test::StandInMedium::markConnected(link, false);
  TransferRunner run(link, nullptr);
  int encoderCalls = 0;
  run.add(TransferStep::writeMemory(0x10, [&](QByteArray& d) {
    ++encoderCalls;
    d = "x";
    return false;  // refuses
  }, 10, "w"));
  run.add(TransferStep::readMemory(0x1500, 4, 10, "r", {}));
  EXPECT_EQ(run.run(), TransferResult::Failed);
  EXPECT_EQ(encoderCalls, 1);
  EXPECT_TRUE(medium.frames().isEmpty());
  // Transfer controls stay locked; Connect is usable again.
  ASSERT_EQ(shellRec.locks.size(), 2);
  EXPECT_EQ(shellRec.locks.last(), std::make_tuple(static_cast<QObject*>(nullptr), false, true));
  EXPECT_FALSE(link.busy());
  EXPECT_EQ(timerEvents, QStringList{"restart"});
}

TEST_F(LinkTest, ExceptionInADecoderStaysInsideTheRun) {
  medium.queueReply(kGood);
  TransferRunner run(link, nullptr);
  run.add(TransferStep::readMemory(0x1500, 4, 10, "r", [](const QByteArray&) -> bool {
    throw std::runtime_error("bad");
  }));
  EXPECT_EQ(run.run(), TransferResult::Failed);
  EXPECT_FALSE(link.busy());
}

TEST_F(LinkTest, RequestStartedDuringAWaitSendsNothing) {
  bool nested = true;
  medium.setResponder([this, &nested](const QByteArray&) {
    QTimer::singleShot(0, &link, [this, &nested] {
      nested = link.RequestFrame(10000, 0, false, 1, BuildFrame(QByteArray::fromHex("6B")), {}, 1);
      medium.inject(kGood);
    });
    return QByteArray();
  });
  EXPECT_TRUE(link.RequestFrame(10000, 0, false, 1, kRead, {}, 4));
  EXPECT_FALSE(nested);
  EXPECT_EQ(medium.frames(), QList<QByteArray>{kReadText});
}

TEST_F(LinkTest, ADisconnectDuringThePauseBeforeASendKeepsItsOwnText) {
  for (const Medium m : {Medium::Interface, Medium::Modem}) {
    SCOPED_TRACE(m.key());
    link.setMedium(test::mediumOf(m));
    medium.open();
    medium.clearLog();
    test::StandInMedium::markConnected(link, true);
    link.clearAbort();
    // Pressed while the request waits out its pause, before it goes out.
    QTimer::singleShot(0, &link, [this] { link.DisconnectClick(); });
    EXPECT_FALSE(link.RequestFrame(10000, 0, false, 1, kRead, {}, 4));
    EXPECT_FALSE(medium.frames().contains(kReadText));
    EXPECT_EQ(shellRec.statusTexts.last(), str::PanelDisconnected);
    EXPECT_EQ(boxes.count(), 0);
  }
}

TEST_F(LinkTest, TheResyncKeepsWorkingThroughALongRunOfFailures) {
  // A panel that keeps silent through many requests, then answers again.
  bool answering = false;
  QList<int> resyncLengths;
  medium.setResponder([&](const QByteArray& sent) -> QByteArray {
    QByteArray data;
    if (!ParseReply(data, sent)) return {};
    const QByteArray body = data.left(data.size() - 2);
    if (body.size() == 4 && body.startsWith(QByteArray::fromHex("660000"))) {
      resyncLengths << quint8(body[3]);
      return answering ? resyncAnswer(quint8(body[3])) : QByteArray();
    }
    return answering && sent == kReadText ? kGood : QByteArray();
  });
  const int failed = 12;
  for (int i = 0; i < failed; ++i) EXPECT_FALSE(link.RequestFrame(10000, 0, false, 1, kRead, {}, 4));
  EXPECT_EQ(boxes.count(), failed);
  // Every failed request after the first tried to get back in step, as
  // often as a request is tried.
  ASSERT_EQ(resyncLengths.size(), (failed - 1) * 10);
  // A length serves again only after a whole round of other lengths: an
  // answer of one of the last reads can never be taken for another's.
  for (int i = 0; i < resyncLengths.size(); ++i) {
    EXPECT_NE(resyncLengths[i], 4);
    EXPECT_GE(resyncLengths[i], 11);
    EXPECT_LE(resyncLengths[i], cmd::MaxBlock);
    for (int j = qMax(0, i - 59); j < i; ++j) EXPECT_NE(resyncLengths[i], resyncLengths[j]) << i << " " << j;
  }
  answering = true;
  EXPECT_TRUE(link.RequestFrame(10000, 0, false, 1, kRead, {}, 4));
  EXPECT_EQ(link.replyBody(), QByteArray::fromHex("01020304"));
  EXPECT_FALSE(link.outOfStep());
  EXPECT_EQ(boxes.count(), failed);
}
