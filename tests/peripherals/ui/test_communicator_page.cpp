// The communicator page: its input rules, masking, presets and which block
// its buttons move.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "support/FramePageFixture.h"
#include "peripherals/CommunicatorBlocks.h"
#include "peripherals/CommunicatorTransfer.h"
#include "peripherals/ui/UGPRS.h"
#include "platform/strings/StringsCommunicator.h"

using namespace orvane;
using namespace orvane::gprs;

namespace {

// Fixture for the communicator page: it builds the page after writing presets, finds widgets by
// object name and reads back the rows the page stores, so each test edits widgets and checks the
// stored rows.
class CommunicatorPageTest : public test::FramePageTest<TfrmGPRS> {
 protected:
  void beforeFrame() override {
    // The file is written before the page is built, so the page fills its preset lists from it;
    // cmbKnownStations2 then holds an empty item and these two presets.
    writeSettings("[Communicator Settings]\n"
                  "Preset1=Κέντρο Α|10.0.0.5:9000|10.0.0.6:9001\n"
                  "Preset2=Κέντρο Β|10.1.1.1:80|\n");
  }
  void writeSettings(const QByteArray& text) {
    // WriteOnly truncates the file, so these lines replace any earlier settings; the ASSERT ends
    // only this helper if the file cannot be opened.
    QFile f(paths::iniPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  template <class T>
  T* child(const char* name) {
    T* w = page->findChild<T*>(QString::fromLatin1(name));
    // EXPECT rather than ASSERT: a missing widget fails the test, and the caller still gets
    // nullptr back.
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Reads the first GPRS row; first() requires that the customer has at least one such row.
  CommunicatorParams stored() { return paramsFromRecord(dm.customerRows(QStringLiteral("GPRS")).first()); }
  static void focus(QWidget* w, QEvent::Type type) {
    // The event goes straight to the widget and moves no real focus, so the page's enter and leave
    // handlers run even while the window is hidden.
    QFocusEvent e(type, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &e);
  }
};

}  // namespace

TEST_F(CommunicatorPageTest, KeysAndPasswordAreMaskedUntilTheSwitchShowsCodes) {
  auto* key1 = child<QLineEdit>("edtStation1EncryptionKey");
  auto* key2 = child<QLineEdit>("edtStation2EncryptionKey");
  auto* password = child<QLineEdit>("edtPassword");
  // The first key starts out as kBuiltInStationKey.
  EXPECT_EQ(key1->text(), kBuiltInStationKey);
  for (QLineEdit* e : {key1, key2, password}) EXPECT_EQ(e->echoMode(), QLineEdit::Password);
  EXPECT_EQ(child<QLineEdit>("edtAPN")->echoMode(), QLineEdit::Normal);
  talvo->chkShowCodes->click();
  for (QLineEdit* e : {key1, key2, password}) EXPECT_EQ(e->echoMode(), QLineEdit::Normal);
}

TEST_F(CommunicatorPageTest, OctetAndPortEditsClampAndStore) {
  auto* octet = child<QLineEdit>("edtStation2_IP2_3");
  auto* port = child<QLineEdit>("edtStation1MainIPPort");
  octet->setFocus();
  // The 'x' is dropped, and the 300 that remains is clamped to 255.
  QTest::keyClicks(octet, QStringLiteral("3x00"));
  EXPECT_EQ(octet->text(), QStringLiteral("255"));
  // The keys go straight to the port edit, and 65536 is clamped to 65535.
  QTest::keyClicks(port, QStringLiteral("65536"));
  EXPECT_EQ(port->text(), QStringLiteral("65535"));
  const CommunicatorParams p = stored();
  // The test maps edtStation2_IP2_3 to addresses[3].octets[0].
  EXPECT_EQ(p.addresses[3].at.octets[0], QStringLiteral("255"));
  EXPECT_EQ(p.addresses[0].at.port, QStringLiteral("65535"));
}

TEST_F(CommunicatorPageTest, StationKeyRules) {
  auto* key = child<QLineEdit>("edtStation1EncryptionKey");
  const QString original = key->text();
  struct Case {
    QString typed;
    QString message;  // empty: the key stays
  } cases[] = {
      {QStringLiteral("00112233445566778899aabbccddeeff"), QString()},
      {QStringLiteral("0011223344556677889-9aabbccddeeg"), str::GprsKeyDigits},  // 30 digits get in
      {QString(), str::GprsKeyEmpty},
  };
  // kept follows the last accepted key: a refused case expects the text and the stored key to fall
  // back to it.
  QString kept = original;
  for (const Case& c : cases) {
    boxes.clear();
    focus(key, QEvent::FocusIn);
    key->clear();
    // In the second case, the '-' and the 'g' are filtered out while typing, which leaves 30 of
    // the 32 characters, so the key is refused for its length.
    QTest::keyClicks(key, c.typed);
    focus(key, QEvent::FocusOut);
    if (c.message.isEmpty()) {
      // An accepted key is stored in upper case.
      kept = c.typed.toUpper();
      EXPECT_EQ(boxes.count(), 0);
    } else {
      ASSERT_EQ(boxes.count(), 1) << c.typed.toStdString();
      EXPECT_EQ(boxes.shown()[0].text, c.message);
      EXPECT_EQ(boxes.shown()[0].caption, str::GprsKeyErrorCaption);
    }
    EXPECT_EQ(key->text(), kept);
    EXPECT_EQ(stored().keys[0], kept);
  }
}

TEST_F(CommunicatorPageTest, SimTextsRefuseHashAndGreek) {
  auto* apn = child<QLineEdit>("edtAPN");
  focus(apn, QEvent::FocusIn);
  // Each accepted keystroke is stored at once, while the edit still has the focus.
  QTest::keyClicks(apn, QStringLiteral("net"));
  EXPECT_EQ(stored().apn, QStringLiteral("net"));
  QTest::keyClicks(apn, QStringLiteral("#"));
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown()[0].caption, str::GprsSimErrorCaption);
  EXPECT_EQ(apn->text(), QStringLiteral("net"));
  // QTest::keyClicks cannot produce this character, so a raw key event carries the text with key
  // code 0.
  QKeyEvent greek(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("ά"));
  QCoreApplication::sendEvent(apn, &greek);
  EXPECT_EQ(boxes.count(), 2);
  EXPECT_EQ(stored().apn, QStringLiteral("net"));
  EXPECT_EQ(apn->maxLength(), ApnChars);
  EXPECT_EQ(child<QLineEdit>("edtPassword")->maxLength(), SimNameChars);
}

TEST_F(CommunicatorPageTest, ChannelsAndTestPeriod) {
  auto* gprsBox = child<QCheckBox>("chkStation1MainIPChannelGPRS");
  auto* tcpipBox = child<QCheckBox>("chkStation1MainIPChannelTCPIP");
  ASSERT_TRUE(tcpipBox->isChecked());
  // Clearing the only checked channel makes the page check GPRS, so one channel always stays on.
  tcpipBox->click();  // both clear: GPRS is checked
  EXPECT_TRUE(gprsBox->isChecked());
  EXPECT_FALSE(tcpipBox->isChecked());
  EXPECT_TRUE(stored().addresses[0].channelGprs);
  EXPECT_FALSE(stored().addresses[0].channelTcpip);

  auto* minutes = child<QSpinBox>("spnStation2TestPerMinutes");
  auto* hours = child<QSpinBox>("spnStation2TestPerHours");
  EXPECT_TRUE(minutes->isEnabled());
  EXPECT_FALSE(hours->isEnabled());
  // A minutes value of 0 disables the minutes spin box and enables the hours one; setting the
  // hours back to 0 reverses this.
  minutes->setValue(0);
  EXPECT_FALSE(minutes->isEnabled());
  EXPECT_TRUE(hours->isEnabled());
  hours->setValue(2);
  hours->setValue(0);
  EXPECT_TRUE(minutes->isEnabled());
  EXPECT_FALSE(hours->isEnabled());
  EXPECT_EQ(stored().testMinutes[1], 0);
}

TEST_F(CommunicatorPageTest, PresetsFillAndClearAStationsAddresses) {
  auto* presets = child<QComboBox>("cmbKnownStations2");
  ASSERT_EQ(presets->count(), 3);
  EXPECT_TRUE(presets->itemText(0).isEmpty());
  EXPECT_EQ(presets->itemText(1), QStringLiteral("Κέντρο Α"));
  QTest::keyClicks(child<QLineEdit>("edtStation1_IP1_3"), QStringLiteral("7"));
  presets->setCurrentIndex(1);
  // setCurrentIndex does not emit activated, so the signal is emitted by hand to run the page's
  // handler.
  Q_EMIT presets->activated(1);
  CommunicatorParams p = stored();
  EXPECT_EQ(p.addresses[2].at.port, QStringLiteral("9000"));
  EXPECT_EQ(p.addresses[3].at.octets[3], QStringLiteral("6"));
  EXPECT_EQ(child<QLineEdit>("edtStation2_IP2_0")->text(), QStringLiteral("6"));
  EXPECT_EQ(p.addresses[0].at.octets[0], QStringLiteral("7")) << "the other station is untouched";
  presets->setCurrentIndex(2);
  Q_EMIT presets->activated(2);
  EXPECT_TRUE(stored().addresses[3].at.port.isEmpty()) << "a main-only preset clears the alternate address";
  presets->setCurrentIndex(0);
  Q_EMIT presets->activated(0);
  EXPECT_TRUE(stored().addresses[2].at.octets[0].isEmpty());
}

TEST_F(CommunicatorPageTest, CallbackPhonesAndPgmChoices) {
  auto* phone = child<QLineEdit>("edt_IP2_Phone5");
  QTest::keyClicks(phone, QStringLiteral("21a0,+ #,5"));
  // Letters, '+', space and '#' are dropped; digits and commas are kept.
  EXPECT_EQ(phone->text(), QStringLiteral("210,,5"));
  EXPECT_EQ(callbackFromRecord(dm.customerRows(QStringLiteral("GPRSCallback")).first()).entries[1].phones[4],
            QStringLiteral("210,,5"));
  auto* pgm = child<QComboBox>("cmbPhonePGM4");
  // The PGM list has 19 items, and the choice is stored as the item's name.
  ASSERT_EQ(pgm->count(), 19);
  pgm->setCurrentIndex(3);
  Q_EMIT pgm->activated(3);
  EXPECT_EQ(pgmPhonesFromRecord(dm.customerRows(QStringLiteral("PGMPhones")).first()).pgm[3], PgmItemNames()[3]);
  EXPECT_FALSE(child<QWidget>("rdbPhoneConfirm4")->isEnabled());
  EXPECT_FALSE(child<QWidget>("grbStation1MainIPProtocol")->isEnabled());
}

TEST_F(CommunicatorPageTest, ButtonsMoveTheBlockOfTheTabShown) {
  page->setLink(&link);
  QByteArray callback(CallbackBytes, '\0');
  // The offset-18 bytes of the callback block are what the Get shows in edt_IP1_Phone1.
  callback.replace(18, 4, "2101");
  sim.setMemory(CallbackAddress, callback);

  auto* sms = child<QPushButton>("btnGPRSbySMS");
  // The window is shown because isVisible is false for any widget of a hidden window.
  window->show();
  EXPECT_TRUE(sms->isVisible());
  page->pagGPRS->setCurrentIndex(1);
  EXPECT_FALSE(sms->isVisible());
  child<QPushButton>("btnGetGPRS")->click();
  QStringList reads;
  for (const auto& e : sim.log()) reads << e.text;
  // Four consecutive reads cover the block: 0x1680 + 70 = 0x16C6, + 70 = 0x170C, + 70 = 0x1752,
  // and then the last 26 bytes, 236 bytes in all. One status text is shown per read.
  EXPECT_EQ(reads, (QStringList{QStringLiteral("ReadMemory 0x1680, 70 bytes"), QStringLiteral("ReadMemory 0x16C6, 70 bytes"),
                               QStringLiteral("ReadMemory 0x170C, 70 bytes"), QStringLiteral("ReadMemory 0x1752, 26 bytes")}));
  EXPECT_EQ(shellRec.statusTexts.count(str::GprsGettingCallback), 4);
  EXPECT_EQ(child<QLineEdit>("edt_IP1_Phone1")->text(), QStringLiteral("2101"));

  page->pagGPRS->setCurrentIndex(2);
  EXPECT_FALSE(sms->isVisible());
  sim.clearLog();
  child<QPushButton>("btnSendGPRS")->click();
  ASSERT_EQ(sim.log().size(), 1);
  // On tab 2 the Send writes only the 8-byte block at 0x000A.
  EXPECT_EQ(sim.log()[0].text, QStringLiteral("WriteMemory 0x000A, 8 bytes"));
  page->pagGPRS->setCurrentIndex(0);
  EXPECT_TRUE(sms->isVisible());
}

namespace {

// The two accessibility routes a screen reader can use: setting the whole value, or replacing a
// text range.
enum class Outside { Value, Replace };

// A screen reader's set-text, which moves no focus.
void setFromOutside(QLineEdit* edit, Outside way, const QString& text) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(edit);
  ASSERT_NE(iface, nullptr);
  if (way == Outside::Value) return iface->setText(QAccessible::Value, text);
  ASSERT_NE(iface->editableTextInterface(), nullptr);
  // Replaces the range from 0 to the current character count, which is the whole text.
  iface->editableTextInterface()->replaceText(0, iface->textInterface()->characterCount(), text);
}

}  // namespace

// Each field falls back to its own last accepted text, whatever another
// field was visited or set meanwhile: a text set from outside starts as
// entering the field it goes into. A refusal's box shows once the reader's
// call has returned.
TEST_F(CommunicatorPageTest, EachFieldFallsBackToItsOwnTextWhenSetFromOutside) {
  const struct {
    const char* field;
    QString own;
    const char* other;  // visited and set before the refused text
    QString otherText;
    QString refused;
    QString box;  // empty: none
  } cases[] = {
      {"edtStation1EncryptionKey", QStringLiteral("00112233445566778899AABBCCDDEEFF"), "edtStation2EncryptionKey",
       QStringLiteral("FFEEDDCCBBAA99887766554433221100"), QStringLiteral("0011223344556677889XAABBCCDDEEFF"), QString()},
      {"edtStation1EncryptionKey", QStringLiteral("00112233445566778899AABBCCDDEEFF"), "edtStation2EncryptionKey",
       QStringLiteral("FFEEDDCCBBAA99887766554433221100"), QStringLiteral("0011"), str::GprsKeyDigits},
      {"edtStation2EncryptionKey", QStringLiteral("0123456789ABCDEF0123456789ABCDEF"), "edtStation1EncryptionKey",
       QStringLiteral("FEDCBA9876543210FEDCBA9876543210"), QString(), str::GprsKeyEmpty},
      {"edtAPN", QStringLiteral("internet"), "edtPassword", QStringLiteral("secret"), QStringLiteral("net#"),
       str::GprsSimErrorCaption},
      {"edtUserName", QStringLiteral("user"), "edtPassword", QStringLiteral("secret2"), QStringLiteral("χρήστης"),
       str::GprsSimErrorCaption},
      {"edtStation1_IP1_3", QStringLiteral("10"), "edtStation1_IP1_2", QStringLiteral("20"), QStringLiteral("1x"),
       QString()},
      {"edtStation2SecondaryIPPort", QStringLiteral("8080"), "edtStation1MainIPPort", QStringLiteral("9000"),
       QStringLiteral("80a"), QString()},
      {"edt_IP2_0", QStringLiteral("7"), "edt_IP1_0", QStringLiteral("8"), QStringLiteral("-5"), QString()},
  };
  // Each case runs through both routes, with the same expected fallback.
  for (const auto& c : cases) {
    for (const Outside way : {Outside::Value, Outside::Replace}) {
      SCOPED_TRACE(std::string(c.field) + (way == Outside::Value ? " value " : " replace ") + c.refused.toStdString());
      auto* field = child<QLineEdit>(c.field);
      auto* other = child<QLineEdit>(c.other);
      // The field's own text goes in first, so it becomes that field's last accepted text.
      setFromOutside(field, way, c.own);
      ASSERT_EQ(field->text(), c.own);
      // Another field is visited and set in between, so the fallback cannot come from whichever
      // field was touched last.
      focus(other, QEvent::FocusIn);
      setFromOutside(other, way, c.otherText);
      ASSERT_EQ(other->text(), c.otherText);
      focus(other, QEvent::FocusOut);
      // Queued events are handled before the box count is cleared, so nothing left over from the
      // setup is counted.
      QCoreApplication::processEvents();
      boxes.clear();

      setFromOutside(field, way, c.refused);
      EXPECT_EQ(boxes.count(), 0) << "a box inside the reader's call";
      EXPECT_EQ(field->text(), c.own);
      // Any refusal box is shown only once the queued events run.
      QCoreApplication::processEvents();
      if (c.box.isEmpty()) {
        EXPECT_EQ(boxes.count(), 0);
      } else {
        ASSERT_EQ(boxes.count(), 1);
        // Refusals of SIM texts are matched by their caption, and key refusals by their text.
        EXPECT_TRUE(boxes.shown()[0].text == c.box || boxes.shown()[0].caption == c.box);
      }
      // Reloading from the stored rows shows that the refused text never reached storage and that
      // the other field kept its own.
      page->loadRows();  // what is stored
      EXPECT_EQ(field->text(), c.own);
      EXPECT_EQ(other->text(), c.otherText);
    }
  }
}

// Typed and left with Tab, a station key of the wrong length gets the same
// box and its own key back as when it is set from outside, and the focus
// comes back to it; set from outside, the focus stays where it was.
TEST_F(CommunicatorPageTest, AKeyOfTheWrongLengthComesBackHoweverItCameIn) {
  auto* key1 = child<QLineEdit>("edtStation1EncryptionKey");
  auto* key2 = child<QLineEdit>("edtStation2EncryptionKey");
  const QString own = QStringLiteral("00112233445566778899AABBCCDDEEFF");
  setFromOutside(key1, Outside::Value, own);
  setFromOutside(key2, Outside::Value, QStringLiteral("FFEEDDCCBBAA99887766554433221100"));
  window->show();
  QApplication::setActiveWindow(window.get());
  // The window must be active for real focus and the Tab key to reach the edits.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

  // key2 is focused first so that it is the other key visited last before key1.
  key2->setFocus();  // visited last, as the other key
  key1->setFocus();
  key1->selectAll();
  QTest::keyClicks(key1, QStringLiteral("0011"));
  QTest::keyClick(key1, Qt::Key_Tab);
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown()[0].text, str::GprsKeyDigits);
  EXPECT_EQ(key1->text(), own);
  // QTRY_VERIFY polls because the focus comes back to key1 only after the page's deferred handling
  // has run.
  QTRY_VERIFY(key1->hasFocus());

  boxes.clear();
  key2->setFocus();
  // With key2 focused, the refused text set from outside shows its box only after events are
  // processed, and the focus stays on key2.
  setFromOutside(key1, Outside::Replace, QStringLiteral("0011"));
  EXPECT_EQ(boxes.count(), 0);
  QCoreApplication::processEvents();
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown()[0].text, str::GprsKeyDigits);
  EXPECT_EQ(key1->text(), own);
  EXPECT_EQ(stored().keys[0], own);
  EXPECT_TRUE(key2->hasFocus());
}
