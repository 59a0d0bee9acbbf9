#include "shell/ProgramLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "shell/ShellLog.h"

namespace orvane {

namespace {

// LANG and LC_* unset, "C", "POSIX" or a name Qt does not know all mean
// the C locale: English month names, no grouping.
bool isRegional(const QLocale& locale) {
  return locale.language() != QLocale::C && locale.language() != QLocale::AnyLanguage;
}

}  // namespace

QLocale programLocale(const QLocale& system) {
  return isRegional(system) ? system : QLocale(QLocale::Greek, QLocale::Greece);
}

void greekFormatsWhereNone() {
  if (!qEnvironmentVariableIsEmpty("LC_ALL")) return;
  const QString lang = qEnvironmentVariable("LANG");
  for (const char* category : {"LC_NUMERIC", "LC_TIME", "LC_MONETARY"}) {
    const QString value = qEnvironmentVariableIsEmpty(category) ? lang : qEnvironmentVariable(category);
    if (value.isEmpty() || !isRegional(QLocale(value))) qputenv(category, "el_GR.UTF-8");
  }
}

void useProgramLocale() {
  const QLocale chosen = programLocale(QLocale::system());
  QLocale::setDefault(chosen);
  qCInfo(lcShell) << "formats of" << chosen.name();
}

void installQtTranslations(QObject* owner) {
  // The last translator installed is asked first: Qt's own catalogue, where
  // the system has one, before the program's.
  QCoreApplication::installTranslator(makeQtGreekCatalogue(owner));
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  auto* qt = new QTranslator(owner);
  if (qt->load(QStringLiteral("qtbase_el"), folder)) {
    QCoreApplication::installTranslator(qt);
    return;
  }
  qCInfo(lcShell) << "no qtbase_el.qm in" << folder << "- Qt's dialogs use the program's Greek texts";
  delete qt;
}

}  // namespace orvane
