#include "shell/ProgramLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "shell/ShellLog.h"

namespace orvane {

QLocale programLocale(const QLocale& system) {
  // LANG and LC_* unset, "C", "POSIX" or a name Qt does not know all come
  // back as the C locale: English month names, no grouping.
  if (system.language() == QLocale::C || system.language() == QLocale::AnyLanguage)
    return QLocale(QLocale::Greek, QLocale::Greece);
  return system;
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
