#pragma once
// The six views of the wireless slots and their editing rules, without
// widgets: which slots each view lists, its columns with their editors and
// limits, which cells open for editing, which are greyed, and the rule that
// keeps a magnetic contact's two extra inputs consistent.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "peripherals/WirelessCodec.h"

namespace orvane::wireless {

enum class WirelessView { VariousDetectors, Remotes, Sirens, SmartSockets, PanicButtons, Repeaters };
inline constexpr int kViewCount = 6;

enum class WirelessColumn {
  Number, Type, Description, ZonePart, Tamper,
  Io1Type, Io1Correspondence, Io1Zone, Io2Type, Io2Correspondence, Io2Zone,
  LossInterval, PanicMode, RemotePanicPgm,
  SirenPart1, SirenPart2, SirenPart3, SirenPart4,
  SirenSignal1, SirenSignal2, SirenSignal3, SirenSignal4,
  SirenFire1, SirenFire2, SirenFire3, SirenFire4,
  Sound1, Sound2, Sound3, Sound4, SoundLevel, SirenFlash,
  OnOff, Delete,
};

enum class Editor { ReadOnly, Text, Spin, Check, List };

// One column of a view: its band caption, the caption under the band (the
// partition number of the four-column bands, else empty), editor and limits.
struct ViewColumn {
  WirelessColumn column;
  QString band;
  QString sub;
  Editor editor = Editor::ReadOnly;
  int min = 0;
  int max = 0;
  const QStringList* list = nullptr;
};

QList<ViewColumn> viewColumns(WirelessView view);
// The kind text a view lists (empty for the various detectors).
QString viewKindText(WirelessView view);

// Record filter: the slot at position p is shown by the view.
bool viewAccepts(WirelessView view, const WirelessSlot& slot, const WirelessReceiver& receiver, int position);
// Positions of the slots a view shows, in slot order.
QList<int> viewRows(WirelessView view, const WirelessSlots& slotRows, const WirelessReceiver& receiver);

// Cell values (booleans as bool, numbers as int, texts as QString).
QVariant cellValue(const WirelessSlot& slot, WirelessColumn column);
// The cell's editor opens in this row.
bool mayEdit(WirelessView view, const WirelessSlot& slot, WirelessColumn column);
// The cell is drawn greyed.
bool isGreyed(WirelessView view, const WirelessSlot& slot, WirelessColumn column);
// Stores an edit under the view's rules (limits, list texts, the I/O type
// rule). False, with the slot unchanged, when the value is refused.
bool setCell(WirelessView view, WirelessSlot& slot, WirelessColumn column, const QVariant& value);

// Input n (0 or 1): an active input points at a zone from 1 to 80 and says
// "ΖΩΝΗ"; a disabled one says nothing and keeps zone 1.
void applyIoTypeRule(WirelessSlot& slot, int n);

// Receiver tab: the jamming time edit is enabled unless no action is
// chosen; the loss time edit unless the action is buzzer and display.
bool jammingIntervalEnabled(const QString& jammingOption);
bool lossIntervalEnabled(const QString& lossOption);

}  // namespace orvane::wireless
