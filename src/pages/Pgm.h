#pragma once
// The PGM outputs page without widgets: 18 outputs, their type, state at
// rest, parameter, time and minutes flag, and the rules that tie them.
//
//   PgmPage, page 5, 54 bytes, 3 per output: +0 bits 0-6 type, bit 7 "+12V";
//     +1 REASON_NUMBER; +2 INTERVAL (low 8 bits each).
//   PgmMinutesBlock, 0x0536, 3 bytes: bit k of byte b is PGM 8b+k+1,
//     0 = its time counts in minutes; byte 2 bits 2-7 written 1.
#include <QByteArray>
#include <QSqlRecord>
#include <QString>
#include <QVariantMap>

#include "pages/RowColumns.h"
#include "pages/SettingsPage.h"

namespace orvane {

namespace pgmblock {
inline constexpr int Outputs = 18;
inline constexpr quint8 PageNumber = 0x05;
inline constexpr int PageSize = 54;
inline constexpr quint16 MinutesAddress = 0x0536;
inline constexpr int MinutesSize = 3;
// Style group of an output's number by its place and the panel model:
// 0 main board, 1 to 4 zone expansions, 5 the PGM expansion.
int numberGroup(int pgmNumber, int panelModel);
}  // namespace pgmblock

struct PgmRow {
  QVariant key;
  int number = 0;
  QString type;
  QString output;
  QString reason;
  int reasonNumber = 0;
  int interval = 0;
  bool inMinutes = false;
  QString description;
  bool operator==(const PgmRow&) const = default;
  static PgmRow fromRecord(const QSqlRecord& record);
  QVariantMap values() const;  // what the page edits (not the number)
  static const RowColumns<PgmRow>& columns();
};
using PgmRows = QList<PgmRow>;

// The type code of a row (nullopt: TYPE names no type).
std::optional<int> pgmType(const PgmRow& row);
// The rules of a type change (also after a decoded row): minutes flag,
// forced and minimum time, parameter name and limits by panel model.
void applyTypeRules(PgmRow& row, int panelModel);
// The rules of a time change.
void applyTimeRules(PgmRow& row);
// The minutes flag cannot be set for some types.
void applyMinutesRule(PgmRow& row);

// A TYPE that names no type is sent as type 0 (output disabled).
QByteArray EncodePgmPage(const PgmRows& rows);
// Stores each entry and runs the type rules on it; a type code above 52
// keeps the row's TYPE text.
bool DecodePgmPage(const QByteArray& bytes, PgmRows& rows, int panelModel);
QByteArray EncodePgmMinutesBlock(const PgmRows& rows);
bool DecodePgmMinutesBlock(const QByteArray& bytes, PgmRows& rows);

class PgmPage : public SettingsPageCore {
 public:
  using SettingsPageCore::SettingsPageCore;

  static std::optional<PgmRows> loadRows(qint64 customerId);

  TransferResult get();
  TransferResult send();
};

}  // namespace orvane
