// The receiving-centres page and the name dialog.
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "database/Stations.h"
#include "database/ui/UInputName.h"
#include "database/ui/UStations.h"
#include "platform/Messages.h"
#include "platform/strings/StringsStations.h"
#include "support/DatabasePageFixture.h"

using namespace orvane;

namespace {

using test::typeText;

// A stations page on the database-page fixture, with helpers that add a centre by name and that
// read back what the grid lists and what the stations table holds.
struct Program : test::DatabasePage<TfrmStations> {
  // Presses New and answers the name dialog (nullptr: Cancel).
  void addNamed(const char* name) {
    // The name dialog's answer is scripted before the click, because btnNewStationClick opens that
    // dialog itself; a nullptr name answers Cancel.
    test::answerName(page->FInputName, name);
    page->btnNewStationClick();
  }
  QStringList listed() const { return test::listed(page->grdStations); }
  // Counts what stations::all reads from the data module, so a test can tell a stored centre from
  // one only shown in the grid.
  int storedRows() { return int(stations::all(*dm).size()); }
};

}  // namespace

TEST(StationsPage, TheFirstCentreEnablesTheFieldsAndDeletingTheLastDisablesThem) {
  Program p;
  EXPECT_FALSE(p.page->edits[0]->isEnabled());
  EXPECT_FALSE(p.page->mmoStationNotes->isEnabled());
  EXPECT_TRUE(p.page->btnNewStation->isEnabled());

  p.addNamed("Κέντρο Α");
  EXPECT_EQ(p.listed(), QStringList{QStringLiteral("Κέντρο Α")});
  EXPECT_TRUE(p.page->edits[0]->isEnabled());
  EXPECT_TRUE(p.page->grdStations->isEnabled());
  EXPECT_EQ(p.storedRows(), 1);  // stored at once: no transaction was open

  // The first delete is answered No and keeps the row; only the second, answered Yes, removes it,
  // so two question boxes have been shown by then.
  p.boxes.answer(mb::IdNo);
  p.page->btnDeleteStationClick();
  EXPECT_EQ(p.storedRows(), 1);
  p.boxes.answer(mb::IdYes);
  p.page->btnDeleteStationClick();
  ASSERT_EQ(p.boxes.count(), 2);
  EXPECT_EQ(p.boxes.shown()[1].text, str::DeleteStationQuestion);
  EXPECT_EQ(p.storedRows(), 0);
  EXPECT_TRUE(p.listed().isEmpty());
  EXPECT_FALSE(p.page->edits[0]->isEnabled());
  EXPECT_TRUE(p.page->btnDeleteStation->isEnabled());
}

TEST(StationsPage, AnEmptyNameOrCancelAddsNothing) {
  Program p;
  // A name of spaces only is refused with the invalid-name box, then Cancel adds nothing; a later
  // name "Β" must be the only centre listed.
  p.addNamed("   ");
  ASSERT_EQ(p.boxes.count(), 1);
  EXPECT_EQ(p.boxes.shown()[0].text, str::InvalidName);
  EXPECT_EQ(p.boxes.shown()[0].caption, str::InvalidNameCaption);
  p.addNamed(nullptr);
  EXPECT_EQ(p.storedRows(), 0);
  // The dialog opened again shows an empty edit.
  p.addNamed("Β");
  EXPECT_EQ(p.listed(), QStringList{QStringLiteral("Β")});
}

TEST(StationsPage, SaveKeepsTheCentreCurrentAndLeavingAsksWhatToKeep) {
  Program p;
  p.addNamed("Α");
  p.addNamed("Β");
  // After two additions the newer centre, in row 1, is current; its id is kept to check that
  // neither Save nor leaving moves to another centre.
  ASSERT_EQ(p.page->grdStations->currentRow(), 1);
  const qint64 second = p.page->currentStation();

  // A telephone edited and saved: the same centre stays current.
  typeText(p.page->edits[9], QStringLiteral("2101234567"));
  // Typing into the telephone field leaves a change pending until Save stores it.
  EXPECT_TRUE(stations::pending(*p.dm));
  p.page->btnSaveStationClick();
  EXPECT_FALSE(stations::pending(*p.dm));
  EXPECT_EQ(p.page->currentStation(), second);
  EXPECT_EQ(p.page->edits[9]->text(), QStringLiteral("2101234567"));

  struct Case {
    const char* name;
    int answer;
    QString kept;
  };
  // Each case types 2109999999 over the saved number and leaves the page: No brings back the saved
  // 2101234567 and Yes stores the new one. Either way nothing stays pending and the same centre
  // stays current.
  for (const Case& c : {Case{"No drops the edit", mb::IdNo, QStringLiteral("2101234567")},
                        Case{"Yes keeps it", mb::IdYes, QStringLiteral("2109999999")}}) {
    p.page->edits[9]->clear();
    typeText(p.page->edits[9], QStringLiteral("2109999999"));
    // Cleared on each round, so the count of one covers only the question this leave asks.
    p.boxes.clear();
    p.boxes.answer(c.answer);
    p.page->FrameExit();
    ASSERT_EQ(p.boxes.count(), 1) << c.name;
    EXPECT_EQ(p.boxes.shown()[0].text, str::SaveStationsQuestion) << c.name;
    EXPECT_FALSE(stations::pending(*p.dm)) << c.name;
    EXPECT_EQ(p.page->currentStation(), second) << c.name;
    EXPECT_EQ(p.page->edits[9]->text(), c.kept) << c.name;
  }
  // Nothing pending: leaving asks nothing.
  p.boxes.clear();
  // After the last leave nothing is pending, so this leave shows no box.
  p.page->FrameExit();
  EXPECT_EQ(p.boxes.count(), 0);
}

TEST(StationsPage, TheNameFieldRenamesTheListedCentreAndNotesAreStored) {
  Program p;
  p.addNamed("Α");
  // Selecting all first makes the typed text replace the name rather than add to it; the grid
  // follows the field at once, before any save.
  p.page->edits[1]->selectAll();
  typeText(p.page->edits[1], QStringLiteral("Νέο"));
  EXPECT_EQ(p.listed(), QStringList{QStringLiteral("Νέο")});
  p.page->mmoStationNotes->setPlainText(QStringLiteral("σημείωση"));
  p.page->btnSaveStationClick();
  // Read straight from the table after Save, so the STATION_NAME and NOTES columns hold what was
  // stored, not what the widgets show.
  const QList<QSqlRecord> rows = stations::all(*p.dm);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].value(QStringLiteral("STATION_NAME")).toString(), QStringLiteral("Νέο"));
  EXPECT_EQ(rows[0].value(QStringLiteral("NOTES")).toString(), QStringLiteral("σημείωση"));
}
