#pragma once
// A page of the customer databases on a private home: the databases created,
// the data module open, the page made and set up; message boxes scripted.
//
//   struct Program : test::DatabasePage<TfrmStations> { /* the page's helpers */ };
//   TEST(StationsPage, ...) { Program p; p.page->btnNewStationClick(); ... }
#include <QString>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

#include "database/DataModule.h"
#include "database/Schema.h"
#include "platform/Messages.h"
#include "support/TestSupport.h"

namespace orvane::test {

// Types any text (Greek included), one key event per character.
inline void typeText(QWidget* w, const QString& text) {
  for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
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
    page->InitFrame();
  }
  ~DatabasePage() {
    page.reset();  // its dialogs go with it, before the data module
    dm->DataModuleDestroy();
  }
  DatabasePage(const DatabasePage&) = delete;
  DatabasePage& operator=(const DatabasePage&) = delete;
};

}  // namespace orvane::test
