// The SMS programming dialog against the GSM modem peer on a pseudo-terminal.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>

#include "GsmModemSim.h"
#include "database/CustomerDefaults.h"
#include "database/DataModule.h"
#include "database/Schema.h"
#include "link/MediaFixture.h"
#include "link/PanelSession.h"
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
#include "support/TestSupport.h"
#include "support/StandInMedium.h"

using namespace orvane;
using namespace orvane::gprs;
using orvane::sim::GsmModemSim;

namespace {

const QString kPhone = QStringLiteral("6912345678");

class SmsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    paths::reset();
    ASSERT_TRUE(QDir().mkpath(home.file("Databases")));
    ASSERT_TRUE(createDatabases(home.file("Databases")));
    ASSERT_TRUE(dm.DataModuleCreate());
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
    QString error;
    ASSERT_TRUE(modem.start(&error)) << error.toStdString();
    session.serial().setPortName(modem.devicePath());
    test::useScaledClock(session.link());
    setCodesShown(false);
    dialog = std::make_unique<TFGPRS_SMS>(&session);
    dialog->edtSMSPhone->setText(kPhone);
    QObject::connect(dialog.get(), &TFGPRS_SMS::verifyShown, [this](QDialog* d) {
      // The dialog lives only while it is shown: what it shows is kept here.
      auto* verify = qobject_cast<TFVerify*>(d);
      verifyShown = verify != nullptr;
      if (verify) {
        passwordText = verify->lblReceivedValues[RowPassword]->text();
        passwordBold = verify->lblReceivedValues[RowPassword]->font().bold();
        ipBold = verify->lblReceivedValues[RowIP]->font().bold();
        ipText = verify->lblReceivedValues[RowIP]->text();
        ipMark = verify->imgResult[RowIP]->accessibleName();
      }
      QTimer::singleShot(0, d, &QDialog::accept);
    });
  }
  void TearDown() override {
    dialog.reset();
    session.closePort();
    dm.DataModuleDestroy();
    paths::reset();
  }
  void script(const QByteArray& replyText, const QByteArray& sender = "+306912345678") {
    GsmModemSim::Script s;
    s.replyText = replyText;
    s.replySender = sender;
    s.replyAfterPolls = 2;
    modem.setScript(s);
  }

  test::TempHome home;
  test::RecordingShell shellRec;
  ScriptedMessages boxes;
  TDataModule1 dm;
  GsmModemSim modem;
  PanelSession session;
  std::unique_ptr<TFGPRS_SMS> dialog;
  bool verifyShown = false;
  QString passwordText;
  bool passwordBold = false;
  bool ipBold = false;
  QString ipText;
  QString ipMark;
};

}  // namespace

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

TEST_F(SmsDialogTest, VerifyComparesTheAnswerOfTheNumberDialled) {
  script("CS1A#IP:10.0.0.5#PORT:5000#APN:internet#USER:-#PASS:PW");
  dialog->btnVerify->click();
  EXPECT_EQ(boxes.count(), 0);
  ASSERT_EQ(modem.sent().size(), 1);
  EXPECT_EQ(modem.sent()[0].text, "8152#CS1A#");
  // The store was emptied before the query went out.
  const QList<QByteArray> commands = modem.commands();
  EXPECT_LT(commands.indexOf("AT+CMGD=1,4"), commands.indexOf("AT+CMGF=1"));
  ASSERT_TRUE(verifyShown);
  ASSERT_TRUE(dialog->verifyValues().has_value());
  const VerifyValues& v = *dialog->verifyValues();
  EXPECT_TRUE(v.matches(RowIP) && v.matches(RowPort) && v.matches(RowUser) && v.matches(RowApn));
  EXPECT_FALSE(v.matches(RowPassword));
  EXPECT_EQ(passwordText, QStringLiteral("●●"));
  EXPECT_TRUE(passwordBold);
  EXPECT_FALSE(ipBold);
}

// Modems that keep an earlier answer in their store: the second answer comes
// in at the next free position while the first still holds position 1. One
// test per modem, so that they run side by side.
struct StoreKeeping {
  const char* modem;
  GsmModemSim::Script::DeleteAll deleteAll;
  bool announce;
  const char* oldUnread;  // a message of the number dialled, stored before the first query
};

void PrintTo(const StoreKeeping& k, std::ostream* os) { *os << k.modem; }

class SmsDialogStoreTest : public SmsDialogTest, public ::testing::WithParamInterface<StoreKeeping> {};

TEST_P(SmsDialogStoreTest, EachVerificationShowsTheAnswerItRead) {
  const StoreKeeping& m = GetParam();
  if (m.oldUnread) modem.store("+306912345678", m.oldUnread);
  const struct {
    const char* answer;
    const char* ip;
    bool same;
  } runs[] = {
      {"CS1A#xIP:10.0.0.5#PORT:5000#APN:internet#USER:-#PASS:pw", ":10.0.0.5", false},
      {"CS1A#IP:10.0.0.5#PORT:5000#APN:internet#USER:-#PASS:pw", "10.0.0.5", true},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.answer);
    verifyShown = false;
    GsmModemSim::Script s;
    s.replyText = run.answer;
    s.replyAfterPolls = 2;
    s.deleteAll = m.deleteAll;
    s.announce = m.announce;
    modem.setScript(s);
    const qsizetype wipesBefore = modem.commands().count("AT+CMGD=1,4");
    dialog->btnVerify->click();
    EXPECT_EQ(boxes.count(), 0);
    ASSERT_TRUE(verifyShown);
    EXPECT_EQ(ipText, QString::fromLatin1(run.ip));
    EXPECT_EQ(ipMark, run.same ? str::VerifyMatch : str::VerifyMismatch);
    EXPECT_EQ(ipBold, !run.same);
    ASSERT_TRUE(dialog->verifyValues().has_value());
    EXPECT_EQ(dialog->verifyValues()->received[RowIP], QString::fromLatin1(run.ip));
    // Each query asked the modem to empty its store before it went out.
    EXPECT_GT(modem.commands().count("AT+CMGD=1,4"), wipesBefore);
  }
  EXPECT_EQ(modem.sent().size(), 2);
}

using DeleteAll = GsmModemSim::Script::DeleteAll;
INSTANTIATE_TEST_SUITE_P(
    Modems, SmsDialogStoreTest,
    ::testing::Values(StoreKeeping{"EmptiesItsStore", DeleteAll::Deletes, false, nullptr},
                      StoreKeeping{"AnswersOkAndKeepsItsMessages", DeleteAll::Ignored, false, nullptr},
                      StoreKeeping{"RefusesToDeleteAll", DeleteAll::Refused, false, nullptr},
                      StoreKeeping{"KeepsAnOldUnreadAnswerAndAnnouncesNewOnes", DeleteAll::Ignored, true,
                                   "CS1A#IP:9.9.9.9#PORT:1#APN:x#USER:-#PASS:pw"}),
    [](const ::testing::TestParamInfo<StoreKeeping>& p) { return std::string(p.param.modem); });

TEST_F(SmsDialogTest, AnAnswerFromAnotherNumberIsIgnored) {
  script("CS1A#IP:6.6.6.6#PORT:1#APN:x#USER:x#PASS:x", "+306999999999");
  dialog->session()->setAnswerLimitMs(20000);
  dialog->btnVerify->click();
  EXPECT_FALSE(verifyShown);
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown()[0].text, str::SmsVerifyFailed);
  EXPECT_TRUE(modem.commands().contains("AT+CMGD=1")) << "the stranger's message is deleted";
  EXPECT_EQ(modem.storedMessages(), 0);
}

TEST_F(SmsDialogTest, CancelDuringThePauseEndsTheRun) {
  script("CS1A#IP:10.0.0.5#PORT:5000#APN:internet#USER:-#PASS:pw");
  QObject::connect(dialog.get(), &TFGPRS_SMS::querySent, dialog.get(),
                   [this] { QTimer::singleShot(0, dialog->btnCancel, &QPushButton::click); });
  dialog->btnVerify->click();
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown()[0].text, str::SmsVerifyFailed);
  EXPECT_EQ(modem.commands().count("AT+CMGR=1"), 0);
  EXPECT_EQ(modem.commands().count("AT+CMGL=\"ALL\""), 1) << "the store is listed only before the query";
  EXPECT_FALSE(verifyShown);
  EXPECT_TRUE(dialog->btnVerify->isEnabled());
}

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
    test::StandInMedium::markConnected(session.link(), c.connected);
    dialog->btnSend->click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.shown()[0].text, c.message);
  }
  test::StandInMedium::markConnected(session.link(), false);
  EXPECT_TRUE(modem.commands().isEmpty());
}

TEST_F(SmsDialogTest, ThePhoneNumberIsKeptInTheSettingsFile) {
  dialog->edtSMSPhone->setText(QStringLiteral("6900000009"));
  dialog->reject();
  IniFile ini(paths::iniPath());
  ini.load();
  EXPECT_EQ(ini.readString(QStringLiteral("SMS Settings"), QStringLiteral("PhoneNumber")), QStringLiteral("6900000009"));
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
  EXPECT_FALSE(session.serial().hardwareFlowControl());
  dialog.reset();
  EXPECT_TRUE(session.serial().hardwareFlowControl());
}
