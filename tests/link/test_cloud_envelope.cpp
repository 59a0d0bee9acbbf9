// RC4 against published vectors, and the relay's request and reply bytes.
#include <gtest/gtest.h>

#include "link/CloudEnvelope.h"
#include "link/Rc4.h"

using namespace orvane;

// rc4Keystream(key, offset, length) is checked against bare keystream bytes starting at a given
// offset. The rc4 calls then check whole encryptions of text keys.
TEST(Rc4Test, MatchesPublishedVectors) {
  // RFC 6229 keystreams (key, offset, 16 bytes) and the classic examples.
  const struct {
    const char* keyHex;
    int offset;
    const char* stream;
  } streams[] = {
      {"0102030405", 0, "b2396305f03dc027ccc3524a0a1118a8"},
      {"0102030405", 16, "6982944f18fc82d589c403a47a0d0919"},
      {"0102030405060708090a0b0c0d0e0f10", 0, "9ac7cc9a609d1ef7b2932899cde41b97"},
  };
  for (const auto& v : streams)
    EXPECT_EQ(rc4Keystream(QByteArray::fromHex(v.keyHex), v.offset, 16).toHex(), QByteArray(v.stream))
        << v.keyHex << " @" << v.offset;
  const struct {
    const char* key;
    const char* plain;
    const char* cipher;
  } texts[] = {
      {"Key", "Plaintext", "bbf316e8d940af0ad3"},
      {"Wiki", "pedia", "1021bf0420"},
      {"Secret", "Attack at dawn", "4543cb48deea40ac797757fb1333"},
  };
  for (const auto& v : texts) {
    EXPECT_EQ(rc4(v.key, v.plain).toHex(), QByteArray(v.cipher)) << v.key;
    // Applying RC4 to the cipher with the same key gives back the plaintext.
    EXPECT_EQ(rc4(v.key, QByteArray::fromHex(v.cipher)), QByteArray(v.plain));  // the same both ways
  }
}

TEST(CloudEnvelopeTest, RequestBytesAreExactlyTheRelays) {
  // The key is used as its 16 ASCII bytes, not decoded from hex.
  const QByteArray key = "6A3F09C1D27E8B45";
  const QByteArray json = R"j({"serial_number": "00112233aabbccdd","user": "dummy","data": "(500A0B1C)"})j";
  // 194 is the multipart framing around the payload: 42 bytes for the opening boundary line, 66
  // for Content-Disposition, 42 for Content-Type with its blank line, and 44 for the closing
  // boundary. RC4 keeps the length, so the body is json.size() + 194 bytes.
  const QByteArray expected =
      "POST /update HTTP/1.1\r\nHost: relay.example\r\nConnection: close\r\nContent-Length: " +
      QByteArray::number(json.size() + 194) +
      "\r\nContent-Type: multipart/form-data; boundary=----WebKitFormBoundaryAsdytrEjuyfDiyQA\r\n\r\n"
      "------WebKitFormBoundaryAsdytrEjuyfDiyQA\r\n"
      "Content-Disposition: form-data; name=\"file\"; filename=\"test.bin\"\r\n"
      "Content-Type: application/octet-stream\r\n\r\n" +
      rc4(key, json) + "\r\n------WebKitFormBoundaryAsdytrEjuyfDiyQA--";
  EXPECT_EQ(cloud::request(cloud::Kind::Frame, "relay.example", "00112233aabbccdd", "(500A0B1C)", key), expected);

  // A poll goes to /data, and its JSON holds only the serial number, so the data argument is
  // dropped.
  const QByteArray poll = cloud::request(cloud::Kind::Poll, "relay.example", "00112233aabbccdd", "(ignored)", key);
  EXPECT_TRUE(poll.startsWith("POST /data HTTP/1.1\r\nHost: relay.example\r\n"));
  EXPECT_TRUE(poll.contains("Content-Length: " + QByteArray::number(QByteArray(R"j({"serial_number": "00112233aabbccdd"})j").size() + 194) + "\r\n"));
  EXPECT_FALSE(poll.contains(rc4(key, "ignored")));
}

TEST(CloudEnvelopeTest, RepliesUnwrapAsFarAsTheyGo) {
  const QByteArray key = "6A3F09C1D27E8B45";
  const QByteArray text = R"j({"data":"(52AB)"})j";
  const QByteArray cipher = rc4(key, text);
  const QByteArray head = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
  // The chunk-size line is the cipher length in hex. The 17-byte text gives "11".
  const QByteArray size = QByteArray::number(cipher.size(), 16);
  // A reply that is whole or whose chunk is cut short decrypts as far as the bytes go, and RC4
  // lets a prefix decrypt alone. An unfinished header gives an empty array, and a size that is not
  // hexadecimal gives nullopt.
  const struct {
    const char* name;
    QByteArray raw;
    std::optional<QByteArray> text;
  } cases[] = {
      {"whole", head + size + "\r\n" + cipher + "\r\n0\r\n\r\n", text},
      {"chunk cut short", head + size + "\r\n" + cipher.left(5), text.left(5)},
      {"no blank line", "HTTP/1.1 200 OK\r\n" + size, QByteArray()},
      {"no end of size line", head + size, QByteArray()},
      {"size not hexadecimal", head + "zz\r\n" + cipher, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(cloud::reply(c.raw, key), c.text) << c.name;

  // frameText returns the parenthesised frame in the data value, or an empty string when there is
  // no "(" followed later by ")".
  EXPECT_EQ(cloud::frameText(R"j({"data":"(52AB)"})j"), "(52AB)");
  EXPECT_EQ(cloud::frameText(R"j({"data":"none"})j"), "");
  EXPECT_EQ(cloud::frameText("x)(5A"), "");

  // Exactly 16 hex digits in either case are accepted; one digit short or over, a quote, or a
  // non-hex letter is rejected.
  for (const char* id : {"00112233AABBCCDD", "00112233aabbccdd"}) EXPECT_TRUE(cloud::isCloudId(id)) << id;
  for (const char* id : {"", "00112233aabbccd", "00112233aabbccdde", "0011223\"aabbccdd", "00112233aabbccdg"})
    EXPECT_FALSE(cloud::isCloudId(id)) << id;
  EXPECT_EQ(cloud::normalisedId(QStringLiteral("00112233AABBCCDD")), "00112233aabbccdd");
}
