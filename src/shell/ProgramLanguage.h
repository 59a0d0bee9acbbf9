#pragma once
// The program's language and formats, decided once at start-up before any
// window exists. The interface is Greek whatever the system says; numbers
// and dates follow the operator's regional settings, and Greek (Greece)
// ones where the system has none (the C or POSIX locale).
#include <QLocale>
#include <QString>

class QObject;
class QTranslator;

namespace orvane {

// The formats for a system whose regional settings are `system`.
QLocale programLocale(const QLocale& system);

// Qt's own views (the file dialog's dates and sizes) format with the
// system's locale, which Qt reads from the environment once, while the
// application object is made. Called before that: where LC_NUMERIC, LC_TIME
// and LC_MONETARY (or LANG in their place) name no real locale, they are set
// to Greek (Greece). An LC_ALL that is set is the operator's choice for
// everything and is left alone.
void greekFormatsWhereNone();

// QLocale::setDefault(programLocale(QLocale::system())): every QLocale()
// and every widget made afterwards formats with it.
void useProgramLocale();

// Greek texts for Qt's own dialogs, buttons and edit menus (the file and
// print dialogs, the standard buttons): the program's own catalogue, and
// over it Qt's translation "qtbase_el.qm" from Qt's translations folder when
// the system has one. The translators live as long as `owner`.
void installQtTranslations(QObject* owner);

// The program's catalogue alone (a test reads it).
QTranslator* makeQtGreekCatalogue(QObject* parent);

}  // namespace orvane
