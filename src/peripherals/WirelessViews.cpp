/*
 * Builds, without widgets, the column lists of the six wireless views and applies each view's row
 * filter and cell rules to a WirelessSlot. viewColumns puts the read-only Number column first and
 * the OnOff and Delete checks last, with the view's own columns in between. viewRows runs
 * viewAccepts over the slot rows, so a view lists the slots whose type text fits its kind and that
 * isRegistered reports for the receiver. cellValue reads a cell, and mayEdit and isGreyed decide
 * from the view and the slot whether it opens or is greyed. setCell rebuilds the view's columns to
 * check a value against its editor before writing it to a copy of the slot.
 */
#include "peripherals/WirelessViews.h"

#include "domain/PeripheralNames.h"
#include "platform/strings/StringsPeripherals.h"

namespace orvane::wireless {

namespace {

using C = WirelessColumn;

// Offset of a column inside a run of four: SirenPart3 minus SirenPart1 is 2, the array index of
// the third partition.
int sirenIndex(C c, C first) { return int(c) - int(first); }
// Depends on the enum's declaration order, because the bounds are compared as ints; a run such as
// Io1Type..Io2Zone covers every column declared between them.
bool inRange(C c, C first, C last) { return int(c) >= int(first) && int(c) <= int(last); }

// Kind codes index DeviceKindNames, so views compare a slot's type text with the name at that
// code.
QString kindName(int code) { return DeviceKindNames().at(code); }

// Only spin sets limits, and only list keeps the address of the names it is given rather than a
// copy; setCell later checks values against that same list.
ViewColumn fixed(C c, const QString& band) { return {c, band, {}, Editor::ReadOnly, 0, 0, nullptr}; }
ViewColumn text(C c, const QString& band) { return {c, band, {}, Editor::Text, 0, 0, nullptr}; }
ViewColumn check(C c, const QString& band, const QString& sub = {}) { return {c, band, sub, Editor::Check, 0, 0, nullptr}; }
ViewColumn spin(C c, const QString& band, int lo, int hi) { return {c, band, {}, Editor::Spin, lo, hi, nullptr}; }
ViewColumn list(C c, const QString& band, const QStringList& names, const QString& sub = {}) {
  return {c, band, sub, Editor::List, 0, 0, &names};
}

// The five sounds without the empty entry 0.
const QStringList& soundChoices() {
  // Built on first call; mid(1) drops entry 0, so a sound column never offers the empty entry and
  // setCell refuses it.
  static const QStringList t = SoundNames().mid(1);
  return t;
}

// Appends four consecutive columns from first under one band, with sub captions 1 to 4; a Check
// editor makes check boxes, any other editor makes sound lists.
void fourOf(QList<ViewColumn>& cols, C first, const QString& band, Editor editor) {
  for (int p = 0; p < 4; ++p) {
    const C c = C(int(first) + p);
    const QString sub = QString::number(p + 1);
    cols << (editor == Editor::Check ? check(c, band, sub) : list(c, band, soundChoices(), sub));
  }
}

// Io1Type through Io2Zone, so both correspondence columns count as I/O columns.
bool isIoColumn(C c) { return inRange(c, C::Io1Type, C::Io2Zone); }
bool isMagneticIO(const WirelessSlot& s) { return s.type == kindName(kind::MagneticIO); }

}  // namespace

QList<ViewColumn> viewColumns(WirelessView view) {
  QList<ViewColumn> cols{fixed(C::Number, str::WirelessBandNumber)};
  switch (view) {
    case WirelessView::VariousDetectors:
      // Each input's read-only correspondence column and its zone spin share the same band
      // caption.
      cols << fixed(C::Type, str::WirelessBandType) << text(C::Description, str::WirelessBandDescription)
           << spin(C::ZonePart, str::WirelessBandZone, 0, 80) << check(C::Tamper, str::WirelessBandTamper)
           << list(C::Io1Type, str::WirelessBandIo1Type, IOTypeNames())
           << fixed(C::Io1Correspondence, str::WirelessBandIo1Zone) << spin(C::Io1Zone, str::WirelessBandIo1Zone, 0, 80)
           << list(C::Io2Type, str::WirelessBandIo2Type, IOTypeNames())
           << fixed(C::Io2Correspondence, str::WirelessBandIo2Zone) << spin(C::Io2Zone, str::WirelessBandIo2Zone, 0, 80)
           << spin(C::LossInterval, str::WirelessBandLossHours, 0, 99);
      break;
    case WirelessView::Remotes:
      cols << text(C::Description, str::WirelessBandDescription)
           << spin(C::ZonePart, str::WirelessBandRemotePart, 0, 4)
           << list(C::PanicMode, str::WirelessBandRemotePanic, RemotePanicModeNames())
           << spin(C::RemotePanicPgm, str::WirelessBandRemotePanicPgm, 0, 18);
      break;
    case WirelessView::Sirens:
      cols << text(C::Description, str::WirelessBandDescription);
      // Sixteen columns in four bands: partition, signal and fire checks, then the four sound
      // lists.
      fourOf(cols, C::SirenPart1, str::WirelessBandSirenParts, Editor::Check);
      fourOf(cols, C::SirenSignal1, str::WirelessBandSirenSignal, Editor::Check);
      fourOf(cols, C::SirenFire1, str::WirelessBandSirenFire, Editor::Check);
      fourOf(cols, C::Sound1, str::WirelessBandSoundType, Editor::List);
      // Here ZonePart is the tamper zone; the other views use the same field for a partition or a
      // PGM with their own limits, e.g. 0 to 4 for remotes and 1 to 4 for panic buttons.
      cols << spin(C::SoundLevel, str::WirelessBandSoundLevel, 1, 3) << check(C::Tamper, str::WirelessBandTamper)
           << spin(C::ZonePart, str::WirelessBandSirenTamperZone, 0, 80)
           << list(C::SirenFlash, str::WirelessBandSirenFlash, FlashNames())
           << spin(C::LossInterval, str::WirelessBandLossMinutes, 6, 99);
      break;
    case WirelessView::SmartSockets:
      cols << text(C::Description, str::WirelessBandDescription)
           << spin(C::ZonePart, str::WirelessBandSocketPgm, 0, 18)
           << spin(C::LossInterval, str::WirelessBandLossHours, 0, 99);
      break;
    case WirelessView::PanicButtons:
      cols << text(C::Description, str::WirelessBandDescription)
           << spin(C::ZonePart, str::WirelessBandPanicPart, 1, 4)
           << list(C::PanicMode, str::WirelessBandPanicMode, PanicButtonModeNames());
      break;
    case WirelessView::Repeaters:
      cols << text(C::Description, str::WirelessBandDescription)
           << spin(C::LossInterval, str::WirelessBandLossHours, 0, 99);
      break;
  }
  cols << check(C::OnOff, str::WirelessBandOnOff) << check(C::Delete, str::WirelessBandDelete);
  return cols;
}

// VariousDetectors has no single kind and returns an empty string; viewAccepts selects its slots
// by excluding the other five kinds.
QString viewKindText(WirelessView view) {
  switch (view) {
    case WirelessView::Remotes: return kindName(kind::Remote);
    case WirelessView::Sirens: return kindName(kind::Siren);
    case WirelessView::SmartSockets: return kindName(kind::SmartSocket);
    case WirelessView::PanicButtons: return kindName(kind::PanicButton);
    case WirelessView::Repeaters: return kindName(kind::Repeater);
    case WirelessView::VariousDetectors: break;
  }
  return {};
}

bool viewAccepts(WirelessView view, const WirelessSlot& slot, const WirelessReceiver& receiver, int position) {
  if (view == WirelessView::VariousDetectors) {
    // Every text not listed by another view, one that names no kind included.
    for (int code : {kind::Remote, kind::Siren, kind::SmartSocket, kind::PanicButton, kind::Repeater})
      if (slot.type == kindName(code)) return false;
  } else if (slot.type != viewKindText(view)) {
    return false;
  }
  // Both tests must pass: a slot typed as a repeater never shows under VariousDetectors, and a
  // matching slot that isRegistered rejects shows nowhere.
  return isRegistered(receiver, position);
}

QList<int> viewRows(WirelessView view, const WirelessSlots& slotRows, const WirelessReceiver& receiver) {
  QList<int> rows;
  // Stops at kSlots even when slotRows holds more rows; the returned positions are indices into
  // slotRows.
  for (int p = 0; p < qMin<int>(slotRows.size(), kSlots); ++p)
    if (viewAccepts(view, slotRows[p], receiver, p)) rows << p;
  return rows;
}

QVariant cellValue(const WirelessSlot& s, WirelessColumn c) {
  // The four-column runs are read from their arrays before the switch; a column handled nowhere
  // yields an invalid QVariant.
  if (inRange(c, C::SirenPart1, C::SirenPart4)) return s.sirenPart[sirenIndex(c, C::SirenPart1)];
  if (inRange(c, C::SirenSignal1, C::SirenSignal4)) return s.sirenSignal[sirenIndex(c, C::SirenSignal1)];
  if (inRange(c, C::SirenFire1, C::SirenFire4)) return s.sirenFire[sirenIndex(c, C::SirenFire1)];
  if (inRange(c, C::Sound1, C::Sound4)) return s.soundType[sirenIndex(c, C::Sound1)];
  switch (c) {
    case C::Number: return s.number;
    case C::Type: return s.type;
    case C::Description: return s.description;
    case C::ZonePart: return s.zonePart;
    case C::Tamper: return s.tamper;
    case C::Io1Type: return s.ioType[0];
    case C::Io1Correspondence: return s.ioCorrespondence[0];
    case C::Io1Zone: return s.ioZone[0];
    case C::Io2Type: return s.ioType[1];
    case C::Io2Correspondence: return s.ioCorrespondence[1];
    case C::Io2Zone: return s.ioZone[1];
    case C::LossInterval: return s.lossInterval;
    case C::PanicMode: return s.panicButtonType;
    case C::RemotePanicPgm: return s.remotePanicPgm;
    case C::SoundLevel: return s.soundLevel;
    case C::SirenFlash: return s.sirenFlash;
    case C::OnOff: return s.onOff;
    case C::Delete: return s.deleteMark;
    default: return {};
  }
}

bool mayEdit(WirelessView view, const WirelessSlot& s, WirelessColumn c) {
  // These four never open in any view; the correspondence text is written only by applyIoTypeRule.
  if (c == C::Number || c == C::Type || c == C::Io1Correspondence || c == C::Io2Correspondence) return false;
  // In VariousDetectors the I/O columns open only when the slot's type is the MagneticIO kind
  // name.
  if (view == WirelessView::VariousDetectors && isIoColumn(c)) return isMagneticIO(s);
  // The remote panic PGM opens only while the panic mode equals the fourth name of
  // RemotePanicModeNames; isGreyed applies the inverse test, so this cell is either editable or
  // greyed.
  if (view == WirelessView::Remotes && c == C::RemotePanicPgm)
    return s.panicButtonType == RemotePanicModeNames().at(3);
  return true;
}

bool isGreyed(WirelessView view, const WirelessSlot& s, WirelessColumn c) {
  if (view == WirelessView::VariousDetectors) {
    if (c == C::Io1Type || c == C::Io2Type || c == C::Io1Correspondence || c == C::Io2Correspondence)
      return !isMagneticIO(s);
    // A zone cell greys while its input's type is the first I/O type name, even though mayEdit
    // still lets it open on a magnetic I/O slot.
    if (c == C::Io1Zone) return s.ioType[0] == IOTypeNames().at(0);
    if (c == C::Io2Zone) return s.ioType[1] == IOTypeNames().at(0);
  }
  if (view == WirelessView::Remotes && c == C::RemotePanicPgm)
    return s.panicButtonType != RemotePanicModeNames().at(3);
  return false;
}

void applyIoTypeRule(WirelessSlot& s, int n) {
  const QString& type = s.ioType[n];
  // The second and third I/O type names count as active. Example: an active input at zone 0 moves
  // to 1, at 95 to 80, and at 40 stays; any other type clears the correspondence and resets the
  // zone to 1.
  if (type == IOTypeNames().at(1) || type == IOTypeNames().at(2)) {
    s.ioCorrespondence[n] = str::WirelessCorrespondenceZone;
    if (s.ioZone[n] == 0) s.ioZone[n] = 1;
    else if (s.ioZone[n] > 80) s.ioZone[n] = 80;
  } else {
    s.ioCorrespondence[n].clear();
    s.ioZone[n] = 1;
  }
}

bool setCell(WirelessView view, WirelessSlot& s, WirelessColumn c, const QVariant& value) {
  if (!mayEdit(view, s, c)) return false;
  const QList<ViewColumn> cols = viewColumns(view);
  const ViewColumn* def = nullptr;
  // The column is looked up in the view's own list, so a column the view does not show is refused
  // even when mayEdit allows it.
  for (const ViewColumn& vc : cols)
    if (vc.column == c) def = &vc;
  if (!def) return false;
  // Edits go to a copy, so a refused value leaves the caller's slot exactly as it was.
  WirelessSlot edited = s;
  switch (def->editor) {
    case Editor::ReadOnly: return false;
    case Editor::Spin: {
      bool ok = false;
      const int v = value.toInt(&ok);
      // The value must convert to int and lie within the column's limits; 81 in a detector zone
      // fails the 0..80 check.
      if (!ok || v < def->min || v > def->max) return false;
      break;
    }
    case Editor::List:
      // The value must be one of the column's names, compared exactly; check and text values pass
      // unchecked.
      if (!def->list || !def->list->contains(value.toString())) return false;
      break;
    case Editor::Check:
    case Editor::Text:
      break;
  }
  const int i = int(c);
  if (inRange(c, C::SirenPart1, C::SirenPart4)) edited.sirenPart[i - int(C::SirenPart1)] = value.toBool();
  else if (inRange(c, C::SirenSignal1, C::SirenSignal4)) edited.sirenSignal[i - int(C::SirenSignal1)] = value.toBool();
  else if (inRange(c, C::SirenFire1, C::SirenFire4)) edited.sirenFire[i - int(C::SirenFire1)] = value.toBool();
  else if (inRange(c, C::Sound1, C::Sound4)) edited.soundType[i - int(C::Sound1)] = value.toString();
  else switch (c) {
      // An over-long description is cut to 64 characters, not refused.
      case C::Description: edited.description = value.toString().left(64); break;
      case C::ZonePart: edited.zonePart = value.toInt(); break;
      case C::Tamper: edited.tamper = value.toBool(); break;
      case C::Io1Type: edited.ioType[0] = value.toString(); applyIoTypeRule(edited, 0); break;
      // A zone edit re-runs the I/O rule, so a 0 accepted by the 0..80 spin becomes 1 on an active
      // input, and any zone becomes 1 on an inactive one.
      case C::Io1Zone: edited.ioZone[0] = value.toInt(); applyIoTypeRule(edited, 0); break;
      case C::Io2Type: edited.ioType[1] = value.toString(); applyIoTypeRule(edited, 1); break;
      case C::Io2Zone: edited.ioZone[1] = value.toInt(); applyIoTypeRule(edited, 1); break;
      case C::LossInterval: edited.lossInterval = value.toInt(); break;
      case C::PanicMode: edited.panicButtonType = value.toString(); break;
      case C::RemotePanicPgm: edited.remotePanicPgm = value.toInt(); break;
      case C::SoundLevel: edited.soundLevel = value.toInt(); break;
      case C::SirenFlash: edited.sirenFlash = value.toString(); break;
      case C::OnOff: edited.onOff = value.toBool(); break;
      case C::Delete: edited.deleteMark = value.toBool(); break;
      default: return false;
    }
  s = edited;
  return true;
}

// Each interval edit is disabled only when the option is the first name of its list.
bool jammingIntervalEnabled(const QString& option) { return option != JammingOptionNames().at(0); }
bool lossIntervalEnabled(const QString& option) { return option != LossOptionNames().at(0); }

}  // namespace orvane::wireless
