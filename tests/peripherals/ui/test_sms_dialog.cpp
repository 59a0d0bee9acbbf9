// The SMS programming dialog against the GSM modem peer, at the far end of
// the timed in-memory line (link/GsmLineFixture.h): the port the dialog
// takes is the line handed to the session for the serial interface.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "GsmModemSim.h"
#include "database/CustomerDefaults.h"
#include "database/DataModule.h"
#include "database/Schema.h"
#include "link/AtDialogue.h"
#include "link/GsmLineFixture.h"
#include "link/MediaFixture.h"
#include "link/PanelSession.h"
#include "link/SerialTransport.h"
#include "pages/PageTransfer.h"
#include "pages/ShowCodes.h"
#include "peripherals/CommunicatorTransfer.h"
#include "peripherals/SmsSession.h"
#include "peripherals/ui/UGPRS_SMS.h"
#include "peripherals/ui/UVerify.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/strings/StringsCommunicator.h"
#include "support/FocusTold.h"
#include "support/PressButton.h"
#include "support/TestSupport.h"
#include "support/StandInMedium.h"

using namespace orvane;
using namespace orvane::gprs;
using orvane::sim::GsmModemSim;

namespace {

// The number typed into the dialog's phone field before every test; the scripted sender
// "+306912345678" ends in these same digits, and tests check that the modem was asked to send to
// exactly this string.
const QString kPhone = QStringLiteral("6912345678");

// Gives each test a fresh customer database under a temporary home and joins the dialog's session
// to a simulated GSM modem over a timed line. It keeps what each comparison window showed, because
// that window is gone by the time the checks run.
class SmsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Paths are reset here and again in TearDown, so no path state carries from one test into the
    // next.
    paths::reset();
    ASSERT_TRUE(QDir().mkpath(home.file("Databases")));
    ASSERT_TRUE(createDatabases(home.file("Databases")));
    ASSERT_TRUE(dm.DataModuleCreate());
    // The customer is made current before its GPRS row is read, because customerRows takes no
    // customer and reads the current one.
    const CustomerResult created = InsertNewCustomer(dm.ostrale(), QStringLiteral("1/1/2026"));
    ASSERT_TRUE(created.ok) << created.error.toStdString();
    ASSERT_TRUE(dm.moveToCustomer(created.custId));
    const QSqlRecord row = dm.customerRows(QStringLiteral("GPRS")).first();
    ASSERT_TRUE(dm.editRow(QStringLiteral("GPRS"), row.value(QStringLiteral("GPRS_ID")),
                           {{QStringLiteral("STATION1_IP1_3"), QStringLiteral("10")},
                            {QStringLiteral("STATION1_IP1_2"), QStringLiteral("0")},
                            {QStringLiteral("STATION1_IP1_1"), QStringLiteral("0")},
                            {QStringLiteral("STATION1_IP1_0"), QStringLiteral("5")},
                            {QStringLiteral("STATION1_IP1_PORT"), QStringLiteral("5000")},
                            {QStringLiteral("SIM_APN"), QStringLiteral("internet")},
                            {QStringLiteral("SIM_PASSWORD"), QStringLiteral("pw")}}));
    // The link takes ownership of the clock, so only a raw pointer is kept. Tests use it to read
    // simulated time and to schedule actions at a given millisecond.
    auto c = std::make_unique<test::TimedClock>();
    clock = c.get();
    session.link().setClock(std::move(c));
    // The line takes the clock by reference, so it can only be built once the clock exists. It
    // joins the in-memory medium to the modem simulation.
    line = std::make_unique<test::GsmLine>(medium, *clock, modem);
    // The session talks to the memory medium as its serial interface; TearDown detaches it again
    // before the medium is destroyed.
    session.setTransport(&medium, Medium::Interface);
    // With codes not shown, the first test expects the preview to lack the access code.
    setCodesShown(false);
    dialog = std::make_unique<TFGPRS_SMS>(&session);
    dialog->edtSMSPhone->setText(kPhone);
    // The verification window is a dialog that would wait for the user. The handler copies the
    // labels and marks it shows, then queues accept with a zero-delay timer so the window closes
    // once its own event loop runs. Because the timer is tied to d, it is dropped if d is gone
    // first.
    QObject::connect(dialog.get(), &TFGPRS_SMS::verifyShown, [this](QDialog* d) {
      // The dialog lives only while it is shown: what it shows is kept here.
      auto* verify = qobject_cast<TFVerify*>(d);
      // Stays false for any dialog that is not a TFVerify, so a test sees true only when a
      // comparison was actually shown.
      verifyShown = verify != nullptr;
      if (verify) {
        passwordText = verify->lblReceivedValues[RowPassword]->text();
        passwordBold = verify->lblReceivedValues[RowPassword]->font().bold();
        ipBold = verify->lblReceivedValues[RowIP]->font().bold();
        ipText = verify->lblReceivedValues[RowIP]->text();
        // The result image's accessible name carries the match or mismatch string that the store
        // tests compare against str::VerifyMatch and str::VerifyMismatch.
        ipMark = verify->imgResult[RowIP]->accessibleName();
      }
      QTimer::singleShot(0, d, &QDialog::accept);
    });
  }
  void TearDown() override {
    // The dialog goes first because it uses the session's port. The port is then closed and the
    // transport cleared, so the session holds no pointer to the medium member that is destroyed
    // after it.
    dialog.reset();
    session.closePort();
    session.setTransport(nullptr, Medium::Interface);
    dm.DataModuleDestroy();
    paths::reset();
  }
  // A modem that gets the answer 15 s after the query went out.
  void script(const QByteArray& replyText, const QByteArray& sender = "+306912345678") {
    GsmModemSim::Script s;
    s.replyText = replyText;
    s.replySender = sender;
    // The delay runs on the timed clock, so the 15 s wait costs no real time.
    s.replyAfterMs = 15000;
    modem.setScript(s);
  }

  test::TempHome home;
  test::RecordingShell shellRec;
  ScriptedMessages boxes;
  TDataModule1 dm;
  GsmModemSim modem;
  MemoryTransport medium;
  PanelSession session;
  // Valid only while the session's link lives; it is never deleted here.
  test::TimedClock* clock = nullptr;  // owned by the link
  std::unique_ptr<test::GsmLine> line;
  std::unique_ptr<TFGPRS_SMS> dialog;
  bool verifyShown = false;
  QString passwordText;
  bool passwordBold = false;
  bool ipBold = false;
  QString ipText;
  QString ipMark;
};

}  // namespace

// With the default settings Send raises no message box and sends a single SMS whose text is built
// from the GPRS row filled in SetUp. Cancel is greyed again once the send is over.
TEST_F(SmsDialogTest, SendsTheProgrammingTextOfTheCheckedStation) {
  dialog->btnSend->click();
  EXPECT_EQ(boxes.count(), 0);
  ASSERT_EQ(modem.sent().size(), 1);
  EXPECT_EQ(modem.sent()[0].number, "6912345678");
  EXPECT_EQ(modem.sent()[0].text, "8152#CS1A#IP:10.0.0.5#PORT:5000#APN:internet#USER:0#PASS:pw");
  // The preview hides the access code and the password.
  EXPECT_FALSE(dialog->RichEdit1->toPlainText().contains(QStringLiteral("8152")));
  EXPECT_TRUE(dialog->RichEdit1->toPlainText().contains(QStringLiteral("CS1A#IP:10.0.0.5")));
  EXPECT_TRUE(dialog->btnSend->isEnabled());
  EXPECT_FALSE(dialog->btnCancel->isEnabled());
}

// Space on "Αποστολή" or "Επαλήθευση" of the shown dialog: the exchange
// greys the button with the focus left on it, so a second press meanwhile
// (Space, a click) reaches that button, which refuses it: one SMS goes out.
// The focus stays on the button throughout and after, also once the
// comparison's window has closed.
TEST_F(SmsDialogTest, TheButtonPressedKeepsTheFocusAndRefusesASecondPress) {
  // The dialog must be shown and active so that real key and mouse presses reach the focused
  // button.
  dialog->show();
  QApplication::setActiveWindow(dialog.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  // Four runs: each of the two buttons, with the second press made as Space and as a click. Each
  // run must add exactly one sent SMS.
  for (QPushButton* button : {dialog->btnSend, dialog->btnVerify})
    for (const test::Press second : {test::Press::Space, test::Press::Click}) {
      SCOPED_TRACE(button->objectName().toStdString() + (second == test::Press::Space ? ", Space" : ", click"));
      // A fresh answer is scripted in every run, so Verify has something to compare each time.
      script("CS1A#IP:10.0.0.5#PORT:5000#APN:internet#USER:-#PASS:pw");
      verifyShown = false;
      button->setFocus();
      ASSERT_EQ(QApplication::focusWidget(), button);
      const qsizetype sentBefore = modem.sent().size();
      bool greyed = false;
      QString focusDuring;
      int reached = -1;
      // Counts the presses that are delivered to this button, whether it is enabled or not.
      test::PressesReaching presses(button);
      // Fires 1 ms into the exchange on the simulated clock, while the first press is still being
      // handled. It records whether the button is greyed and where the focus is, then makes the
      // second press and counts whether it landed on the button.
      clock->at(clock->nowMs() + 1, [&] {
        greyed = !button->isEnabled();
        focusDuring = test::focusName(QApplication::focusWidget());
        const int before = presses.count;
        test::press(dialog.get(), button, second);
        reached = presses.count - before;
      });
      // The checks below run after this returns, so the whole exchange, including the scheduled
      // second press, happens inside this call.
      test::press(dialog.get(), button, test::Press::Space);
      EXPECT_EQ(boxes.count(), 0);
      EXPECT_EQ(modem.sent().size(), sentBefore + 1);
      EXPECT_EQ(verifyShown, button == dialog->btnVerify);
      EXPECT_TRUE(greyed);
      EXPECT_EQ(focusDuring.toStdString(), button->objectName().toStdString());
      // One press reaching the button, together with only one more SMS sent, shows that the greyed
      // button took the second press and refused it.
      EXPECT_EQ(reached, 1) << "the second press reached no button";
      EXPECT_TRUE(button->isEnabled());
      EXPECT_EQ(QApplication::activeWindow(), dialog.get());
      EXPECT_EQ(test::focusName(QApplication::focusWidget()).toStdString(), button->objectName().toStdString());
    }
}

TEST_F(SmsDialogTest, VerifyComparesTheAnswerOfTheNumberDialled) {
  // The answer gives the password as "PW" where the row holds "pw", so every field matches except
  // the password.
  script("CS1A#IP:10.0.0.5#PORT:5000#APN:internet#USER:-#PASS:PW");
  dialog->btnVerify->click();
  EXPECT_EQ(boxes.count(), 0);
  ASSERT_EQ(modem.sent().size(), 1);
  EXPECT_EQ(modem.sent()[0].text, "8152#CS1A#");
  // Text mode first; the store is emptied and listed before the query goes out.
  const QList<QByteArray> commands = modem.commands();
  // The position of the send command splits the modem log into before and after the query.
  const qsizetype query = commands.indexOf("AT+CMGS=\"6912345678\"");
  EXPECT_LT(commands.indexOf("AT+CMGF=1"), commands.indexOf("AT+CMGD=1,4"));
  EXPECT_LT(commands.indexOf("AT+CMGD=1,4"), commands.indexOf("AT+CMGL=\"ALL\""));
  EXPECT_LT(commands.indexOf("AT+CMGL=\"ALL\""), query);
  // A delete-all after the query could remove the very answer being waited for.
  EXPECT_FALSE(commands.mid(query).contains("AT+CMGD=1,4")) << "nothing deleted once the query is out";
  ASSERT_TRUE(verifyShown);
  ASSERT_TRUE(dialog->verifyValues().has_value());
  const VerifyValues& v = *dialog->verifyValues();
  EXPECT_TRUE(v.matches(RowIP) && v.matches(RowPort) && v.matches(RowUser) && v.matches(RowApn));
  EXPECT_FALSE(v.matches(RowPassword));
  // The password is shown masked and in bold because it differs; the matching IP stays in regular
  // weight.
  EXPECT_EQ(passwordText, QStringLiteral("●●"));
  EXPECT_TRUE(passwordBold);
  EXPECT_FALSE(ipBold);
}

// GSM modems of every kind, each verifying twice in a row. Each time an
// answer to an earlier query comes in late, while the modem registers for
// the new one; the answer shown must be the one to this query. What the
// modem is left holding is the answer read, whatever it did with the
// deletion, so that verifications never fill it.
struct GsmModemKind {
  // Used both by PrintTo and by the name generator below, so it must be a valid test name.
  const char* name;
  // After the run's script is set: the answer 15 s after the query went
  // out, and the late answer to an earlier one.
  std::function<void(GsmModemSim::Script&)> setUp;
  // Each entry is stored from the scripted sender as "REC READ" before the first verification.
  QList<QByteArray> storedAtStart;  // read messages of the number dialled
};

// Lets gtest print a parameter by its name rather than as raw bytes.
void PrintTo(const GsmModemKind& k, std::ostream* os) { *os << k.name; }

// Reuses the whole SmsDialogTest setup; only the modem's behaviour varies by parameter.
class SmsDialogStoreTest : public SmsDialogTest, public ::testing::WithParamInterface<GsmModemKind> {};

QList<QByteArray> oldAnswers(int n, int textLength = 20) {
  QList<QByteArray> texts;
  for (int i = 0; i < n; ++i)
    texts << "CS1A#IP:9.9.9." + QByteArray::number(i % 250) + "#PORT:1#" + QByteArray(textLength, 'x');
  return texts;
}

// Earlier answers whose texts hold lines that read as final result codes.
const QList<QByteArray> kTextsWithResultLines{
    "OK", "BOOKING", "ERROR", "CS1A#IP:9.9.9.9#PORT:1#APN:OKNET#USER:-#PASS:pw",
    "CS1A#IP:1.1.1.1#PORT:1#APN:x#USER:-#PASS:pw\r\nOK\r\nthen more", "first\r\nERROR\r\n+CMGL: 9,\"REC READ\"\r\nlast",
    "x\nOK\ny"};

// SIMCom's network time and readiness lines.
const QList<QByteArray> kSimcomStatus{"*PSUTTZ: 2026,12,15,21,30,0,\"+8\",0", "DST: 0", "Call Ready", "SMS Ready",
                                      "RDY"};

TEST_P(SmsDialogStoreTest, EachVerificationShowsTheAnswerToItsOwnQuery) {
  const GsmModemKind& kind = GetParam();
  // This first script is set before anything is stored, so the kind's capacity and other settings
  // already apply to the stored messages.
  GsmModemSim::Script first;
  kind.setUp(first);
  modem.setScript(first);  // the store's size
  // store returns a value above zero for each message the modem kept.
  for (const QByteArray& text : kind.storedAtStart) ASSERT_GT(modem.store("+306912345678", text, "REC READ"), 0);
  const struct {
    const char* answer;
    const char* ip;
    bool same;
  } runs[] = {
      {"CS1A#xIP:10.0.0.5#PORT:5000#APN:OKNET#USER:-#PASS:pw", ":10.0.0.5", false},
      {"CS1A#IP:10.0.0.5#PORT:5000#APN:OKNET#USER:-#PASS:pw", "10.0.0.5", true},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.answer);
    verifyShown = false;
    GsmModemSim::Script s;
    s.replyText = run.answer;
    s.replyAfterMs = 15000;
    s.lateText = "CS1A#IP:6.6.6.6#PORT:1#APN:late#USER:-#PASS:pw";
    // The kind runs after the run's fields, so a kind such as AnswersAtOnce replaces the 15000 ms
    // delay with 1000.
    kind.setUp(s);
    modem.setScript(s);
    dialog->btnVerify->click();
    EXPECT_EQ(boxes.count(), 0);
    ASSERT_TRUE(verifyShown);
    EXPECT_EQ(ipText, QString::fromLatin1(run.ip));
    EXPECT_EQ(ipMark, run.same ? str::VerifyMatch : str::VerifyMismatch);
    EXPECT_EQ(ipBold, !run.same);
    ASSERT_TRUE(dialog->verifyValues().has_value());
    EXPECT_EQ(dialog->verifyValues()->received[RowIP], QString::fromLatin1(run.ip));
    EXPECT_EQ(dialog->verifyValues()->received[RowApn], QStringLiteral("OKNET"));
    EXPECT_EQ(modem.storedTexts(), QList<QByteArray>{run.answer});
  }
  // Two runs send two queries; the late answers come from the modem and are never counted as sent.
  EXPECT_EQ(modem.sent().size(), 2);
}

using Deletion = GsmModemSim::Deletion;
using Script = GsmModemSim::Script;
// The name generator returns each kind's name, so test names read as the modem's behaviour; gtest
// accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(
    Modems, SmsDialogStoreTest,
    ::testing::Values(
        GsmModemKind{"StartsInPduMode", [](Script&) {}, {}},
        GsmModemKind{"StartsInTextMode", [](Script& s) { s.textModeAtStart = true; }, {}},
        GsmModemKind{"HasNoListing", [](Script& s) { s.listing = false; }, oldAnswers(3)},
        GsmModemKind{"AnswersOkToDeleteAllAndKeepsItsMessages", [](Script& s) { s.deleteAll = Deletion::Ignored; },
                     oldAnswers(3)},
        GsmModemKind{"RefusesToDeleteAll", [](Script& s) { s.deleteAll = Deletion::Refused; }, oldAnswers(3)},
        GsmModemKind{"KeepsItsMessagesAndAnnouncesNewOnes",
                     [](Script& s) {
                       s.deleteAll = Deletion::Ignored;
                       s.announce = true;
                     },
                     oldAnswers(2)},
        // The late answer fills the store.
        GsmModemKind{"KeepsAFullStore",
                     [](Script& s) {
                       s.deleteAll = Deletion::Ignored;
                       // The three old answers plus the late one make four, the capacity, so the
                       // store is full when the real answer is due.
                       s.capacity = 4;
                     },
                     oldAnswers(3)},
        GsmModemKind{"KeepsTextsThatHoldOk", [](Script& s) { s.deleteAll = Deletion::Ignored; }, kTextsWithResultLines},
        GsmModemKind{"KeepsTextsThatHoldOkAndGivesNoLengths",
                     [](Script& s) {
                       s.deleteAll = Deletion::Ignored;
                       s.lengths = false;
                     },
                     kTextsWithResultLines},
        GsmModemKind{"KeepsAStoreOfManyMessages",
                     [](Script& s) {
                       s.deleteAll = Deletion::Ignored;
                       // 250 stored answers of 120 padding characters each give a listing far
                       // longer than the other kinds.
                       s.capacity = 255;
                     },
                     oldAnswers(250, 120)},
        GsmModemKind{"WritesAtSerialPace",
                     [](Script& s) {
                       s.deleteAll = Deletion::Ignored;
                       s.capacity = 50;
                       s.charMs = 1;  // about 9600 baud
                     },
                     oldAnswers(40)},
        // The answer comes about a second after the query, before the
        // store is first listed after it.
        GsmModemKind{"AnswersAtOnce", [](Script& s) { s.replyAfterMs = 1000; }, oldAnswers(3)},
        GsmModemKind{"AnswersAtOnceAndHasNoListing",
                     [](Script& s) {
                       s.replyAfterMs = 1000;
                       s.listing = false;
                     },
                     oldAnswers(3)},
        GsmModemKind{"AnswersAtOnceAndKeepsItsMessages",
                     [](Script& s) {
                       s.replyAfterMs = 1000;
                       s.deleteAll = Deletion::Ignored;
                     },
                     oldAnswers(3)},
        // The network takes 3.3 s to take the query; the answer comes in meanwhile.
        GsmModemKind{"IsSlowToSend",
                     [](Script& s) {
                       s.sendMs = 3300;
                       s.replyAfterMs = 1000;
                     },
                     oldAnswers(3)},
        GsmModemKind{"IsSlowToSendAndHasNoListing",
                     [](Script& s) {
                       s.sendMs = 3300;
                       s.listing = false;
                     },
                     oldAnswers(3)},
        // A busy SIM answers the first listings or reads with a transient error.
        GsmModemKind{"IsBusyAtTheFirstListing",
                     [](Script& s) {
                       s.busyListings = 1;
                       s.busyError = "+CMS ERROR: 500";
                     },
                     oldAnswers(3)},
        GsmModemKind{"IsBusyAtTheListingsAndKeepsItsMessages",
                     [](Script& s) {
                       s.busyListings = 3;
                       s.busyError = "+CME ERROR: 14";
                       s.deleteAll = Deletion::Ignored;
                     },
                     oldAnswers(3)},
        GsmModemKind{"IsBusyWhenTheAnswerIsRead",
                     [](Script& s) {
                       s.busyReads = 2;
                       s.busyError = "+CMS ERROR: 314";
                       s.deleteAll = Deletion::Ignored;
                     },
                     oldAnswers(3)},
        GsmModemKind{"IsBusyLongWhenTheAnswerIsRead",
                     [](Script& s) {
                       // Twice as many busy reads as the retry limit's tries (MaxTransientRetries
                       // plus the first), so the reads fail past one full round of retries.
                       s.busyReads = 2 * (AtDialogue::MaxTransientRetries + 1);
                       s.busyError = "+CMS ERROR: 500";
                     },
                     oldAnswers(3)},
        // A busy SIM past the retries, a refused listing, a listing slow to
        // begin and none at all, on modems that keep their messages through
        // AT+CMGD=1,4; a listed message that cannot be read at first.
        GsmModemKind{"IsBusyPastTheRetriesAtTheListingAndKeepsItsMessages",
                     [](Script& s) {
                       // One more busy listing than the retries allow, on a modem whose delete-all
                       // leaves its messages in place.
                       s.busyListings = AtDialogue::MaxTransientRetries + 1;
                       s.busyError = "+CME ERROR: 14";
                       s.deleteAll = Deletion::Ignored;
                     },
                     oldAnswers(3)},
        GsmModemKind{"RefusesTheListingAndKeepsItsMessages",
                     [](Script& s) {
                       s.listing = false;
                       s.listingRefusal = "+CMS ERROR: 302";
                       s.deleteAll = Deletion::Ignored;
                     },
                     oldAnswers(3)},
        GsmModemKind{"HasNoListingAndKeepsItsMessages",
                     [](Script& s) {
                       s.listing = false;
                       s.deleteAll = Deletion::Ignored;
                     },
                     oldAnswers(3)},
        GsmModemKind{"HasNoListingKeepsItsMessagesAndGivesNoLengths",
                     [](Script& s) {
                       s.listing = false;
                       s.deleteAll = Deletion::Ignored;
                       s.lengths = false;
                     },
                     kTextsWithResultLines},
        GsmModemKind{"BeginsItsListingAfter3500MsAndKeepsItsMessages",
                     [](Script& s) {
                       s.listingMs = 3500;
                       s.deleteAll = Deletion::Ignored;
                     },
                     oldAnswers(3)},
        GsmModemKind{"BeginsItsListingAfter6000MsAndKeepsItsMessages",
                     [](Script& s) {
                       s.listingMs = 6000;
                       s.deleteAll = Deletion::Ignored;
                     },
                     oldAnswers(3)},
        GsmModemKind{"BeginsItsListingAfter10000MsKeepsItsMessagesAndGivesNoLengths",
                     [](Script& s) {
                       s.listingMs = 10000;
                       s.deleteAll = Deletion::Ignored;
                       s.lengths = false;
                     },
                     oldAnswers(3)},
        GsmModemKind{"CannotReadAListedMessageAtFirst",
                     [](Script& s) {
                       s.busyReads = 1;
                       s.busyError = "+CMS ERROR: 321";
                       s.deleteAll = Deletion::Ignored;
                     },
                     oldAnswers(3)},
        // Only a position read empty before the query is known to be: the
        // late answer sits where a count one short never reaches.
        GsmModemKind{"HasNoListingAndCountsOneMessageTooFew",
                     [](Script& s) {
                       s.listing = false;
                       s.storeUseShort = 1;
                     },
                     oldAnswers(3)},
        GsmModemKind{"NeverAnswersTheListing", [](Script& s) { s.listingUnanswered = true; }, oldAnswers(3)},
        GsmModemKind{"NeverAnswersTheListingAndGivesNoLengths",
                     [](Script& s) {
                       s.listingUnanswered = true;
                       s.lengths = false;
                     },
                     kTextsWithResultLines},
        GsmModemKind{"IsBusyAtPositionOneAndHasNoListing",
                     [](Script& s) {
                       // Reads fail three times, there is no listing, and the answer arrives after
                       // 1000 ms, so it can come in while reads are still being refused.
                       s.busyReads = 3;
                       s.busyError = "+CME ERROR: 14";
                       s.listing = false;
                       s.replyAfterMs = 1000;
                     },
                     oldAnswers(3)},
        // Status lines of other shapes after every final result, as SIMCom
        // and Telit modems send them.
        GsmModemKind{"FollowsEveryResultWithSimcomStatusLines",
                     [](Script& s) { s.afterResult = kSimcomStatus; },
                     oldAnswers(3)},
        GsmModemKind{"FollowsEveryResultWithSimcomStatusLinesAndGivesNoLengths",
                     [](Script& s) {
                       s.afterResult = kSimcomStatus;
                       s.lengths = false;
                     },
                     oldAnswers(3)},
        GsmModemKind{"FollowsEveryResultWithTelitsQssKeepsItsMessagesAndGivesNoLengths",
                     [](Script& s) {
                       s.afterResult = {"#QSS: 1"};
                       s.deleteAll = Deletion::Ignored;
                       s.lengths = false;
                     },
                     oldAnswers(3)}),
    [](const ::testing::TestParamInfo<GsmModemKind>& p) { return std::string(p.param.name); });

// Runs twice: the storage-use reply with the storage name and without it. With both deletions
// refused and three old answers in a store of three, no answer could be stored, so the dialog must
// say so before sending anything.
TEST_F(SmsDialogTest, AFullStoreThatCannotBeEmptiedIsNamedAtOnce) {
  for (const bool named : {true, false}) {
    SCOPED_TRACE(named ? "+CPMS: \"SM\",3,3,..." : "+CPMS: 3,3,...");
    boxes.clear();
    // The box list and the store are cleared so that the second pass starts empty.
    modem.clearStore();
    // Only commands heard in this pass count, not those from the pass before.
    const qsizetype heardBefore = modem.commands().size();
    GsmModemSim::Script s;
    s.deleteAll = GsmModemSim::Deletion::Refused;
    s.deleteOne = GsmModemSim::Deletion::Refused;
    s.capacity = 3;
    s.bareStoreUse = !named;
    s.replyText = "CS1A#IP:10.0.0.5#PORT:5000#APN:internet#USER:-#PASS:pw";
    s.replyAfterMs = 15000;
    modem.setScript(s);
    for (const QByteArray& text : oldAnswers(3)) modem.store("+306912345678", text, "REC READ");
    // A verification that waited for an answer would take at least AnswerLimitMs, so staying under
    // a third of it shows the refusal came at once.
    const qint64 start = clock->nowMs();
    dialog->btnVerify->click();
    EXPECT_FALSE(verifyShown);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.shown()[0].text, str::SmsStoreFull);
    EXPECT_EQ(modem.commands().mid(heardBefore).count("AT+CPMS?"), 1);
    EXPECT_LT(clock->nowMs() - start, SmsSession::AnswerLimitMs / 3) << "said, not waited on";
    EXPECT_TRUE(modem.sent().isEmpty()) << "no query that no answer can follow";
    EXPECT_TRUE(dialog->btnVerify->isEnabled());
  }
}

// A modem whose store cannot be known: no query goes out, and the box says
// why; the old answer it keeps is never shown.
TEST_F(SmsDialogTest, AStoreThatCannotBeKnownIsNamedAndNoQueryGoesOut) {
  // Two ways the store stays unknown, each with its own message: listings that stay busy, and a
  // message that cannot be read when there is no listing.
  const struct {
    const char* name;
    std::function<void(GsmModemSim::Script&)> setUp;
    QString message;
  } cases[] = {
      {"a SIM busy for good",
       [](GsmModemSim::Script& s) {
         // Far more busy listings than any retry count, so the listing never succeeds.
         s.busyListings = 1000;
         s.busyError = "+CME ERROR: 14";
       },
       str::SmsStoreBusy},
      {"no listing, the message there refused",
       [](GsmModemSim::Script& s) {
         s.listing = false;
         s.busyReads = 1000;
         s.busyError = "+CMS ERROR: 302";
       },
       str::SmsStoreUnknown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.clear();
    modem.clearStore();
    GsmModemSim::Script s;
    // Delete-all is ignored, so the old answer stays stored for the whole run.
    s.deleteAll = GsmModemSim::Deletion::Ignored;
    s.replyText = "CS1A#IP:10.0.0.5#PORT:5000#APN:internet#USER:-#PASS:pw";
    s.replyAfterMs = 1000;
    c.setUp(s);
    modem.setScript(s);
    // An old answer from the dialled number; the window must never show it.
    modem.store("+306912345678", "CS1A#IP:1.1.1.1#PORT:1#APN:old#USER:-#PASS:old", "REC READ");
    dialog->btnVerify->click();
    EXPECT_FALSE(verifyShown);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.shown()[0].text, c.message);
    EXPECT_EQ(boxes.shown()[0].caption, str::SmsVerifyFailedCaption);
    EXPECT_TRUE(modem.sent().isEmpty());
    EXPECT_TRUE(dialog->btnVerify->isEnabled());
  }
}

// A modem that keeps every message still holds the previous answer when
// another number's message comes in whose text has a line shaped as a
// listing header naming the number dialled at that answer's position: the
// verification shows the new answer, with text lengths and without, and
// never waits on the length such a line gives.
TEST_F(SmsDialogTest, AHeaderInAnotherNumbersTextNeverMakesTheOldAnswerTheNewOne) {
  // A line shaped as a listing header that names the dialled number at index 1, which is where the
  // old answer is stored.
  const QByteArray forged = "+CMGL: 1,\"REC UNREAD\",\"+306912345678\",,\"26/12/13,23:59:59+08\"";
  for (const bool lengths : {true, false}) {
    // With no length field and with one, each under modems that give lengths and those that do
    // not: four runs in all.
    for (const QByteArray& lengthField : {QByteArray(), QByteArray(",145,120")}) {
      SCOPED_TRACE(std::string(lengths ? "lengths" : "no lengths") + (lengthField.isEmpty() ? "" : ", a length field"));
      verifyShown = false;
      boxes.clear();
      modem.clearStore();
      GsmModemSim::Script s;
      s.deleteAll = GsmModemSim::Deletion::Ignored;
      // Single deletes are refused as well, so the old answer cannot be removed from position 1.
      s.deleteOne = GsmModemSim::Deletion::Refused;
      s.lengths = lengths;
      s.replyText = "CS1A#IP:10.0.0.5#PORT:5000#APN:internet#USER:-#PASS:pw";
      s.replyAfterMs = 15000;
      // The header line sits inside another sender's text, between two ordinary lines.
      s.otherText = "hello\r\n" + forged + lengthField + "\r\nbye";
      modem.setScript(s);
      // Position 1 is checked so that the header's index points at the old answer.
      ASSERT_EQ(modem.store("+306912345678", "CS1A#IP:1.1.1.1#PORT:1#APN:old#USER:-#PASS:old", "REC READ"), 1);
      const qint64 start = clock->nowMs();
      dialog->btnVerify->click();
      EXPECT_EQ(boxes.count(), 0);
      ASSERT_TRUE(verifyShown);
      EXPECT_EQ(ipText, QStringLiteral("10.0.0.5"));
      // Reading as soon as the answer arrives keeps the run far under the answer limit; waiting on
      // the length the header gives would not.
      EXPECT_LT(clock->nowMs() - start, SmsSession::AnswerLimitMs / 3) << "read once it came";
    }
  }
}

TEST_F(SmsDialogTest, AnAnswerFromAnotherNumberIsIgnored) {
  // The answer comes from a different sender, so it never counts as a reply.
  script("CS1A#IP:6.6.6.6#PORT:1#APN:x#USER:x#PASS:x", "+306999999999");
  // The limit is set to 40000 ms so the test can check that the full limit was waited out.
  dialog->session()->setAnswerLimitMs(40000);
  const qint64 start = clock->nowMs();
  dialog->btnVerify->click();
  EXPECT_FALSE(verifyShown);
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown()[0].text, str::SmsVerifyFailed);
  // Deleting position 1 removes the stranger's message, leaving the store empty.
  EXPECT_TRUE(modem.commands().contains("AT+CMGD=1")) << "the stranger's message is deleted";
  EXPECT_EQ(modem.storedMessages(), 0);
  EXPECT_GE(clock->nowMs() - start, 40000) << "the answer was waited for as long as allowed";
}

TEST_F(SmsDialogTest, CancelDuringThePauseEndsTheRun) {
  script("CS1A#IP:10.0.0.5#PORT:5000#APN:internet#USER:-#PASS:pw");
  qsizetype heardAtSend = -1;
  // The cancel is scheduled from the moment the query goes out, so it lands in the pause while the
  // dialog waits for the answer.
  QObject::connect(dialog.get(), &TFGPRS_SMS::querySent, dialog.get(), [this, &heardAtSend] {
    heardAtSend = modem.commands().size();
    // 500 ms later on the simulated clock; the handler runs from inside the Verify click.
    clock->at(clock->nowMs() + 500, [this] { dialog->btnCancel->click(); });
  });
  dialog->btnVerify->click();
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown()[0].text, str::SmsVerifyFailed);
  ASSERT_GE(heardAtSend, 0);
  // Once cancelled, the modem hears no more commands, such as listings or reads.
  EXPECT_TRUE(modem.commands().mid(heardAtSend).isEmpty()) << "nothing asked of the store after the cancel";
  EXPECT_FALSE(verifyShown);
  EXPECT_TRUE(dialog->btnVerify->isEnabled());
}

// Each case must end in its message box before any command reaches the modem: an empty phone
// number, and a link already marked connected.
TEST_F(SmsDialogTest, RefusalsBeforeAnythingIsSent) {
  struct Case {
    QString phone;
    bool connected;
    QString message;
  } cases[] = {
      {QString(), false, str::SmsNoPhone},
      {kPhone, true, str::SmsPortInUse},
  };
  for (const Case& c : cases) {
    boxes.clear();
    dialog->edtSMSPhone->setText(c.phone);
    // Marks the link as connected without opening it, so the dialog finds its port already taken.
    test::StandInMedium::markConnected(session.link(), c.connected);
    dialog->btnSend->click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.shown()[0].text, c.message);
  }
  // Cleared again so TearDown closes the port normally.
  test::StandInMedium::markConnected(session.link(), false);
  EXPECT_TRUE(modem.commands().isEmpty());
}

TEST_F(SmsDialogTest, ThePhoneNumberIsKeptInTheSettingsFile) {
  dialog->edtSMSPhone->setText(QStringLiteral("6900000009"));
  // The settings file is read only after reject, so the number has been written by the time the
  // dialog is rejected.
  dialog->reject();
  IniFile ini(paths::iniPath());
  ini.load();
  EXPECT_EQ(ini.readString(QStringLiteral("SMS Settings"), QStringLiteral("PhoneNumber")), QStringLiteral("6900000009"));
  // A new dialog on the same session starts with the saved number.
  TFGPRS_SMS again(&session);
  EXPECT_EQ(again.edtSMSPhone->text(), QStringLiteral("6900000009"));
}

TEST_F(SmsDialogTest, FlowControlIsOffWhileTheDialogUsesThePortAndBackAfter) {
  // The communication page set to the PSTN modem leaves RTS/CTS on; the GSM
  // modem is switched through RTS, so the dialog must take the line itself.
  dialog.reset();
  session.serial().setHardwareFlowControl(true);
  dialog = std::make_unique<TFGPRS_SMS>(&session);
  dialog->edtSMSPhone->setText(kPhone);
  dialog->btnSend->click();
  EXPECT_EQ(boxes.count(), 0);
  ASSERT_EQ(modem.sent().size(), 1);
  // Flow control is off while the dialog holds the port.
  EXPECT_FALSE(session.serial().hardwareFlowControl());
  dialog.reset();
  // Destroying the dialog puts back the flow control that was set before it.
  EXPECT_TRUE(session.serial().hardwareFlowControl());
}
