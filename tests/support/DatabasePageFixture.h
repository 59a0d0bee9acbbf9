#pragma once
// A page or dialog of the customer databases on a private home: the databases created,
// the data module open, the page made and set up; message boxes scripted.
//
//   struct Program : test::DatabasePage<TfrmStations> { /* the page's helpers */ };
//   TEST(StationsPage, ...) { Program p; p.page->btnNewStationClick(); ... }
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

#include "database/DataModule.h"
#include "database/Schema.h"
#include "database/ui/UInputName.h"
#include "platform/Messages.h"
#include "support/TestSupport.h"

namespace orvane::test {

// Types any text (Greek included), one key event per character.
inline void typeText(QWidget* w, const QString& text) {
  for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Answers the name dialog when it opens next: types the name and presses
// Enter, or Cancel for nullptr.
inline void answerName(TFInputName* dialog, const char* name) {
  QTimer::singleShot(0, dialog, [dialog, name] {
    if (!name) {
      dialog->btnInputNameCancel->click();
      return;
    }
    typeText(dialog->edtInputName, QString::fromUtf8(name));
    QTest::keyClick(dialog->edtInputName, Qt::Key_Return);
  });
}

// The texts of a list, top to bottom.
inline QStringList listed(const QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

template <class Page>
struct DatabasePage {
  TempHome home;
  ScriptedMessages boxes;
  std::unique_ptr<TDataModule1> dm;
  std::unique_ptr<Page> page;
  DatabasePage() {
    QString err;
    EXPECT_TRUE(createDatabases(home.file(QStringLiteral("Databases")), &err)) << err.toStdString();
    dm = std::make_unique<TDataModule1>();
    EXPECT_TRUE(dm->DataModuleCreate());
    page = std::make_unique<Page>();
    if constexpr (requires(Page& pg) { pg.InitFrame(); }) page->InitFrame();
  }
  ~DatabasePage() {
    page.reset();  // its dialogs go with it, before the data module
    dm->DataModuleDestroy();
  }
  DatabasePage(const DatabasePage&) = delete;
  DatabasePage& operator=(const DatabasePage&) = delete;
};

}  // namespace orvane::test
