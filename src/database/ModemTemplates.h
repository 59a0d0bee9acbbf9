#pragma once
// The modem templates (table Modem of the Modems database): a name, the
// initialisation commands and the S-register assignments, each without the
// "AT" prefix. Edits go through the data module, whose first edit opens the
// Modems transaction; New, Save and Delete commit it, closing the modem
// settings dialog settles it.
#include <QList>
#include <QString>
#include <optional>

#include "database/Columns.h"

namespace orvane {
class TDataModule1;
}

namespace orvane::modemtemplates {

inline const QString kInitString = cols::modem::InitString.text();
inline const QString kRegisters = cols::modem::Registers.text();

struct ModemTemplate {
  qint64 id = -1;
  QString name;
  QString initString;
  QString registers;
};

// Save, the question on closing and the pending test are those of every
// directory (database/DirectoryTable.h) on dm.modems().

// Every template in key order.
QList<ModemTemplate> all(TDataModule1& dm);
// The template at a 1-based record number (key order); a number past either
// end gives the nearest template; none when the table is empty.
std::optional<ModemTemplate> atRecord(TDataModule1& dm, int recordNumber);
// Appends a template with this name and commits it together with whatever
// was pending. Returns its MODEM_ID, or -1.
qint64 add(TDataModule1& dm, const QString& name);
// Changes INIT_STRING or S_REGISTERS of one template (opens the transaction).
bool edit(TDataModule1& dm, qint64 id, const QString& column, const QString& value);
// Deletes the template and commits with it every pending edit.
bool remove(TDataModule1& dm, qint64 id);

}  // namespace orvane::modemtemplates
