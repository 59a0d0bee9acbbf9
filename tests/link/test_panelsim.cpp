// The simulated panel's protocol engine, without any I/O.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "PanelSimulator.h"
#include "link/FrameCodec.h"
#include "support/TestSupport.h"

using namespace orvane;
using namespace orvane::sim;

namespace {

using test::bytes;

// Sends one request body; returns the decoded answer body, or nullopt when
// the panel stayed silent. Fails the test on a reply with bad check bytes.
std::optional<QByteArray> ask(PanelSimulator& sim, const QByteArray& body) {
  // receiveFrame returns the outgoing chunks in order; the answer is taken from the last one, so
  // an echoed request ahead of it is skipped.
  const auto out = sim.receiveFrame(FrameText(body));
  if (out.isEmpty()) return std::nullopt;
  QByteArray data;
  EXPECT_TRUE(ParseReply(data, out.last().bytes)) << out.last().bytes.constData();
  // ParseReply leaves the two check bytes at the end of the body, so they are cut off to compare
  // bodies; a 10-byte login body parses to 12 bytes.
  return data.left(data.size() - 2);
}

// The one-byte body the simulator sends to accept a write or a command.
const QByteArray Ack = bytes({0x5A});

}  // namespace

// One login scenario: the identity and callback code are set before the request, and `reply` is
// the expected body without check bytes.
struct LoginCase {
  const char* name;
  Identity identity;
  std::optional<std::uint16_t> bypassCode;
  QByteArray request;
  QByteArray reply;  // empty: no answer
};

TEST(PanelSimLogin, RepliesByLetterAndLength) {
  Identity plain;
  Identity older;
  // Without a model byte the granted body ends after the firmware byte: 9 bytes instead of 10.
  older.model.reset();
  Identity m32;
  m32.model = 0x20;
  Identity callback;
  callback.callbackEnabled = true;
  // A forced letter makes every login get that letter; the power supply version 2.7 shows only in
  // the 'n' reply, as the two bytes after the letter.
  auto forced = [](char letter) {
    Identity id;
    id.forcedLetter = static_cast<std::uint8_t>(letter);
    id.powerSupplyMajor = 2;
    id.powerSupplyMinor = 7;
    return id;
  };
  // Default codes: panel 0x4730, access 0x8152; identity: date 3/11/23, firmware 0x95.
  const QByteArray granted80 = bytes({'R', 0x47, 0x30, 0, 0, 3, 11, 23, 0x95, 0x50});
  const QList<LoginCase> cases = {
      {"granted, 80-zone model byte", plain, {}, bytes({'P', 0x81, 0x52}), granted80},
      {"granted, older panel without model byte", older, {}, bytes({'P', 0x81, 0x52}), granted80.left(9)},
      {"granted, 32-zone model byte", m32, {}, bytes({'P', 0x81, 0x52}), granted80.left(9) + bytes({0x20})},
      {"wrong access code", plain, {}, bytes({'P', 0x81, 0x53}), bytes({'T'})},
      {"callback panel, plain login", callback, 0x1111, bytes({'P', 0x81, 0x52}), bytes({'S'})},
      {"callback panel, right bypass code", callback, 0x1111, bytes({'Q', 0x81, 0x52, 0x11, 0x11}), granted80},
      {"callback panel, wrong bypass code", callback, 0x1111, bytes({'Q', 0x81, 0x52, 0x11, 0x12}), bytes({'S'})},
      {"no callback: bypass code ignored", plain, {}, bytes({'Q', 0x81, 0x52, 0x99, 0x99}), granted80},
      {"forced S", forced('S'), {}, bytes({'P', 0x81, 0x52}), bytes({'S'})},
      {"forced T", forced('T'), {}, bytes({'P', 0x81, 0x52}), bytes({'T'})},
      {"forced h", forced('h'), {}, bytes({'P', 0x81, 0x52}), bytes({'h'})},
      {"forced i", forced('i'), {}, bytes({'P', 0x81, 0x52}), bytes({'i'})},
      {"power supply", forced('n'), {}, bytes({'P', 0x81, 0x52}), bytes({'n', 2, 7})},
      {"login body too short", plain, {}, bytes({'P', 0x81}), {}},
      {"bypass login body too short", plain, {}, bytes({'Q', 0x81, 0x52}), {}},
  };
  // A fresh simulator per case, so neither a login nor a set identity carries into the next case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PanelSimulator sim;
    sim.setIdentity(c.identity);
    sim.setCallbackCode(c.bypassCode);
    const auto reply = ask(sim, c.request);
    // An empty expected reply means the panel must stay silent.
    if (c.reply.isEmpty()) {
      EXPECT_FALSE(reply.has_value());
    } else {
      ASSERT_TRUE(reply.has_value());
      EXPECT_EQ(reply->toHex(' '), c.reply.toHex(' '));
      // Only the 'R' and 'n' replies leave the simulator logged in; 'S', 'T', 'h' and 'i' do not.
      EXPECT_EQ(sim.loggedIn(), c.reply[0] == 'R' || c.reply[0] == 'n');
    }
  }
}

TEST(PanelSimLogin, WholeReplyIsElevenOrTwelveBytes) {
  // What the program sees: the reply with its check bytes.
  PanelSimulator sim;
  QByteArray data;
  // The count includes the check bytes: 10 body bytes plus 2 make 12, and the older panel's 9 plus
  // 2 make 11.
  ASSERT_TRUE(ParseReply(data, sim.receiveFrame(FrameText(bytes({'P', 0x81, 0x52}))).last().bytes));
  EXPECT_EQ(data.size(), 12);
  Identity older;
  older.model.reset();
  sim.setIdentity(older);
  ASSERT_TRUE(ParseReply(data, sim.receiveFrame(FrameText(bytes({'P', 0x81, 0x52}))).last().bytes));
  EXPECT_EQ(data.size(), 11);
}

TEST(PanelSimLogin, RequireLoginKeepsOtherRequestsUnanswered) {
  PanelSimulator sim;
  sim.setRequireLogin(true);
  // With login required, a read sent before any login gets no answer.
  EXPECT_FALSE(ask(sim, bytes({'f', 0x15, 0x00, 4})).has_value());
  EXPECT_EQ(ask(sim, bytes({'P', 0x81, 0x52}))->at(0), 'R');
  // The same read is answered once logged in; the four bytes at 0x1500 are the start of the
  // factory zone map.
  EXPECT_EQ(ask(sim, bytes({'f', 0x15, 0x00, 4}))->toHex(), QByteArray("01020304"));
  // The disconnect frame logs out.
  EXPECT_TRUE(sim.receiveFrame(DisconnectFrame).isEmpty());
  EXPECT_FALSE(sim.loggedIn());
  EXPECT_FALSE(ask(sim, bytes({'f', 0x15, 0x00, 4})).has_value());
}

TEST(PanelSimMemory, WriteThenReadBackAndLimits) {
  PanelSimulator sim;
  QByteArray data(70, '\0');
  // Seventy distinct bytes, 0xA0 to 0xE5, so a shift or a lost byte shows in the comparison.
  for (int i = 0; i < 70; ++i) data[i] = static_cast<char>(0xA0 + i);
  // A write is 'g', the address high byte first (0x20, 0xF0 give 0x20F0), the length, then the
  // data.
  EXPECT_EQ(ask(sim, bytes({'g', 0x20, 0xF0, 70}) + data), Ack);
  EXPECT_EQ(ask(sim, bytes({'f', 0x20, 0xF0, 70})), data);
  EXPECT_EQ(sim.memory(0x20F0, 70), data);
  // Addresses wrap at 64 KiB.
  EXPECT_EQ(ask(sim, bytes({'g', 0xFF, 0xFF, 2, 0x11, 0x22})), Ack);
  EXPECT_EQ(sim.memory(0xFFFF, 1).toHex(), QByteArray("11"));
  EXPECT_EQ(sim.memory(0x0000, 1).toHex(), QByteArray("22"));
  // Lengths outside 1..70, and a write whose data does not match its length, get no answer.
  EXPECT_FALSE(ask(sim, bytes({'f', 0x00, 0x00, 0})).has_value());
  EXPECT_FALSE(ask(sim, bytes({'f', 0x00, 0x00, 71})).has_value());
  EXPECT_FALSE(ask(sim, bytes({'f', 0x00, 0x00})).has_value());
  // The length says 3 but only 2 data bytes follow.
  EXPECT_FALSE(ask(sim, bytes({'g', 0x00, 0x00, 3, 1, 2})).has_value());
  // The refused write at 0x0000 left the byte written before.
  EXPECT_EQ(sim.memory(0x0000, 1).toHex(), QByteArray("22"));
}

TEST(PanelSimMemory, FactoryZoneMapIsOneToEighty) {
  PanelSimulator sim;
  // Eighty bytes take two reads because one read carries at most 70; 0x1528 is 0x1500 plus 40.
  const auto first = ask(sim, bytes({'f', 0x15, 0x00, 40}));
  const auto second = ask(sim, bytes({'f', 0x15, 0x28, 40}));
  ASSERT_TRUE(first && second);
  const QByteArray map = *first + *second;
  for (int i = 0; i < 80; ++i) EXPECT_EQ(static_cast<std::uint8_t>(map[i]), i + 1);
}

TEST(PanelSimPages, TwoPartReadAndWrite) {
  PanelSimulator sim;
  QByteArray phones(117, '\0');
  for (int i = 0; i < 117; ++i) phones[i] = static_cast<char>(i);
  sim.setPage(page::Phones, phones);

  // Page 6 holds 117 bytes, read as a 70-byte first part and a 47-byte second part fetched with
  // 'W'.
  EXPECT_EQ(ask(sim, bytes({'V', 6})), phones.left(70));
  EXPECT_EQ(ask(sim, bytes({'W'})), phones.mid(70));
  // The repeat frame sends the last answer again; the cursor does not move.
  EXPECT_EQ(ask(sim, bytes({0x55})), phones.mid(70));
  // Past the last part: a retry whose answer was lost gets the last part again.
  EXPECT_EQ(ask(sim, bytes({'W'})), phones.mid(70));

  QByteArray fresh(117, '\x33');
  // 'X' writes a page's first part, naming the page; 'Y' with marker 1 writes the next part.
  EXPECT_EQ(ask(sim, bytes({'X', 6}) + fresh.left(70)), Ack);
  EXPECT_EQ(ask(sim, bytes({'Y', 1}) + fresh.mid(70)), Ack);
  EXPECT_EQ(sim.page(page::Phones), fresh);
  // A third part does not exist.
  EXPECT_FALSE(ask(sim, bytes({'Y', 1}) + fresh.mid(70)).has_value());
}

TEST(PanelSimPages, RefusalsLeaveThePageAlone) {
  PanelSimulator sim;
  const QByteArray before = sim.page(page::Phones);
  // A first part must be exactly 70 bytes.
  EXPECT_FALSE(ask(sim, bytes({'X', 6}) + QByteArray(69, '\x01')).has_value()) << "wrong part length";
  EXPECT_FALSE(ask(sim, bytes({'Y', 1}) + QByteArray(47, '\x01')).has_value()) << "next part without a first";
  EXPECT_FALSE(ask(sim, bytes({'X', 0}) + QByteArray(70, '\x01')).has_value()) << "status page is read-only";
  EXPECT_FALSE(ask(sim, bytes({'V', 0x10})).has_value()) << "bypass page is write-only";
  EXPECT_FALSE(ask(sim, bytes({'V', 0x42})).has_value()) << "no such page";
  EXPECT_FALSE(ask(sim, bytes({'W'})).has_value()) << "next part without a page read";
  // A valid first part is accepted, so the next refusal is for the marker alone.
  ASSERT_EQ(ask(sim, bytes({'X', 6}) + QByteArray(70, '\x01')), Ack);
  EXPECT_FALSE(ask(sim, bytes({'Y', 2}) + QByteArray(47, '\x01')).has_value()) << "wrong next-part marker";
  // Only the second part is compared, since the accepted first part did change the page.
  EXPECT_EQ(sim.page(page::Phones).mid(70), before.mid(70));
}

TEST(PanelSimPages, AccessPageHoldsTheLoginCodes) {
  PanelSimulator sim;
  // The 11-byte page 8 holds the default panel code 0x4730 in bytes 0 and 1 and the access code
  // 0x8152 in bytes 3 and 4.
  EXPECT_EQ(ask(sim, bytes({'V', 8}))->toHex(' '), QByteArray("47 30 00 81 52 00 ff ff ff 00 08"));
  // Writing page 8 changes the codes the login checks.
  EXPECT_EQ(ask(sim, bytes({'X', 8, 0x12, 0x34, 0, 0xAB, 0xCD, 0, 0x00, 0x99, 0, 1, 5})), Ack);
  EXPECT_EQ(sim.panelCode(), 0x1234);
  EXPECT_EQ(sim.accessCode(), 0xABCD);
  EXPECT_EQ(sim.callbackCode(), std::optional<std::uint16_t>(0x0099));
  // The old access code is now refused with 'T'.
  EXPECT_EQ(ask(sim, bytes({'P', 0x81, 0x52}))->at(0), 'T');
  const auto granted = ask(sim, bytes({'P', 0xAB, 0xCD}));
  // The granted body carries the new panel code right after the 'R' (0x52).
  EXPECT_EQ(granted->left(3).toHex(), QByteArray("521234"));
}

TEST(PanelSimCommands, AcknowledgedCommandsAndUnknownOnes) {
  PanelSimulator sim;
  EXPECT_EQ(ask(sim, bytes({'c', 1, 1})), Ack);
  EXPECT_EQ(ask(sim, bytes({0x60})), Ack);
  EXPECT_EQ(ask(sim, bytes({0x64})), Ack);
  // An unknown command gets no answer.
  EXPECT_FALSE(ask(sim, bytes({0x7E, 1})).has_value());
  // A request with wrong check bytes is ignored.
  EXPECT_TRUE(sim.receiveFrame("(66150028A35C)").isEmpty());
  // Later features plug in their own handler.
  sim.setHandler(cmd::ReadSystemInfo, [](PanelSimulator&, const QByteArray&) {
    return std::optional<QByteArray>(QByteArray("info"));
  });
  EXPECT_EQ(ask(sim, bytes({'k'})), QByteArray("info"));
}

TEST(PanelSimFaults, EachFaultShapesTheNumberedReply) {
  const QByteArray read = FrameText(bytes({'f', 0x15, 0x00, 8}));
  PanelSimulator sim;
  // Fault sets name replies by their number from 1: reply 2 dropped, 3 corrupted, 4 shortened by 3
  // bytes, 5 delayed by 12000 ms.
  Faults f;
  f.drop = {2};
  f.corrupt = {3};
  f.shortReply = {4};
  f.shortBy = 3;
  f.late = {5};
  f.lateMs = 12000;
  sim.setFaults(f);
  QByteArray data;

  auto r1 = sim.receiveFrame(read);
  ASSERT_EQ(r1.size(), 1);
  EXPECT_TRUE(ParseReply(data, r1[0].bytes));
  // Reply 1 is clean: 8 data bytes plus 2 check bytes, with no delay.
  EXPECT_EQ(data.size(), 8 + 2);
  EXPECT_EQ(r1[0].delayMs, 0);

  EXPECT_TRUE(sim.receiveFrame(read).isEmpty()) << "reply 2 dropped";

  auto r3 = sim.receiveFrame(read);
  ASSERT_EQ(r3.size(), 1);
  EXPECT_FALSE(ParseReply(data, r3[0].bytes)) << "reply 3 has a bad check byte";
  EXPECT_EQ(data.size(), 8 + 2) << "but is whole";

  auto r4 = sim.receiveFrame(read);
  ASSERT_EQ(r4.size(), 1);
  EXPECT_TRUE(ParseReply(data, r4[0].bytes)) << "a short reply is a correct frame";
  // The short reply is 8 minus 3 data bytes plus 2 check bytes.
  EXPECT_EQ(data.size(), 5 + 2);

  auto r5 = sim.receiveFrame(read);
  ASSERT_EQ(r5.size(), 1);
  // The delay travels with the reply in delayMs.
  EXPECT_EQ(r5[0].delayMs, 12000);
  EXPECT_TRUE(ParseReply(data, r5[0].bytes));

  // The repeat frame sends the clean answer, whatever the wire did to it.
  f = Faults{};
  f.corruptAll = true;
  sim.setFaults(f);
  EXPECT_FALSE(ParseReply(data, sim.receiveFrame(read).last().bytes));
  f.corruptAll = false;
  sim.setFaults(f);
  // With corruptAll cleared, the repeat frame still answers with the read's stored reply, now
  // clean, matching memory at 0x1500.
  EXPECT_TRUE(ParseReply(data, sim.receiveFrame(RepeatFrame).last().bytes));
  EXPECT_EQ(data.left(8), sim.memory(0x1500, 8));
}

TEST(PanelSimFaults, EchoComesBeforeTheAnswerAndAlsoForSilence) {
  PanelSimulator sim;
  Faults f;
  f.echo = true;
  f.dropAll = true;
  sim.setFaults(f);
  const QByteArray read = FrameText(bytes({'f', 0x15, 0x00, 8}));
  // With every reply dropped, the echo alone remains: the request exactly as sent.
  auto out = sim.receiveFrame(read);
  ASSERT_EQ(out.size(), 1);
  EXPECT_EQ(out[0].bytes, read);
  f.dropAll = false;
  sim.setFaults(f);
  out = sim.receiveFrame(read);
  // Without the drop, the echo comes first and the reply second.
  ASSERT_EQ(out.size(), 2);
  EXPECT_EQ(out[0].bytes, read);
  QByteArray data;
  EXPECT_TRUE(ParseReply(data, out[1].bytes));
}

TEST(PanelSimLog, EveryRequestIsLoggedWithoutCodesOrWrittenData) {
  PanelSimulator sim;
  sim.setCallbackCode(0x2468);
  // Five requests: a bypass login, a page 8 write, a memory write, a memory read and, last, a raw
  // frame, which is logged with command 0.
  ask(sim, bytes({'Q', 0x81, 0x52, 0x24, 0x68}));
  ask(sim, bytes({'X', 8, 0x97, 0x31, 0, 0x86, 0x42, 0, 0x75, 0x31, 0, 1, 5}));
  ask(sim, bytes({'g', 0x02, 0xB0, 2, 0x13, 0x57}));
  ask(sim, bytes({'f', 0x15, 0x00, 40}));
  sim.receiveFrame("(5A5A5B)");
  const auto log = sim.log();
  ASSERT_EQ(log.size(), 5);
  EXPECT_EQ(log[0].text, QStringLiteral("LoginCallbackBypass (codes ****)"));
  EXPECT_EQ(log[3].text, QStringLiteral("ReadMemory 0x1500, 40 bytes"));
  EXPECT_TRUE(log[3].answered);
  EXPECT_EQ(log[4].command, 0);
  for (const auto& e : log) {
    // Hex of the access and callback codes, the codes written to page 8 and the memory-write data
    // sent above; no log text may contain any of them, in either case.
    for (const char* secret : {"8152", "2468", "9731", "8642", "7531", "1357"}) {
      EXPECT_FALSE(e.text.contains(QLatin1String(secret), Qt::CaseInsensitive)) << e.text.toStdString();
    }
  }
}

TEST(PanelSimImage, SaveAndLoadRoundTripAndDamagedFiles) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("panel.img"));
  PanelSimulator a;
  a.setMemory(0x3400, QByteArray("wireless"));
  a.setPage(page::Encoder, QByteArray(122, '\x5C'));
  a.setAccessCode(0x1234);
  ASSERT_TRUE(a.saveImage(path));

  PanelSimulator b;
  ASSERT_TRUE(b.loadImage(path));
  EXPECT_EQ(b.memory(0x3400, 8), QByteArray("wireless"));
  EXPECT_EQ(b.page(page::Encoder), QByteArray(122, '\x5C'));
  EXPECT_EQ(b.accessCode(), 0x1234);

  // A plain 64 KiB dump loads; a shorter file or a damaged page section is refused and changes nothing.
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  // Cutting the saved image to 3 bytes past the memory damages its page section; the load fails
  // with an error text and leaves memory zeroed.
  f.resize(PanelSimulator::MemorySize + 3);
  f.close();
  PanelSimulator c;
  QString error;
  EXPECT_FALSE(c.loadImage(path, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(c.memory(0x3400, 8), QByteArray(8, '\0'));
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  // A file of exactly MemorySize bytes loads as a plain dump, keeping "wireless" at 0x3400.
  f.resize(PanelSimulator::MemorySize);
  f.close();
  EXPECT_TRUE(c.loadImage(path));
  EXPECT_EQ(c.memory(0x3400, 8), QByteArray("wireless"));
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  // A 100-byte file is shorter than the memory, and is refused.
  f.resize(100);
  f.close();
  EXPECT_FALSE(c.loadImage(path, &error));
  EXPECT_FALSE(c.loadImage(dir.filePath(QStringLiteral("missing.img")), &error));
}
