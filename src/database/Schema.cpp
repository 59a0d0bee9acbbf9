#include "database/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <atomic>

#include "domain/ZoneNames.h"
#include "platform/ShellServices.h"
#include "platform/SqlDatabase.h"
#include "platform/Strings.h"

namespace orvane {

namespace {

// ---- column builders ------------------------------------------------------

QString textLiteral(const QString& s) {
  QString q = s;
  q.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QLatin1Char('\'') + q + QLatin1Char('\'');
}

ColumnDef autoinc(const QString& n) { return {n, ColType::AutoInc, 0, {}}; }
ColumnDef integer(const QString& n) { return {n, ColType::Integer, 0, {}}; }
ColumnDef logical(const QString& n) { return {n, ColType::Logical, 0, {}}; }
ColumnDef logical(const QString& n, bool def) { return {n, ColType::Logical, 0, def ? QStringLiteral("1") : QStringLiteral("0")}; }

using Cols = std::vector<ColumnDef>;

void add(Cols& c, std::initializer_list<Column> more) {
  for (const Column& d : more) c.push_back(columnDef(d));
}
template <std::size_t N>
void add(Cols& c, const ColumnSet<N>& more) {
  for (const Column& d : more) c.push_back(columnDef(d));
}
Cols defs(std::initializer_list<Column> list) {
  Cols c;
  add(c, list);
  return c;
}

TableDef perCustomer(const QString& name, const QString& key, int rows, Cols body) {
  TableDef t{name, Db::Ostrale, key, true, rows, {}};
  t.columns.push_back(autoinc(key));
  t.columns.push_back(integer(cols::CustomerId.text()));
  t.columns.insert(t.columns.end(), body.begin(), body.end());
  return t;
}

TableDef perCustomer(const cols::TableName& name, int rows, Cols body) {
  return perCustomer(name.text(), name.keyText(), rows, std::move(body));
}

// ---- the tables -------------------------------------------------------------

TableDef customers() {
  using namespace cols::customers;
  TableDef t{Table.text(), Db::Ostrale, Table.keyText(), false, 0, {autoinc(Table.keyText())}};
  add(t.columns, {LastName, FirstName, Address, Town, ZipCode, Occupation, Email, Code, Fax, Phone1, Phone2, Mobile,
                  PanelPhone, Notes, PanelVersion, CreateDate});
  add(t.columns, Ip);
  add(t.columns, {DynDns, Port, CloudId});
  return t;
}

TableDef version() {
  using namespace cols::version;
  return {Table.text(), Db::Ostrale, Table.keyText(), false, 0, defs({Number})};
}

// A table of its own database, keyed by an AUTOINC column.
TableDef keyed(const cols::TableName& name, Db db, Cols body) {
  TableDef t{name.text(), db, name.keyText(), false, 0, {autoinc(name.keyText())}};
  t.columns.insert(t.columns.end(), body.begin(), body.end());
  return t;
}

TableDef access() {
  using namespace cols::access;
  Cols c = defs({UserName, Password});
  // The rights added later are granted to the operators already there.
  for (Right right : allRights())
    c.push_back(right >= Right::GPRS ? logical(rightColumn(right), true) : logical(rightColumn(right)));
  return keyed(Table, Db::Users, c);
}

TableDef station() {
  using namespace cols::station;
  Cols c;
  add(c, Texts);
  add(c, {Notes});
  return keyed(Table, Db::Stations, c);
}

TableDef modem() {
  using namespace cols::modem;
  return keyed(Table, Db::Modems, defs({Name, InitString, Registers}));
}

TableDef event() {
  using namespace cols::event;
  return keyed(Table, Db::Events, defs({Serial, Description, Date, Time, Source}));
}

TableDef zones(int board) {
  using namespace cols::zones;
  Cols c = defs({ZoneNumber, Type, Description, Pair, OnOff, Bell, Delay, Termination, Dialler, Restore});
  add(c, Part);
  add(c, {GroupBypass, AffectArming, Code, InputNumber, Cross, Following});
  return perCustomer(tableName(board), keyName(board), kZoneRowsPerBoard, c);
}

TableDef codes() {
  using namespace cols::codes;
  Cols c = defs({Number, Code, Level});
  add(c, Rights);
  add(c, {BelongPart});
  add(c, ControlPart);
  add(c, {Description});
  return perCustomer(Table, 97, c);
}

TableDef technician() {
  using namespace cols::technician;
  Cols c = defs({TechnicianCode, QuickArmDigit, DefaultCode});
  add(c, RtmPart);
  return perCustomer(Table, 1, c);
}

TableDef timesCommon() {
  using namespace cols::timesCommon;
  return perCustomer(Table, 1, defs({GeneralAlarm, Zones24Alarm, FireAlarm}));
}

TableDef timesPart(int p) {
  using namespace cols::timesPart;
  Cols c = defs({ExitInterval, AutoEndEnable, AutoEnd});
  for (const Period& period : periods())
    add(c, {period.armEnable, period.disarmEnable, period.armTime, period.disarmTime, period.armType});
  add(c, {FunctionEnabled, CrossInterval});
  return perCustomer(tableName(p), keyName(p), 1, c);
}

TableDef parameters() {
  using namespace cols::parameters;
  Cols c = defs({DeviceType, AlarmType, OpenZonesAction, ZoneDeactivate, AutoHome, DialMode, WaitDialTone, LineCheck,
                 LineFaultDelay, LineAlarmType, MainsCheck, MainsFaultDelay, DisplayMessage});
  add(c, BellPart);
  add(c, {QuickArm, AutoDaylight, StayArm, AutoHomeDelay, StayArmDisarm});
  add(c, SirenPart);
  add(c, {EventsMedium, ServiceDate});
  return perCustomer(Table, 1, c);
}

TableDef pgm() {
  using namespace cols::pgm;
  return perCustomer(Table, 18, defs({Number, Type, Output, Reason, ReasonNumber, Interval, Description, InMinutes}));
}

TableDef phones() {
  using namespace cols::phones;
  Cols c;
  add(c, Number);
  add(c, Slow);
  return perCustomer(Table, 1, c);
}

TableDef eventsPhones(int p) {
  using namespace cols::eventsPhones;
  Cols c = defs({EventNumber, Event});
  add(c, Phone);
  return perCustomer(tableName(p), keyName(p), 57, c);
}

TableDef smsLanguage() {
  using namespace cols::smsLanguage;
  Cols c;
  add(c, Language);
  return perCustomer(Table, 1, c);
}

TableDef encoder() {
  using namespace cols::encoder;
  return perCustomer(Table, 41, defs({Serial, Description, Code}));
}

TableDef encoderParameters() {
  using namespace cols::encoderParameters;
  Cols c;
  add(c, Attempts);
  add(c, Format);
  add(c, {TestDays, PerHours, TestTime});
  for (int p = 0; p < 4; ++p) add(c, {AccountA[p], AccountB[p]});
  add(c, {DelayArm, EarlyDisarm, EnableDelayArm, EnableEarlyDisarm});
  add(c, EventsToSend);
  add(c, TestCode);
  add(c, OverVoip);
  return perCustomer(Table, 1, c);
}

TableDef downloading() {
  using namespace cols::downloading;
  return perCustomer(Table, 1, defs({DeviceCode, AccessCode, CallbackCode, AutoanswerBypass, Rings}));
}

void add(Cols& c, const cols::EndpointColumns& e) {
  add(c, e.octet);
  add(c, {e.port});
}

TableDef gprs() {
  using namespace cols::gprs;
  Cols c;
  for (int s = 0; s < 2; ++s) {
    for (int a = 2 * s; a < 2 * s + 2; ++a) {
      const Address& at = addresses()[a];
      add(c, at.at);
      add(c, {at.encryption, at.protocol, at.channelGprs, at.channelTcpip});
    }
    add(c, {TestMinutes[s], TestHours[s]});
  }
  add(c, EncryptionKey);
  add(c, {SimPassword, SimUserName, SimApn});
  return perCustomer(Table, 1, c);
}

TableDef gprsCallback() {
  using namespace cols::gprsCallback;
  Cols c;
  for (const Entry& e : entries()) {
    add(c, e.at);
    add(c, e.phone);
  }
  return perCustomer(Table, 1, c);
}

TableDef pgmPhones() {
  using namespace cols::pgmPhones;
  Cols c;
  add(c, Pgm);
  add(c, Confirm);
  add(c, {AnyPhone, SmsLanguage});
  return perCustomer(Table, 1, c);
}

TableDef cardReaders() {
  using namespace cols::cardReaders;
  Cols c;
  add(c, Part);
  add(c, Zone);
  add(c, Pgm);
  add(c, Buzzer);
  add(c, Led);
  return perCustomer(Table, 1, c);
}

TableDef wirelessPeripherals() {
  using namespace cols::wirelessPeripherals;
  Cols c = defs({Number, Type, Correspondence, OnOff, Tamper, ZonePart, Delete, Pgm[0], Pgm[1], PanicButtonType,
                 Description, LossInterval});
  add(c, SirenPart);
  add(c, SirenSignal);
  add(c, SirenFire);
  add(c, SoundType);
  add(c, {SoundLevel, ShockSensitivity, SirenFlash, IoType[0], IoZone[0], IoType[1], IoZone[1]});
  add(c, IoCorrespondence);
  add(c, {RemotePanicPgm});
  return perCustomer(Table, 48, c);
}

TableDef wirelessReceiver() {
  using namespace cols::wirelessReceiver;
  Cols c = defs({Tamper, LossOptions, JammingOptions, JammingInterval, LossInterval, DataTransfer});
  add(c, Registered);
  add(c, {LowBatteryOptions});
  return perCustomer(Table, 1, c);
}

TableDef powerSupplies() {
  using namespace cols::powerSupplies;
  Cols c;
  for (const auto& supply : output()) add(c, supply);
  for (const auto& supply : maxCurrent()) add(c, supply);
  add(c, PowerLoss);
  add(c, LossInterval);
  add(c, Tamper);
  add(c, ChargeCurrent);
  return perCustomer(Table, 1, c);
}

std::vector<TableDef> buildSchema() {
  std::vector<TableDef> t;
  t.push_back(customers());
  t.push_back(version());
  // The per-customer tables, in the fixed walking order.
  t.push_back(codes());
  t.push_back(downloading());
  t.push_back(encoder());
  t.push_back(encoderParameters());
  t.push_back(parameters());
  t.push_back(pgm());
  t.push_back(phones());
  t.push_back(technician());
  t.push_back(timesCommon());
  for (int p = 1; p <= 4; ++p) t.push_back(timesPart(p));
  for (int board = 0; board < kZoneBoards; ++board) t.push_back(zones(board));
  t.push_back(gprs());
  t.push_back(gprsCallback());
  for (int p = 1; p <= cols::eventsPhones::Parts; ++p) t.push_back(eventsPhones(p));
  t.push_back(smsLanguage());
  t.push_back(pgmPhones());
  t.push_back(cardReaders());
  t.push_back(wirelessPeripherals());
  t.push_back(wirelessReceiver());
  t.push_back(powerSupplies());
  t.push_back(modem());
  t.push_back(station());
  t.push_back(access());
  t.push_back(event());
  return t;
}

}  // namespace

ColumnDef columnDef(const Column& c) {
  ColumnDef d{c.text(), c.type, c.width, {}, c.required};
  if (c.defaultValue)
    d.defaultSql = c.type == ColType::VarChar ? textLiteral(QString::fromUtf8(c.defaultValue))
                                              : QString::fromLatin1(c.defaultValue);
  return d;
}

// ---- public -------------------------------------------------------------------

const ColumnDef* TableDef::column(const QString& columnName) const {
  for (const ColumnDef& c : columns)
    if (c.name.compare(columnName, Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

const std::vector<TableDef>& schemaTables() {
  static const std::vector<TableDef> tables = buildSchema();
  return tables;
}

const TableDef* findTable(const QString& name) {
  for (const TableDef& t : schemaTables())
    if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
  return nullptr;
}

const QStringList& perCustomerTables() {
  static const QStringList list = [] {
    QStringList l;
    for (const TableDef& t : schemaTables())
      if (t.perCustomer) l << t.name;
    return l;
  }();
  return list;
}

int columnWidth(const QString& table, const QString& column) {
  const TableDef* t = findTable(table);
  const ColumnDef* c = t ? t->column(column) : nullptr;
  return c && c->type == ColType::VarChar ? c->width : 0;
}

QString databaseFileName(Db db) {
  switch (db) {
    case Db::Ostrale: return QStringLiteral("Ostrale.ABS");
    case Db::Modems: return QStringLiteral("Modems.ABS");
    case Db::Stations: return QStringLiteral("Stations.ABS");
    case Db::Users: return QStringLiteral("Users.ABS");
    case Db::Events: return QStringLiteral("Events.ABS");
  }
  return {};
}

const std::vector<Db>& allDatabases() {
  static const std::vector<Db> all = {Db::Ostrale, Db::Modems, Db::Stations, Db::Users, Db::Events};
  return all;
}

QString sqlType(const ColumnDef& c) {
  switch (c.type) {
    case ColType::AutoInc: return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case ColType::Integer:
    case ColType::Word:
    case ColType::LargeInt:
    case ColType::Logical: return QStringLiteral("INTEGER");
    case ColType::Float: return QStringLiteral("REAL");
    case ColType::VarChar: return QStringLiteral("VARCHAR(%1)").arg(c.width);
    case ColType::Date: return QStringLiteral("DATE");
    case ColType::Memo: return QStringLiteral("TEXT");
  }
  return QStringLiteral("TEXT");
}

QString columnSql(const ColumnDef& c) {
  QString s = quoteIdent(c.name) + QLatin1Char(' ') + sqlType(c);
  if (c.required) s += QStringLiteral(" NOT NULL");
  if (!c.defaultSql.isEmpty()) s += QStringLiteral(" DEFAULT ") + c.defaultSql;
  return s;
}

QString indexName(const TableDef& t) { return QStringLiteral("IDX_%1_CUSTOMER_ID").arg(t.name); }

QStringList createTableSql(const TableDef& t) {
  QStringList cols;
  for (const ColumnDef& c : t.columns) cols << columnSql(c);
  QStringList out;
  out << QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteIdent(t.name), cols.join(QStringLiteral(", ")));
  if (t.perCustomer)
    out << QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                  .arg(quoteIdent(indexName(t)), quoteIdent(t.name), quoteIdent(cols::CustomerId.text()));
  if (t.name == cols::version::Table.text())
    out << QStringLiteral("INSERT INTO %1 (%2) VALUES ('1')")
               .arg(quoteIdent(t.name), quoteIdent(cols::version::Number.text()));
  return out;
}

bool createSchema(SqlDatabase& db, Db which, QString* error) {
  auto failed = [&](const QString& e) {
    if (error) *error = e;
    db.rollback();
    return false;
  };
  if (!db.begin()) return failed(db.lastError());
  for (const TableDef& t : schemaTables()) {
    if (t.db != which) continue;
    for (const QString& sql : createTableSql(t))
      if (!db.exec(sql)) return failed(db.lastError());
  }
  if (!db.commit()) return failed(db.lastError());
  return true;
}

bool createDatabases(const QString& folder, QString* error) {
  static std::atomic<int> serial{0};
  if (!QDir().mkpath(folder)) {
    if (error) *error = QStringLiteral("Cannot create folder %1").arg(folder);
    return false;
  }
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  // Never overwrite a database that may hold data.
  for (Db which : allDatabases()) {
    const QString path = QDir(folder).filePath(databaseFileName(which));
    if (QFileInfo::exists(path)) {
      if (error) *error = QStringLiteral("%1 already exists").arg(path);
      return false;
    }
  }
  for (Db which : allDatabases()) {
    const QString path = QDir(folder).filePath(databaseFileName(which));
    SqlDatabase db(QStringLiteral("orvane-create-%1").arg(serial++));
    QString err;
    if (!db.create(path) || !createSchema(db, which, &err)) {
      if (error) *error = err.isEmpty() ? db.lastError() : err;
      db.close();
      QFile::remove(path);
      return false;
    }
    db.close();
    restrictToOwner(path);
  }
  return true;
}

}  // namespace orvane
