/*
 * These tests drive Link's login against a scripted medium: replies are queued as frames, Login or
 * Connect runs, and then the frames written, the boxes shown, the emitted signals and the shell's
 * recorded panel state are checked. LoginBody checks the request builder on its own. LoginTest
 * replaces the customer hooks with fixed codes and a list that collects written versions.
 * CallBackTest puts a modem medium in front and answers each wait according to the reply mode the
 * link is in when it reports that closing is not allowed.
 */
#include <QSignalSpy>

#include "LinkFixture.h"
#include "link/SerialMedia.h"
#include "platform/strings/StringsLink.h"

using namespace orvane;
using namespace orvane::test;

TEST(LoginBody, CodesAndMedia) {
  struct Case {
    const char* name;
    AccessCodes codes;
    Medium medium;
    std::optional<QByteArray> body;
  };
  // The request is 50 plus four upper-case hex digits of the access code, padded on the left and
  // cut to the low 16 bits ("12345" gives 2345). A bypass code turns it into 51 with the bypass
  // appended, except over TCP, where the bypass is dropped. An empty or non-hex code gives no
  // body.
  const QList<Case> cases = {
      {"no bypass", {"1A2B", "", "1234"}, Medium::Interface, QByteArray::fromHex("501A2B")},
      {"short code padded left", {"12", "", ""}, Medium::Interface, QByteArray::fromHex("500012")},
      {"lower case", {"ab", "", ""}, Medium::Interface, QByteArray::fromHex("5000AB")},
      {"bypass", {"1A2B", "C3", ""}, Medium::Interface, QByteArray::fromHex("511A2B00C3")},
      {"bypass over TCP", {"1A2B", "C3", ""}, Medium::Tcp, QByteArray::fromHex("501A2B")},
      {"bypass over cloud", {"1A2B", "C3", ""}, Medium::Cloud, QByteArray::fromHex("511A2B00C3")},
      {"low 16 bits", {"12345", "", ""}, Medium::Interface, QByteArray::fromHex("502345")},
      {"empty access", {"", "", ""}, Medium::Interface, std::nullopt},
      {"access not hex", {"12G4", "", ""}, Medium::Interface, std::nullopt},
      {"bypass not hex", {"1234", "xy", ""}, Medium::Interface, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Link::loginBody(c.codes, *test::mediumOf(c.medium)), c.body) << c.name;
}

namespace {

class LoginTest : public LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    // Each case sets its codes here instead of in a database, and every version the login would
    // store on the customer goes into versions.
    link.hooks().accessCodes = [this] { return codes; };
    link.hooks().writePanelVersion = [this](const QString& v) {
      versions << v;
      return true;
    };
    // The recorded panel is cleared so each test sees only what its own login set.
    shellRec.panel = {};
  }
  AccessCodes codes{"1A2B", "", "1234"};
  QStringList versions;
};

// 'R', panel code 1234, two unused bytes, date 03/11/23, firmware 9.5, then the model byte if any.
QByteArray granted(const char* model = "50") { return frame(QByteArray("5212340000030B1795") + model); }

}  // namespace

TEST_F(LoginTest, GrantedRepliesByModelByte) {
  struct Case {
    QByteArray reply;
    std::optional<PanelModelRow> row;
    int model;
    QString name;
  };
  // Model bytes 50, 40 and 20 give model indexes 0, 1 and 2. A reply with no model byte, or with
  // extra bytes after it, is taken as the older panel. The unknown byte 30 emits no
  // panelModelApplied, leaves the model at 7 and adds no name to the header or caption.
  const QList<Case> cases = {
      {granted("50"), PanelModelRow::Zones80, 0, str::ModelName80},
      {granted("40"), PanelModelRow::Zones64, 1, str::ModelName64},
      {granted("20"), PanelModelRow::Zones32, 2, str::ModelName32},
      {granted(""), PanelModelRow::Old80, 0, str::ModelNameOld80},  // 11 bytes: the older panel
      {granted("500000"), PanelModelRow::Old80, 0, str::ModelNameOld80},  // 14 bytes: taken as the older panel
      {granted("30"), std::nullopt, 7, QString()},                  // unknown: model left as it was
  };
  for (const auto& c : cases) {
    // The model is set to 7 before each case so that a reply which leaves it alone can be seen.
    shellRec.panel.model = 7;
    versions.clear();
    QSignalSpy model(&link, &Link::panelModelApplied);
    QSignalSpy header(&link, &Link::statusHeaderChanged);
    QSignalSpy caption(&link, &Link::mainCaptionChanged);
    medium.queueReply(c.reply);
    ASSERT_TRUE(link.Login()) << c.reply.constData();
    EXPECT_EQ(shellRec.panel.model, c.model);
    EXPECT_EQ(shellRec.panel.firmware, 0x95);
    EXPECT_EQ(shellRec.panel.firmwareText, "9.5");
    EXPECT_EQ(versions, QStringList{"9.5 - 03/11/23"});
    ASSERT_EQ(model.size(), c.row ? 1 : 0);
    if (c.row) {
      EXPECT_EQ(model[0][0].value<PanelModelRow>(), *c.row);
    }
    EXPECT_EQ(header[0][0].toString(), "Κατάσταση συστήματος (Version Πίνακα 9.5 - 03/11/23)" + c.name);
    EXPECT_TRUE(caption[0][0].toString().endsWith(" v" ORVANE_VERSION + c.name)) << caption[0][0].toString().toStdString();
    EXPECT_FALSE(link.loginPhase());
  }
  EXPECT_EQ(medium.frames()[0], frame("501A2B"));
  EXPECT_EQ(boxes.count(), 0);
}

TEST_F(LoginTest, RefusalsAndOtherLetters) {
  struct Case {
    const char* name;
    QByteArray reply;
    QString device;
    bool result;
    QString box;  // empty: no box
    bool disconnected;
  };
  // The refusal letters 54, 68 and 69 each show one error box and close the medium. So does a
  // panel code that differs from the device code, including 0123 compared with "123". The unknown
  // letter 5A returns false with no box and leaves the medium open.
  const QList<Case> cases = {
      {"wrong panel code", granted(), "5678", false, str::WrongPanelCode, true},
      {"panel code of three digits", frame("5201230000030B179550"), "123", false, str::WrongPanelCode, true},
      {"wrong access code", frame("54"), "1234", false, str::WrongAccessCode, true},
      {"wrong access code, 2 bytes", frame("5401"), "1234", false, str::WrongAccessCode, true},
      {"wrong access code, 4 bytes", frame("54010203"), "1234", false, str::WrongAccessCode, true},
      {"downloading off", frame("68"), "1234", false, str::DownloadDisabled, true},
      {"no communicator", frame("69"), "1234", false, str::NoCommunicator, true},
      {"unknown letter", frame("5A"), "1234", false, QString(), false},
  };
  for (const auto& c : cases) {
    // It is reopened because the refusals in the previous case closed it.
    medium.open();
    link.clearAbort();  // as every connect routine does before its login
    boxes.clear();
    codes.device = c.device;
    medium.queueReply(c.reply);
    EXPECT_EQ(link.Login(), c.result) << c.name;
    if (c.box.isEmpty()) {
      EXPECT_EQ(boxes.count(), 0) << c.name;
    } else {
      ASSERT_EQ(boxes.count(), 1) << c.name;
      EXPECT_EQ(boxes.shown()[0].text, c.box) << c.name;
      EXPECT_EQ(boxes.shown()[0].flags, unsigned(mb::Error));
    }
    EXPECT_EQ(!medium.isOpen(), c.disconnected) << c.name;
  }
  // No refusal reaches the step that writes the panel version.
  EXPECT_TRUE(versions.isEmpty());
}

TEST_F(LoginTest, CallbackAndPowerSupply) {
  QSignalSpy balloon(&link, &Link::balloon);
  // Reply 53 is the call-back: Login returns true, closes the medium, switches to waiting for
  // rings and shows one balloon.
  medium.queueReply(frame("53"));
  EXPECT_TRUE(link.Login());
  EXPECT_EQ(link.replyMode(), rmRing);
  EXPECT_FALSE(medium.isOpen());
  ASSERT_EQ(balloon.size(), 1);
  EXPECT_EQ(balloon[0][1].toString(), str::CallbackText);

  // The next connection clears the abort the call-back's disconnect raised.
  medium.open();
  // The reply mode and the abort left by the call-back are reset by hand, as a new connection
  // would reset them.
  link.setReplyMode(rmFrame);
  link.clearAbort();
  QSignalSpy ps(&link, &Link::powerSupplyDetected);
  QSignalSpy header(&link, &Link::statusHeaderChanged);
  // Reply 6E marks a bus power supply, and the header shows its version built from the bytes 01
  // and 02; the medium stays open.
  medium.queueReply(frame("6E0102"));
  EXPECT_TRUE(link.Login());
  EXPECT_TRUE(link.powerSupplyOnly());
  EXPECT_EQ(shellRec.panel.firmware, 0xB2);
  EXPECT_EQ(ps.size(), 1);
  EXPECT_EQ(header[0][0].toString(), "Κατάσταση συστήματος (Τροφοδοτικό bus v1.2)");
  EXPECT_TRUE(medium.isOpen());
}

namespace {

// A modem scripted by the wait it meets: OK to commands, CONNECT to the
// dial, and the given reads while a call-back is awaited (the call never
// connects). Three rings answer the panel's call.
class CallBackTest : public LoginTest {
 protected:
  void SetUp() override {
    LoginTest::SetUp();
    link.setMedium(&modem);
    // The customer check is forced to pass so that Connect gets as far as the login.
    link.hooks().hasCustomer = [] { return true; };
    modem.setSetup([] {
      ModemSetup s;
      s.phone = QStringLiteral("2101234567");
      s.ringsToAnswer = 3;
      return s;
    });
    // The link reports closing as not allowed while it waits, and the handler injects the answer
    // that fits the current reply mode.
    QObject::connect(&link, &Link::closeAllowed, [this](bool allowed) {
      if (allowed) return;
      switch (link.replyMode()) {
        case rmATCommand: medium.inject("\r\nOK\r\n"); break;
        case rmDial: medium.inject("\r\nCONNECT 9600\r\n"); break;
        case rmRing:
          for (const QByteArray& read : ringReads) medium.inject(read);
          break;
        default: break;
      }
    });
  }
  void TearDown() override { link.setMedium(nullptr); }
  // A connection the panel answers with a call-back; these reads come
  // while the call is awaited.
  void connectHearing(const QList<QByteArray>& reads) {
    // The reads are stored before Connect because the handler injects them during the ring wait
    // that Connect enters.
    ringReads = reads;
    medium.queueReply(frame("53"));
    link.Connect();
  }

  ModemMedium modem;
  QList<QByteArray> ringReads;
};

}  // namespace

// Rings carry over between waits: two in the first wait and one in the second make three, the
// number set to answer, so ATA is sent only then.
TEST_F(CallBackTest, RingsOfAnUnansweredCallBackWaitCountTowardsTheNext) {
  connectHearing({"\r\nRING\r\n", "\r\nRING\r\n"});
  EXPECT_FALSE(medium.written().contains("ATA"));  // two rings, then no call
  medium.clearLog();
  connectHearing({"\r\nRING\r\n"});
  EXPECT_TRUE(medium.written().contains("ATA\r"));  // one more ring is the third
}

// Rings are counted on complete RING lines, not on reads, so a line split over three reads counts
// once.
TEST_F(CallBackTest, TheCallBackIsAnsweredOnTheRingsTheModemReportsNotOnItsReads) {
  // One RING line that arrives in three reads is one ring; two RINGs in one
  // read are two.
  connectHearing({"\r\nRING", "\r\n", "\r\n"});
  EXPECT_FALSE(medium.written().contains("ATA"));
  EXPECT_EQ(link.replyMode(), rmRing);
  connectHearing({"\r\nRING\r\n\r\nRING\r\n"});
  EXPECT_TRUE(medium.written().contains("ATA\r"));
  EXPECT_EQ(link.replyMode(), rmDial);
}

TEST_F(LoginTest, ShortGrantedReplyIsRetriedNotDecoded) {
  // A granted reply that stops before the firmware byte counts one error and the request is sent
  // again, so only the second reply is decoded.
  medium.queueReply(frame("52123400000300"));  // granted, but stops before the firmware byte
  medium.queueReply(granted());
  EXPECT_TRUE(link.Login());
  EXPECT_EQ(medium.frames().size(), 2);
  EXPECT_EQ(link.errorTotal(), 1);
  EXPECT_EQ(shellRec.panel.firmware, 0x95);
}

TEST_F(LoginTest, UnusableAccessCodeDisconnectsSilently) {
  // With no usable access code there is no login body, so Login only sends two disconnect frames
  // and closes the medium without a box.
  codes.access = "";
  EXPECT_FALSE(link.Login());
  EXPECT_EQ(medium.frames(), (QList<QByteArray>{DisconnectFrame, DisconnectFrame}));  // no login request
  EXPECT_FALSE(medium.isOpen());
  EXPECT_EQ(boxes.count(), 0);
}
