// The scans a wait runs over what has arrived: a word or a frame split
// between arrivals is found, and bytes already examined are not looked at
// again (a text planted behind the scan stays unseen).
#include <gtest/gtest.h>

#include "link/FrameCodec.h"
#include "link/ReplyScan.h"

using namespace orvane;

namespace {

const QByteArray kAnswer = FrameText(QByteArray::fromHex("01020304"));

bool isAnswer(const QByteArray& frameText) { return frameText == kAnswer; }

}  // namespace

TEST(ReplyScan, AWordOrAFrameSplitBetweenArrivalsIsFound) {
  const QByteArray wordText = "\r\nNO CARRIER\r\n";
  const QByteArray frameText = "noise (12)" + kAnswer + "\r\n";
  for (const QByteArray& text : {wordText, frameText}) {
    const bool word = text == wordText;
    const qsizetype end = word ? text.indexOf("NO CARRIER") + 10 : text.indexOf(kAnswer) + kAnswer.size();
    for (qsizetype split = 1; split < text.size(); ++split) {
      SCOPED_TRACE(text.left(split).toStdString() + " | " + text.mid(split).toStdString());
      WordScan scan("NO CARRIER");
      FrameScan frames;
      auto found = [&](const QByteArray& arrived) {
        return word ? scan.found(arrived) : frames.found(arrived, isAnswer);
      };
      EXPECT_EQ(found(text.left(split)), split >= end);
      EXPECT_TRUE(found(text));
    }
  }
}

TEST(ReplyScan, BytesAlreadyExaminedAreNotLookedAtAgain) {
  // 2000 bytes of short lines, examined; then what a rescan would find is
  // planted at their beginning and one more line arrives.
  QByteArray text;
  while (text.size() < 2000) text += "0123456789\n";
  WordScan word("NO CARRIER");
  FrameScan frames;
  ASSERT_FALSE(word.found(text));
  ASSERT_FALSE(frames.found(text, isAnswer));
  EXPECT_EQ(word.examined(), text.size());
  EXPECT_EQ(frames.examined(), text.size());
  text.replace(0, 10, "NO CARRIER");
  text.replace(20, kAnswer.size(), kAnswer);
  text += "0123456789\n";
  EXPECT_FALSE(word.found(text));
  EXPECT_FALSE(frames.found(text, isAnswer));
  EXPECT_EQ(word.examined(), text.size());
  EXPECT_EQ(frames.examined(), text.size());
  // What arrives later is examined.
  text += "NO CARRIER" + kAnswer;
  EXPECT_TRUE(word.found(text));
  EXPECT_TRUE(frames.found(text, isAnswer));
}

TEST(ReplyScan, AfterAnEchoIsTakenOutTheTextAroundItIsOneText) {
  // "NO CAR", an echo, "RIER": with the echo taken out the word stands whole.
  const QByteArray echo = FrameText(QByteArray::fromHex("66150004"));
  QByteArray text = "NO CAR" + echo.left(5);
  ReplyScan scan;
  EXPECT_FALSE(scan.found(ReplyWord::NoCarrier, text));
  text += echo.mid(5) + "RIER";
  text.remove(6, echo.size());
  scan.cut(6);
  EXPECT_TRUE(scan.found(ReplyWord::NoCarrier, text));
}

TEST(ReplyScan, AFrameRunsFromTheLastOpeningBracketBeforeItsClose) {
  const struct {
    const char* name;
    QByteArray text;
    bool found;
  } cases[] = {
      {"a broken-off frame before it", "(0102" + kAnswer, true},
      {"a close without an opening bracket", ")" + kAnswer.mid(1), false},
      {"a close that closes nothing, then the frame", "12)" + kAnswer, true},
      {"only the opening bracket", kAnswer.left(kAnswer.size() - 1), false},
  };
  for (const auto& c : cases) {
    FrameScan frames;
    EXPECT_EQ(frames.found(c.text, isAnswer), c.found) << c.name;
  }
}

TEST(ReplyScan, EachOccurrenceOfAWordIsCountedOnceHoweverItArrives) {
  const struct {
    const char* name;
    QList<QByteArray> arrivals;
    QList<int> counts;  // after each arrival
  } cases[] = {
      {"one line in pieces", {"\r\nRING", "\r\n", "\r\n"}, {1, 0, 0}},
      {"split inside the word", {"\r\nRI", "NG\r\n"}, {0, 1}},
      {"two in one read", {"\r\nRING\r\n\r\nRING\r\n"}, {2}},
      {"one per read", {"\r\nRING\r\n", "\r\nRING\r\n", "\r\nRING\r\n"}, {1, 1, 1}},
      {"overlapping text", {"RINGRING", "RING"}, {2, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WordScan scan("RING");
    QByteArray text;
    for (int i = 0; i < c.arrivals.size(); ++i) {
      text += c.arrivals[i];
      EXPECT_EQ(scan.newOccurrences(text), c.counts[i]) << i;
    }
    EXPECT_TRUE(scan.found(text) || c.counts == QList<int>{0});
  }
}

// The modem's NO CARRIER counts only as a line of its own, wherever the
// stream is cut into arrivals; the word run into a frame or other text does not.
TEST(ReplyScan, ALineWatchFindsTheWordOnlyOnALineOfItsOwn) {
  const struct {
    const char* name;
    QByteArray stream;
    bool found;
  } cases[] = {
      {"the modem's result code", "\r\nNO CARRIER\r\n", true},
      {"after an answer", kAnswer + "\r\nNO CARRIER\r\n", true},
      {"ended by CR alone", "NO CARRIER\r", true},
      {"ended by LF alone", "\nNO CARRIER\n", true},
      {"blanks around it", "\r\n  NO CARRIER \r\n", true},
      {"after a long line of noise", QByteArray(3000, 'x') + "\r\nNO CARRIER\r\n", true},
      {"run into a frame", kAnswer + "NO CARRIER\r\n", false},
      {"inside a longer line", "\r\nNO CARRIERS\r\n", false},
      {"at the end of noise", "xxxNO CARRIER\r\n", false},
      {"its line not ended yet", "\r\nNO CARRIER", false},
      {"another result", "\r\nNO ANSWER\r\n", false},
  };
  for (const auto& c : cases) {
    for (qsizetype split = 0; split <= c.stream.size(); ++split) {
      SCOPED_TRACE(std::string(c.name) + ", cut at " + std::to_string(split));
      LineWatch watch("NO CARRIER");
      const bool first = watch.feed(c.stream.left(split));
      const bool second = watch.feed(c.stream.mid(split));
      EXPECT_EQ(first || second, c.found);
    }
  }
}

TEST(ReplyScan, ALineWatchRestartedForgetsTheLineBegunBefore) {
  LineWatch watch("NO CARRIER");
  EXPECT_FALSE(watch.feed("xx"));
  watch.restart();
  EXPECT_TRUE(watch.feed("NO CARRIER\r\n"));
  EXPECT_FALSE(watch.feed("NO CAR"));
  watch.restart();
  EXPECT_FALSE(watch.feed("RIER\r\n"));
}
