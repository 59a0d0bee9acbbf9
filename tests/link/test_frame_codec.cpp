/*
 * Checks the bracketed hex frame codec in both directions. ParseReply accepts exactly one "(...)"
 * frame amid surrounding noise, hex digits in either case, and keeps the check bytes in its
 * output. AddChecksum, BytesToHexLines and BuildFrame produce the request side, and FrameText
 * joins it into one string. The final test feeds FrameText's output straight back into ParseReply.
 */
#include <gtest/gtest.h>

#include "link/FrameCodec.h"

using namespace orvane;

namespace {

struct ParseCase {
  const char* name;
  QByteArray reply;
  bool ok;
  QByteArray bytes;  // expected decoded bytes when ok
};

}  // namespace

TEST(FrameCodec, ParseReplyTable) {
  const QList<ParseCase> cases = {
      {"ack", "(5A5A5A)", true, QByteArray::fromHex("5A5A5A")},
      {"repeat", "(555555)", true, QByteArray::fromHex("555555")},
      {"disconnect", "(5F5F5F)", true, QByteArray::fromHex("5F5F5F")},
      {"delete event log lines", "(606060)", true, QByteArray::fromHex("606060")},
      {"factory restore lines", "(646464)", true, QByteArray::fromHex("646464")},
      {"lower-case digits", "(5a5a5a)", true, QByteArray::fromHex("5A5A5A")},
      {"last digit changed", "(5A5A5B)", false, {}},
      {"noise around", "OK\r\n(5A5A5A)\r\n", true, QByteArray::fromHex("5A5A5A")},
      {"two frames", "(5A5A5A)(5A5A5A)", false, {}},
      {"close before open", ")5A5A5A(", false, {}},
      {"odd digits", "(5A5A5)", false, {}},
      {"non-hex letter", "(5A5G5A)", false, {}},
      {"empty body", "(0000)", true, QByteArray(2, '\0')},
      {"empty brackets", "()", false, {}},
      {"one byte", "(5A)", false, {}},
      {"no brackets", "5A5A5A", false, {}},
      {"missing close", "(5A5A5A", false, {}},
      {"empty", "", false, {}},
      {"blank inside", "(661500 28A35B)", false, {}},  // a blank is not a digit
      {"read memory", "(66150028A35B)", true, QByteArray::fromHex("66150028A35B")},
      {"sum wraps", "(FF0201FD)", true, QByteArray::fromHex("FF0201FD")},
  };
  for (const auto& c : cases) {
    QByteArray data;
    // The bytes are compared only on success, because what ParseReply leaves in data after a
    // refusal is not pinned down.
    EXPECT_EQ(ParseReply(data, c.reply), c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(data, c.bytes) << c.name;
    }
  }
}

TEST(FrameCodec, BuildsRequestLines) {
  QByteArray data = QByteArray::fromHex("661500280000");
  // The two trailing zero bytes are replaced by the check bytes. The first matches a byte sum:
  // 0x66+0x15+0x00+0x28 = 0xA3.
  AddChecksum(data);
  EXPECT_EQ(data, QByteArray::fromHex("66150028A35B"));

  FrameLines lines;
  BytesToHexLines(data, lines);
  // BytesToHexLines gives only the hex pairs, so the brackets are added here. BuildFrame adds them
  // itself and also takes the body without check bytes.
  lines.prepend("(");
  lines.append(")");
  const FrameLines expected = {"(", "66", "15", "00", "28", "A3", "5B", ")"};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(BuildFrame(QByteArray::fromHex("66150028")), expected);

  // Sums wrap at 256.
  EXPECT_EQ(FrameText(QByteArray::fromHex("FF02")), QByteArray("(FF0201FD)"));
  // Control frames are their own one-byte bodies.
  EXPECT_EQ(FrameText(QByteArray(1, char(cmd::Ack))), AckFrame);
  EXPECT_EQ(FrameText(QByteArray(1, char(cmd::Repeat))), RepeatFrame);
  EXPECT_EQ(FrameText(QByteArray(1, char(cmd::Disconnect))), DisconnectFrame);
  EXPECT_EQ(JoinLines({"(", "60", "60", "60", ")"}), FrameText(QByteArray(1, char(cmd::DeleteEventLog))));
}

TEST(FrameCodec, RoundTripsTheLongestRequest) {
  QByteArray body = QByteArray::fromHex("67010046");
  // char(i * 37) wraps, so the block spreads over many byte values.
  for (int i = 0; i < cmd::MaxBlock; ++i) body.append(char(i * 37));
  const QByteArray text = FrameText(body);
  // 154 characters is two brackets plus two hex digits for each of 76 bytes.
  EXPECT_EQ(text.size(), 154);
  QByteArray data;
  ASSERT_TRUE(ParseReply(data, text));
  // Only the prefix is compared, since the decoded data also holds the check bytes.
  EXPECT_EQ(data.left(body.size()), body);
}
