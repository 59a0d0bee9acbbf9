#include "database/SchemaUpgrade.h"

#include <QLoggingCategory>

#include "database/Schema.h"
#include "domain/PeripheralNames.h"
#include "domain/ZoneNames.h"
#include "platform/ShellServices.h"
#include "platform/SqlDatabase.h"
#include "platform/Strings.h"
#include "domain/EventNames.h"

namespace orvane {

Q_LOGGING_CATEGORY(lcUpgrade, "orvane.database.upgrade")

namespace {

constexpr int kEventRows = 57;
constexpr int kWirelessSlots = 48;

QString q(const QString& identifier) { return quoteIdent(identifier); }

// "(1, ?), (2, ?), ..." style rows of a VALUES list and their binds.
QString valuesRows(int count, int placeholdersPerRow, bool numberFirst) {
  QStringList rows;
  for (int i = 1; i <= count; ++i) {
    QStringList cells;
    if (numberFirst) cells << QString::number(i);
    for (int p = 0; p < placeholdersPerRow; ++p) cells << QStringLiteral("?");
    rows << QLatin1Char('(') + cells.join(QStringLiteral(", ")) + QLatin1Char(')');
  }
  return rows.join(QStringLiteral(", "));
}

}  // namespace

bool SchemaUpgrader::exec(const QString& sql, const QVariantList& binds) { return m_db.exec(sql, binds); }

bool SchemaUpgrader::hasTable(const QString& table) {
  const QString wanted = table.toUpper();
  for (const QString& t : m_db.tables())
    if (t.toUpper() == wanted) return true;
  return false;
}

QStringList SchemaUpgrader::upperColumns(const QString& table) {
  QStringList out;
  for (const QString& c : m_db.columns(table)) out << c.toUpper();
  return out;
}

template <class Body>
bool SchemaUpgrader::step(const QString& name, Body body) {
  if (!m_result.ok) return false;
  if (!m_db.begin()) {
    m_result = {false, m_result.changed, name, m_db.lastError()};
    return false;
  }
  const Outcome outcome = body();
  if (outcome == Outcome::Failed) {
    const QString error = m_db.lastError();
    m_db.rollback();
    m_result = {false, m_result.changed, name, error};
    qCWarning(lcUpgrade) << "step" << name << "failed:" << error;
    return false;
  }
  if (outcome == Outcome::Nothing) {
    m_db.rollback();
    return true;
  }
  if (!m_db.commit()) {
    const QString error = m_db.lastError();
    m_db.rollback();
    m_result = {false, m_result.changed, name, error};
    return false;
  }
  qCInfo(lcUpgrade) << "step" << name << "applied";
  m_result.changed = true;
  return true;
}

SchemaUpgrader::Outcome SchemaUpgrader::createTable(const QString& table) {
  const TableDef* def = findTable(table);
  if (!def) return Outcome::Failed;
  for (const QString& sql : createTableSql(*def))
    if (!exec(sql)) return Outcome::Failed;
  return Outcome::Done;
}

SchemaUpgrader::Outcome SchemaUpgrader::createWithOneRowEach(const QString& table) {
  if (hasTable(table)) return Outcome::Nothing;
  if (createTable(table) == Outcome::Failed) return Outcome::Failed;
  // Every other column takes its default.
  if (!exec(QStringLiteral("INSERT INTO %1 (\"CUSTOMER_ID\") SELECT \"CUST_ID\" FROM \"Customers\" ORDER BY \"CUST_ID\"")
                .arg(q(table))))
    return Outcome::Failed;
  return Outcome::Done;
}

SchemaUpgrader::Outcome SchemaUpgrader::createEventsPhones(const QString& table) {
  if (hasTable(table)) return Outcome::Nothing;
  if (createTable(table) == Outcome::Failed) return Outcome::Failed;
  // 57 rows per customer, EVENT_NUMBER 1 to 57 with the texts of event
  // codes 0 to 56, in customer order then number order.
  QVariantList binds;
  for (int k = 0; k < kEventRows; ++k) binds << events::EventNames().at(k);
  using namespace cols::eventsPhones;
  QStringList quotedFlags;
  for (const Column& f : Phone) quotedFlags << q(f.text());
  const QString sql =
      QStringLiteral("WITH e(n, t) AS (VALUES %1) INSERT INTO %2 (\"CUSTOMER_ID\", %3, %4, %5) "
                     "SELECT c.\"CUST_ID\", e.n, e.t, 0, 0, 0, 0, 0, 0 FROM \"Customers\" c, e "
                     "ORDER BY c.\"CUST_ID\", e.n")
          .arg(valuesRows(kEventRows, 1, true), q(table), q(EventNumber.text()), q(Event.text()),
               quotedFlags.join(QStringLiteral(", ")));
  return exec(sql, binds) ? Outcome::Done : Outcome::Failed;
}

SchemaUpgrader::Outcome SchemaUpgrader::createWirelessPeripherals() {
  using namespace cols::wirelessPeripherals;
  const QString table = Table.text();
  if (hasTable(table)) return Outcome::Nothing;
  if (createTable(table) == Outcome::Failed) return Outcome::Failed;
  // The slots of an existing customer. The siren flash takes the value the
  // new-customer defaults use: it must be one of the flash list's texts.
  QList<QPair<Column, QVariant>> values = {
      {Type, wireless::DeviceKindNames().at(1)},
      {Correspondence, str::DefWirelessZone},
      {OnOff, 0},
      {Tamper, 1},
      {ZonePart, 0},
      {Delete, 0},
      {Pgm[0], 0},
      {Pgm[1], 0},
      {PanicButtonType, str::DefPanicSilent},
      {Description, QStringLiteral("")},
      {LossInterval, 3},
      {SoundLevel, 3},
      {ShockSensitivity, 5},
      {SirenFlash, wireless::FlashNames().at(0)},
      {IoType[0], wireless::IOTypeNames().at(0)},
      {IoType[1], wireless::IOTypeNames().at(0)},
      {IoZone[0], 0},
      {IoZone[1], 0},
      {IoCorrespondence[0], str::DefWirelessZone},
      {IoCorrespondence[1], str::DefWirelessZone},
      {RemotePanicPgm, 1}};
  for (const ColumnSet<4>* family : {&SirenPart, &SirenSignal, &SirenFire})
    for (const Column& c : *family) values.append({c, 1});
  for (const Column& c : SoundType) values.append({c, wireless::SoundNames().at(1)});

  QStringList columns;
  QStringList cells;
  QVariantList binds;
  for (const auto& [column, value] : values) {
    columns << q(column.text());
    cells << QStringLiteral("?");
    binds << value;
  }
  const QString sql =
      QStringLiteral("WITH s(n) AS (VALUES %1) INSERT INTO %2 (\"CUSTOMER_ID\", %3, %4) "
                     "SELECT c.\"CUST_ID\", s.n, %5 FROM \"Customers\" c, s ORDER BY c.\"CUST_ID\", s.n")
          .arg(valuesRows(kWirelessSlots, 0, true), q(table), q(Number.text()), columns.join(QStringLiteral(", ")),
               cells.join(QStringLiteral(", ")));
  return exec(sql, binds) ? Outcome::Done : Outcome::Failed;
}

SchemaUpgrader::Outcome SchemaUpgrader::addColumns(const QString& table, const QString& test,
                                                   const QStringList& columns) {
  if (upperColumns(table).contains(test.toUpper())) return Outcome::Nothing;
  const TableDef* def = findTable(table);
  if (!def) return Outcome::Failed;
  // One column per statement.
  for (const QString& name : columns) {
    const ColumnDef* c = def->column(name);
    if (!c || !exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(q(def->name), columnSql(*c))))
      return Outcome::Failed;
  }
  return Outcome::Done;
}

UpgradeResult SchemaUpgrader::upgradeCustomerDatabase() {
  m_result = {};
  auto one = [this](const QString& table) { return step(table, [&] { return createWithOneRowEach(table); }); };
  auto columns = [this](const QString& table, const QString& test, const QStringList& list) {
    return step(table + QLatin1Char('.') + test, [&] { return addColumns(table, test, list); });
  };
  auto each = [&](const QString& table, const QStringList& list) {
    for (const QString& c : list)
      if (!columns(table, c, {c})) return false;
    return true;
  };

  const QString version = cols::version::Table.text();
  step(version, [this, &version] {
    return hasTable(version) ? Outcome::Nothing : createTable(version);
  });
  one(cols::cardReaders::Table.text());
  one(cols::gprs::Table.text());
  one(cols::gprsCallback::Table.text());
  for (int p = 1; p <= cols::eventsPhones::Parts; ++p) {
    const QString table = cols::eventsPhones::tableName(p);
    step(table, [&] { return createEventsPhones(table); });
  }
  one(cols::smsLanguage::Table.text());
  one(cols::pgmPhones::Table.text());
  step(cols::wirelessPeripherals::Table.text(), [this] { return createWirelessPeripherals(); });
  one(cols::wirelessReceiver::Table.text());
  each(cols::wirelessReceiver::Table.text(), {cols::wirelessReceiver::LowBatteryOptions.text()});
  one(cols::powerSupplies::Table.text());

  {
    using namespace cols::technician;
    columns(Table.text(), RtmPart[0].text(), names(RtmPart));
  }
  {
    using namespace cols::parameters;
    each(Table.text(), {AutoHomeDelay.text(), StayArmDisarm.text()});
    columns(Table.text(), SirenPart[0].text(), names(SirenPart));
    each(Table.text(), {EventsMedium.text()});
  }
  for (int board = 0; board < kZoneBoards; ++board)
    each(cols::zones::tableName(board), {cols::zones::Cross.text(), cols::zones::Following.text()});
  for (int p = 1; p <= cols::timesPart::Parts; ++p)
    each(cols::timesPart::tableName(p), {cols::timesPart::CrossInterval.text()});
  {
    using namespace cols::customers;
    each(Table.text(), QStringList{PanelVersion.text(), CreateDate.text()} + names(Ip) +
                           QStringList{DynDns.text(), Port.text(), CloudId.text()});
  }
  each(cols::pgm::Table.text(), {cols::pgm::Description.text(), cols::pgm::InMinutes.text()});
  each(cols::codes::Table.text(), {cols::codes::Description.text()});
  columns(cols::cardReaders::Table.text(), cols::cardReaders::Buzzer[0].text(),
          names(cols::cardReaders::Buzzer) + names(cols::cardReaders::Led));
  each(cols::parameters::Table.text(), {cols::parameters::ServiceDate.text()});
  each(cols::encoderParameters::Table.text(),
       names(cols::encoderParameters::TestCode) + names(cols::encoderParameters::OverVoip));
  each(cols::powerSupplies::Table.text(), names(cols::powerSupplies::ChargeCurrent));
  return m_result;
}

UpgradeResult SchemaUpgrader::upgradeUsersDatabase() {
  m_result = {};
  const QString access = cols::access::Table.text();
  for (Right right : {Right::GPRS, Right::EventsPhones, Right::CardReaders, Right::Wireless, Right::PowerSupplies}) {
    const QString column = rightColumn(right);
    step(access + QLatin1Char('.') + column, [&] { return addColumns(access, column, {column}); });
  }
  return m_result;
}

}  // namespace orvane
