// The program's formats and the Greek of Qt's own dialogs: a system without
// regional settings gets Greek (Greece) formats, a real regional setting is
// kept, and what the operator reads is formatted with the chosen locale.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <optional>

#include "database/DataModule.h"
#include "shell/ProgramLanguage.h"
#include "status/StatusDecode.h"

using namespace orvane;

namespace {

// Sets the default locale for one test and puts the previous one back.
class DefaultLocale {
 public:
  explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
  ~DefaultLocale() { QLocale::setDefault(m_before); }

 private:
  QLocale m_before;
};

const QLocale kGreek(QLocale::Greek, QLocale::Greece);

}  // namespace

TEST(ProgramLocale, NoRegionalSettingGivesGreekAndARealOneIsKept) {
  const struct {
    const char* system;
    const char* chosen;
  } cases[] = {
      {"C", "el_GR"},     {"POSIX", "el_GR"}, {"", "el_GR"},        {"xx_YY", "el_GR"},
      {"de_DE", "de_DE"}, {"en_US", "en_US"}, {"el_GR", "el_GR"}, {"el_CY", "el_CY"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(programLocale(QLocale(QString::fromLatin1(c.system))).name(), QString::fromLatin1(c.chosen)) << c.system;
  EXPECT_EQ(programLocale(QLocale::c()), kGreek);
}

TEST(ProgramLocale, QtsOwnFormatsBecomeGreekOnlyWhereTheEnvironmentNamesNone) {
  // What Qt's views read for the system's numbers and dates, before the
  // application object exists; the process's own variables come back after.
  const char* const names[] = {"LC_ALL", "LANG", "LC_NUMERIC", "LC_TIME", "LC_MONETARY"};
  QList<std::optional<QByteArray>> saved;
  for (const char* n : names)
    saved << (qEnvironmentVariableIsSet(n) ? std::optional(qgetenv(n)) : std::nullopt);
  const struct {
    const char* all;
    const char* lang;
    const char* time;
    QByteArray numeric, timeAfter;
  } cases[] = {
      {"", "C.UTF-8", "", "el_GR.UTF-8", "el_GR.UTF-8"},
      {"", "", "", "el_GR.UTF-8", "el_GR.UTF-8"},
      {"", "POSIX", "de_DE.UTF-8", "el_GR.UTF-8", "de_DE.UTF-8"},
      {"", "de_DE.UTF-8", "", "", ""},
      {"", "en_US.UTF-8", "C", "", "el_GR.UTF-8"},
      {"C", "", "", "", ""},  // LC_ALL set: the operator chose for everything
  };
  for (const auto& c : cases) {
    for (const char* n : names) qunsetenv(n);
    const auto set = [](const char* name, const char* value) {
      if (*value) qputenv(name, value);
    };
    set("LC_ALL", c.all);
    set("LANG", c.lang);
    set("LC_TIME", c.time);
    greekFormatsWhereNone();
    EXPECT_EQ(qgetenv("LC_NUMERIC"), c.numeric) << c.lang << " / " << c.time;
    EXPECT_EQ(qgetenv("LC_TIME"), c.timeAfter) << c.lang << " / " << c.time;
  }
  for (int i = 0; i < saved.size(); ++i) {
    if (saved[i]) qputenv(names[i], *saved[i]);
    else qunsetenv(names[i]);
  }
}

TEST(ProgramLocale, CreationStampAndCurrentsReadAsAGreekReaderExpects) {
  const DefaultLocale greek(kGreek);
  // Day before month, no English month name; the time in 24 hours.
  EXPECT_EQ(TDataModule1::creationStamp(QDateTime(QDate(2026, 12, 14), QTime(19, 13, 46))),
            QStringLiteral("14/12/26 19:13:46"));
  // 1500 mA groups its thousands with a dot, never with the decimal comma.
  QByteArray reply(64, '\0');
  reply[12] = char(0x05);
  reply[13] = char(0xDC);
  const auto supplies = status::decodePowerSupplies(reply, 0x01, 0xB2, false);
  ASSERT_TRUE(supplies);
  EXPECT_EQ((*supplies)[0].currents[0], QStringLiteral("1.500 mA"));
  EXPECT_EQ(status::voltsText(13800), QStringLiteral("13,8 V"));
}

TEST(ProgramLocale, ARealRegionalSettingFormatsTheStamp) {
  const DefaultLocale american(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(TDataModule1::creationStamp(QDateTime(QDate(2026, 12, 14), QTime(0, 0))), QStringLiteral("12/14/26"));
}

TEST(QtGreek, DialogTextsAreGreekAndShortcutsStayAsQtHasThem) {
  QObject owner;
  installQtTranslations(&owner);
  const struct {
    const char* context;
    const char* source;
    QString shown;
  } cases[] = {
      {"QFileDialog", "File &name:", QStringLiteral("Ό&νομα αρχείου:")},
      {"QFileDialog", "%1 already exists.\nDo you want to replace it?",
       QStringLiteral("Το %1 υπάρχει ήδη.\nΘέλετε να αντικατασταθεί;")},
      {"QPlatformTheme", "Cancel", QStringLiteral("Άκυρο")},
      {"QPrintDialog", "&Print", QStringLiteral("&Εκτύπωση")},
      {"QLineEdit", "Select All", QStringLiteral("Επιλογή όλων")},
      // A key sequence that Qt parses from its text must not change.
      {"QFileDialog", "Alt+Left", QStringLiteral("Alt+Left")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(QCoreApplication::translate(c.context, c.source), c.shown) << c.source;
}
