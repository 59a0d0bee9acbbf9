#include "peripherals/PowerSupplies.h"

#include <QtMath>

#include "link/Link.h"
#include "pages/PageTransfer.h"
#include "platform/Strings.h"

namespace orvane::power {

namespace {

const QString kTable = QStringLiteral("PowerSupplies");

QString output(int p, int o) { return QStringLiteral("PS_%1_OUTPUT_%2").arg(p + 1).arg(o + 1); }
QString current(int p, int o) { return QStringLiteral("PS_%1_MAX_CURRENT_%2").arg(p + 1).arg(o + 1); }
QString supply(const char* pattern, int p) { return QString::fromLatin1(pattern).arg(p + 1); }

bool boolOf(const QVariant& v) {
  if (v.typeId() == QMetaType::QString) {
    const QString s = v.toString().trimmed();
    return s == QLatin1String("1") || s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
  }
  return !v.isNull() && v.toLongLong() != 0;
}

quint8 at(const QByteArray& b, int i) { return quint8(b.at(i)); }

}  // namespace

PowerSupplyRow rowFromRecord(const QSqlRecord& r) {
  PowerSupplyRow row;
  row.key = r.value(QStringLiteral("POWER_SUPPLIES_ID"));
  for (int p = 0; p < kSupplies; ++p) {
    for (int o = 0; o < kOutputs; ++o) {
      row.output[p][o] = boolOf(r.value(output(p, o)));
      row.maxCurrent[p][o] = r.value(current(p, o)).toDouble();
    }
    row.powerLoss[p] = boolOf(r.value(supply("PS_%1_POWER_LOSS", p)));
    row.lossInterval[p] = r.value(supply("PS_%1_POWER_LOSS_INTERVAL", p)).toInt();
    row.tamper[p] = boolOf(r.value(supply("PS_%1_TAMPER", p)));
    row.chargeCurrent[p] = r.value(supply("PS_%1_CHARGE_CURRENT", p)).toString();
  }
  return row;
}

QVariantMap rowValues(const PowerSupplyRow& row) {
  QVariantMap m;
  for (int p = 0; p < kSupplies; ++p) {
    for (int o = 0; o < kOutputs; ++o) {
      m.insert(output(p, o), row.output[p][o] ? 1 : 0);
      m.insert(current(p, o), row.maxCurrent[p][o]);
    }
    m.insert(supply("PS_%1_POWER_LOSS", p), row.powerLoss[p] ? 1 : 0);
    m.insert(supply("PS_%1_POWER_LOSS_INTERVAL", p), row.lossInterval[p]);
    m.insert(supply("PS_%1_TAMPER", p), row.tamper[p] ? 1 : 0);
    m.insert(supply("PS_%1_CHARGE_CURRENT", p), row.chargeCurrent[p]);
  }
  return m;
}

PowerSupplyRow shownRow(PowerSupplyRow row) {
  for (int p = 0; p < kSupplies; ++p) {
    row.lossInterval[p] = qBound(MinLossInterval, row.lossInterval[p], MaxLossInterval);
    for (int o = 0; o < kOutputs - 1; ++o) row.maxCurrent[p][o] = qBound(0, qRound(row.maxCurrent[p][o]), MaxCurrent);
  }
  return row;
}

QByteArray EncodePowerSupplyBlock(const PowerSupplyRow& stored) {
  const PowerSupplyRow row = shownRow(stored);
  QByteArray out(BlockSize, '\0');
  for (int p = 0; p < kSupplies; ++p) {
    out[p] = char(row.powerLoss[p] ? row.lossInterval[p] : 0);
    int flags = row.chargeCurrent[p] == str::PowerCharge400 ? 0x80 : 0;
    for (int o = 0; o < kOutputs; ++o) {
      if (row.output[p][o]) flags |= 1 << o;
      const int mA = qBound(0, qRound(row.maxCurrent[p][o]), 0xFFFF);
      const int i = 4 + 10 * p + 2 * o;
      out[i] = char(mA >> 8);
      out[i + 1] = char(mA & 0xFF);
    }
    out[44 + p] = char(flags);
    if (row.tamper[p]) out[48] = char(at(out, 48) | (1 << p));
  }
  return out;
}

bool DecodePowerSupplyBlock(const QByteArray& bytes, PowerSupplyRow& row) {
  if (bytes.size() < BlockSize) return false;
  for (int p = 0; p < kSupplies; ++p) {
    const int d = at(bytes, p);
    if (d > 99) {
      row.lossInterval[p] = LossIntervalDefault;
      row.powerLoss[p] = true;
    } else if (d == 0) {
      row.powerLoss[p] = false;  // the stored delay stays
    } else {
      row.lossInterval[p] = d;
      row.powerLoss[p] = true;
    }
    const int flags = at(bytes, 44 + p);
    for (int o = 0; o < kOutputs; ++o) {
      row.output[p][o] = (flags >> o) & 1;
      const int i = 4 + 10 * p + 2 * o;
      const int mA = (at(bytes, i) << 8) | at(bytes, i + 1);
      row.maxCurrent[p][o] = qMin(mA, MaxCurrent);
    }
    row.chargeCurrent[p] = flags & 0x80 ? str::PowerCharge400 : str::PowerCharge800;
    row.tamper[p] = (at(bytes, 48) >> p) & 1;
  }
  row = shownRow(row);
  return true;
}

namespace {
const OneRowPage<PowerSupplyRow> kPage{kTable, rowFromRecord, rowValues};
}  // namespace

std::optional<PowerSupplyRow> loadCurrent() { return kPage.loadCurrent(); }

bool store(const PowerSupplyRow& before, const PowerSupplyRow& after) { return kPage.store(before, after); }

BlockTable<PowerSupplyRow> powerBlocks() {
  BlockTable<PowerSupplyRow> t;
  t.blocks = {
      {BlockPlace::memory(BlockAddress), BlockSize, 90, {str::PowerGetting, str::PowerSending}, DecodePowerSupplyBlock, EncodePowerSupplyBlock},
  };
  return t;
}

TransferResult getFromPanel(Link& link, QObject* sender) { return kPage.get(link, sender, powerBlocks()); }

TransferResult sendToPanel(Link& link, QObject* sender, std::function<void()> commitPendingEdit) {
  return kPage.send(link, sender, powerBlocks(), [](const PowerSupplyRow& row) { return shownRow(row); },
                     std::move(commitPendingEdit));
}

}  // namespace orvane::power
