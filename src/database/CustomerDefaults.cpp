#include "database/CustomerDefaults.h"

#include "database/Columns.h"

#include <algorithm>
#include <memory>
#include <vector>
#include <QSqlError>
#include <QSqlQuery>

#include "domain/NameTables.h"
#include "domain/ZoneNames.h"
#include "domain/PeripheralNames.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/NumericText.h"
#include "platform/ShellServices.h"
#include "platform/SqlDatabase.h"
#include "platform/Strings.h"
#include "domain/EventNames.h"

namespace orvane {

namespace {

// An empty text that SQLite stores as '' (a null QString would bind NULL).
const QString kEmpty = QStringLiteral("");
const QVariant kUnassigned;

// Builds the rows of one table column by column; every row of a table sets
// the same columns in the same order.
class TableBuilder {
 public:
  explicit TableBuilder(const QString& table) { m_t.table = table; }
  TableBuilder& set(const QString& column, const QVariant& value) {
    if (m_t.rows.size() == 1) m_t.columns << column;  // first row fixes the order
    m_t.rows.last() << value;
    return *this;
  }
  // Column names are ASCII.
  TableBuilder& set(const char* column, const QVariant& value) { return set(QString::fromLatin1(column), value); }
  TableBuilder& set(const Column& column, const QVariant& value) { return set(column.text(), value); }
  template <std::size_t N>
  TableBuilder& setAll(const ColumnSet<N>& columns, const QVariant& value) {
    for (const Column& c : columns) set(c, value);
    return *this;
  }
  TableBuilder& row() {
    m_t.rows.append(QVariantList());
    return *this;
  }
  DefaultTable take() { return std::move(m_t); }

 private:
  DefaultTable m_t;
};

DefaultTable zoneTable(int board) {
  using namespace cols::zones;
  TableBuilder b(tableName(board));
  for (int r = 1; r <= kZoneRowsPerBoard; ++r) {
    const int zone = kZoneRowsPerBoard * board + r;
    const bool zoneOne = board == 0 && r == 1;
    b.row()
        .set(InputNumber, (r - 1) % 8 + 1)
        .set(ZoneNumber, ZoneNames().at(zone - 1))
        .set(Type, board == 0 ? DefaultZoneTypes().at(r - 1) : DefaultZoneTypes().at(0))
        .set(Description, kEmpty)
        // Pairing exists for the first eight rows only.
        .set(Pair, r <= 8 ? QVariant(false) : kUnassigned)
        .set(OnOff, true)
        .set(Bell, zoneOne)
        .set(Delay, zoneOne ? 10 : 0)
        .set(Termination, TerminationNames().at(1))
        .set(Dialler, DiallerNames().at(1))
        .set(Restore, RestoreNames().at(2))
        .set(Part[0], true)
        .set(Part[1], false)
        .set(Part[2], false)
        .set(Part[3], false)
        .set(GroupBypass, false)
        .set(AffectArming, false)
        .set(Code, kEmpty)
        .set(Cross, false)
        .set(Following, false);
  }
  return b.take();
}

DefaultTable timesPart(int part) {
  using namespace cols::timesPart;
  TableBuilder b(tableName(part));
  b.row().set(ExitInterval, 20).set(AutoEndEnable, true).set(AutoEnd, 4);
  const QString noTime = QStringLiteral("00:00");
  for (const Period& p : periods()) {
    b.set(p.armEnable, false)
        .set(p.disarmEnable, false)
        .set(p.armTime, noTime)
        .set(p.disarmTime, noTime)
        .set(p.armType, times::ArmTypeNames().at(0));
  }
  b.set(FunctionEnabled, false).set(CrossInterval, 0);
  return b.take();
}

DefaultTable eventsPhones(int part) {
  using namespace cols::eventsPhones;
  TableBuilder b(tableName(part));
  for (int i = 1; i <= 57; ++i)
    b.row().set(EventNumber, i).set(Event, events::EventNames().at(i - 1)).setAll(Phone, false);
  return b.take();
}

}  // namespace

QString defaultStationKey() {
  IniFile ini(paths::iniPath());
  ini.load();
  const QString v = ini.readString(kStationKeySection, kStationKeyName).trimmed();
  if (v.size() == 32 && IsNumericText(v, true)) return v.toUpper();
  return kBuiltInStationKey;
}

QString createDateText(const QDateTime& moment) {
  const QString date = moment.date().toString(QStringLiteral("dd/MM/yyyy"));
  if (moment.time() == QTime(0, 0)) return date;
  return date + QLatin1Char(' ') + moment.time().toString(QStringLiteral("HH:mm:ss"));
}

// ---- the 18 routines ---------------------------------------------------------

QList<DefaultTable> CreateDefaultCodes() {
  using namespace cols::codes;
  TableBuilder b(Table.text());
  for (int n = 1; n <= 97; ++n) {
    const bool master = n == 1;
    b.row()
        .set(Number, n)
        .set(Code, master ? kDefaultMasterCode : kEmpty)
        .set(Level, codes::LevelNames().at(master ? 0 : 2))
        .set(Rights[0], master)
        .set(Rights[1], master)
        .set(Rights[2], true)
        .set(Rights[3], true)
        .set(BelongPart, master ? 0 : 1)
        .set(ControlPart[0], true)
        .set(ControlPart[1], master)
        .set(ControlPart[2], master)
        .set(ControlPart[3], master)
        .set(Description, kEmpty);
  }
  return {b.take()};
}

QList<DefaultTable> CreateDefaultDownloading() {
  using namespace cols::downloading;
  TableBuilder b(Table.text());
  b.row()
      .set(DeviceCode, kDefaultDeviceCode)
      .set(AccessCode, kDefaultAccessCode)
      .set(CallbackCode, kEmpty)
      .set(AutoanswerBypass, false)
      .set(Rings, 8);
  return {b.take()};
}

QList<DefaultTable> CreateDefaultEncoder() {
  using namespace cols::encoder;
  TableBuilder b(Table.text());
  for (int s = 1; s <= 41; ++s)
    b.row().set(Serial, s).set(Description, encoder::ReportEventNames().at(s - 1)).set(Code, kEmpty);
  return {b.take()};
}

QList<DefaultTable> CreateDefaultEncoderParameters() {
  using namespace cols::encoderParameters;
  const QString noon = QStringLiteral("12:00");
  TableBuilder b(Table.text());
  b.row()
      .setAll(Attempts, 10)
      .setAll(Format, encoder::ReportingFormatNames().at(0))
      .set(TestDays, 1)
      .set(PerHours, 1)
      .set(TestTime, noon);
  for (int p = 0; p < 4; ++p) b.set(AccountA[p], kEmpty).set(AccountB[p], kEmpty);
  b.set(DelayArm, noon)
      .set(EarlyDisarm, noon)
      .set(EnableDelayArm, false)
      .set(EnableEarlyDisarm, false)
      .setAll(EventsToSend, encoder::EventClassNames().at(0))
      .setAll(TestCode, 602)
      .setAll(OverVoip, false);
  return {b.take()};
}

QList<DefaultTable> CreateDefaultParameters() {
  using namespace cols::parameters;
  TableBuilder b(Table.text());
  b.row()
      .set(DeviceType, parameters::DeviceTypeNames().at(3))
      .set(AlarmType, parameters::AlarmTypeNames().at(1))
      .set(OpenZonesAction, parameters::OpenZonesActionNames().at(0))
      .set(ZoneDeactivate, 0)
      .set(AutoHome, false)
      .set(DialMode, parameters::DialModeNames().at(1))
      .set(WaitDialTone, true)
      .set(LineCheck, false)
      .set(LineFaultDelay, 5)
      .set(LineAlarmType, parameters::LineAlarmTypeNames().at(1))
      .set(MainsCheck, true)
      .set(MainsFaultDelay, 30)
      .set(DisplayMessage, QStringLiteral("TALVO TECHNOLOGY"))
      .setAll(BellPart, false)
      .set(QuickArm, true)
      .set(AutoDaylight, true)
      .set(StayArm, true)
      .set(AutoHomeDelay, true)
      .set(StayArmDisarm, false)
      .setAll(SirenPart, true)
      .set(EventsMedium, 0)
      .set(ServiceDate, zeroServiceDate());
  return {b.take()};
}

QList<DefaultTable> CreateDefaultPGM() {
  using namespace cols::pgm;
  TableBuilder b(Table.text());
  for (int n = 1; n <= 18; ++n) {
    const int type = n == 1 ? 27 : n == 2 ? 35 : 0;
    b.row()
        .set(Number, n)
        .set(Type, pgm::PgmTypeNames().at(type))
        .set(Output, n <= 2 ? QStringLiteral("+12V") : QStringLiteral("0V"))
        .set(Reason, str::DefPgmReasonPartition)
        .set(ReasonNumber, 1)
        .set(Interval, 0)
        .set(InMinutes, false)
        .set(Description, kEmpty);
  }
  return {b.take()};
}

QList<DefaultTable> CreateDefaultPhones() {
  using namespace cols::phones;
  TableBuilder b(Table.text());
  b.row().setAll(Number, kEmpty).setAll(Slow, false);
  return {b.take()};
}

QList<DefaultTable> CreateDefaultTechnician() {
  using namespace cols::technician;
  TableBuilder b(Table.text());
  b.row()
      .set(TechnicianCode, kDefaultTechnicianCode)
      .set(QuickArmDigit, kEmpty)
      .set(DefaultCode, kDefaultTechnicianCode)
      .setAll(RtmPart, true);
  return {b.take()};
}

QList<DefaultTable> CreateDefaultTimes() {
  using namespace cols::timesCommon;
  TableBuilder b(Table.text());
  b.row().set(GeneralAlarm, 3).set(Zones24Alarm, 30).set(FireAlarm, 0);
  return {b.take(), timesPart(1), timesPart(2), timesPart(3), timesPart(4)};
}

QList<DefaultTable> CreateDefaultZones() {
  QList<DefaultTable> out;
  for (int board = 0; board < kZoneBoards; ++board) out << zoneTable(board);
  return out;
}

QList<DefaultTable> CreateDefaultGPRS() {
  using namespace cols::gprs;
  const QString key = defaultStationKey();
  TableBuilder b(Table.text());
  b.row();
  for (int s = 0; s < 2; ++s) {
    for (int a = 2 * s; a < 2 * s + 2; ++a) {
      const Address& at = addresses()[a];
      b.setAll(at.at.octet, kEmpty)
          .set(at.at.port, kEmpty)
          .set(at.encryption, false)
          .set(at.protocol, 0)
          .set(at.channelGprs, false)
          .set(at.channelTcpip, true);
    }
    b.set(TestMinutes[s], 5).set(TestHours[s], 0);
  }
  b.setAll(EncryptionKey, key).set(SimPassword, kEmpty).set(SimUserName, kEmpty).set(SimApn, kEmpty);
  return {b.take()};
}

QList<DefaultTable> CreateDefaultGPRSCallback() {
  using namespace cols::gprsCallback;
  TableBuilder b(Table.text());
  b.row();
  for (const Entry& e : entries()) b.setAll(e.at.octet, kEmpty).set(e.at.port, kEmpty).setAll(e.phone, kEmpty);
  return {b.take()};
}

QList<DefaultTable> CreateDefaultPGMPhones() {
  using namespace cols::pgmPhones;
  TableBuilder b(Table.text());
  b.row()
      .setAll(Pgm, str::DefPgmPhoneNone)
      .setAll(Confirm, 0)
      .set(AnyPhone, false)
      .set(SmsLanguage, gprs::SmsLanguageNames().at(0));
  return {b.take()};
}

QList<DefaultTable> CreateDefaultEventsPhones() {
  return {eventsPhones(1), eventsPhones(2), eventsPhones(3), eventsPhones(4)};
}

QList<DefaultTable> CreateDefaultSMSLanguage() {
  using namespace cols::smsLanguage;
  TableBuilder b(Table.text());
  b.row().setAll(Language, eventsphones::SmsLanguageNames().at(0));
  return {b.take()};
}

QList<DefaultTable> CreateDefaultCardReaders() {
  using namespace cols::cardReaders;
  TableBuilder b(Table.text());
  b.row()
      .setAll(Part, 1)
      .setAll(Zone, 0)
      .setAll(Pgm, 0)
      .setAll(Buzzer, str::DefCardBuzzerOff)
      .setAll(Led, str::DefCardLedOff);
  return {b.take()};
}

QList<DefaultTable> CreateDefaultWireless() {
  namespace slot = cols::wirelessPeripherals;
  namespace rx = cols::wirelessReceiver;
  TableBuilder slotRows(slot::Table.text());
  for (int n = 1; n <= wireless::kWirelessSlots; ++n) {
    slotRows.row()
        .set(slot::Number, n)
        .set(slot::Type, wireless::DeviceKindNames().at(2))
        .set(slot::Correspondence, str::DefWirelessZone)
        .set(slot::OnOff, false)
        .set(slot::Tamper, true)
        .set(slot::ZonePart, 1)
        .set(slot::Delete, false)
        .set(slot::Pgm[0], 1)
        .set(slot::Pgm[1], 2)
        .set(slot::PanicButtonType, str::DefPanicSilent)
        .set(slot::Description, kEmpty)
        .set(slot::LossInterval, 6)
        .setAll(slot::SirenPart, true)
        .setAll(slot::SirenSignal, true)
        .setAll(slot::SirenFire, true)
        .setAll(slot::SoundType, wireless::SoundNames().at(1))
        .set(slot::SoundLevel, 3)
        .set(slot::ShockSensitivity, 5)
        .set(slot::SirenFlash, wireless::FlashNames().at(0))
        .set(slot::IoType[0], wireless::IOTypeNames().at(0))
        .set(slot::IoType[1], wireless::IOTypeNames().at(0))
        .set(slot::IoZone[0], 1)
        .set(slot::IoZone[1], 1)
        .setAll(slot::IoCorrespondence, kEmpty)
        .set(slot::RemotePanicPgm, 1);
  }
  TableBuilder receiver(rx::Table.text());
  // DATA_TRANSFER is left to the database: no page uses it.
  receiver.row()
      .set(rx::Tamper, false)
      .set(rx::LossOptions, wireless::LossOptionNames().at(0))
      .set(rx::LossInterval, 5)
      .set(rx::JammingOptions, wireless::JammingOptionNames().at(0))
      .set(rx::JammingInterval, 3)
      .setAll(rx::Registered, 0)
      .set(rx::LowBatteryOptions, wireless::LowBatteryOptionNames().at(1));
  return {slotRows.take(), receiver.take()};
}

QList<DefaultTable> CreateDefaultPowerSupplies() {
  using namespace cols::powerSupplies;
  TableBuilder b(Table.text());
  b.row();
  for (const auto& supply : output()) b.setAll(supply, true);
  for (const auto& supply : maxCurrent()) b.setAll(supply, 1100.0);
  b.setAll(PowerLoss, true).setAll(LossInterval, 30).setAll(Tamper, true).setAll(ChargeCurrent, QStringLiteral("400 mA"));
  return {b.take()};
}

const QList<DefaultsStep>& defaultsSteps() {
  static const QList<DefaultsStep> steps{
      {6, str::CustCreateCodesPage, {&CreateDefaultCodes}},
      {12, str::CustCreateDownloadingPage, {&CreateDefaultDownloading}},
      {18, str::CustCreateEncoderCodes, {&CreateDefaultEncoder}},
      {24, str::CustCreateEncoderParameters, {&CreateDefaultEncoderParameters}},
      {30, str::CustCreateParametersPage, {&CreateDefaultParameters}},
      {36, str::CustCreatePgmPage, {&CreateDefaultPGM}},
      {42, str::CustCreatePhonesPage, {&CreateDefaultPhones}},
      {50, str::CustCreateCodesPage, {&CreateDefaultTechnician}},
      {56, str::CustCreateTimesPage, {&CreateDefaultTimes}},
      {62, str::CustCreateZonesPage, {&CreateDefaultZones}},
      {68, str::CustCreateGprsPage, {&CreateDefaultGPRS, &CreateDefaultGPRSCallback, &CreateDefaultPGMPhones}},
      {74, str::CustCreateEventsPhonesPage, {&CreateDefaultEventsPhones, &CreateDefaultSMSLanguage}},
      {80, str::CustCreateCardReadersPage, {&CreateDefaultCardReaders}},
      {86, str::CustCreateWirelessPage, {&CreateDefaultWireless}},
      {92, str::CustCreatePowerSuppliesPage, {&CreateDefaultPowerSupplies}},
  };
  return steps;
}

// ---- writing -------------------------------------------------------------------

namespace {

// Appends the rows of one table for one customer: one prepared statement per
// set of assigned columns (a table has at most two), executed once per row
// (single-row statements are much faster through Qt Sql than multi-row ones).
// Returns the engine's error text, empty on success.
QString appendRows(SqlDatabase& db, qint64 custId, const DefaultTable& t) {
  std::vector<std::pair<QByteArray, std::unique_ptr<QSqlQuery>>> statements;
  for (const QVariantList& row : t.rows) {
    QByteArray mask(row.size(), '0');
    for (int i = 0; i < row.size(); ++i)
      if (row.at(i).isValid()) mask[i] = '1';
    auto it = std::find_if(statements.begin(), statements.end(), [&](const auto& e) { return e.first == mask; });
    if (it == statements.end()) {
      QStringList cols{quoteIdent(cols::CustomerId.text())};
      for (int i = 0; i < row.size(); ++i)
        if (row.at(i).isValid()) cols << quoteIdent(t.columns.at(i));
      const QString marks = QStringList(cols.size(), QStringLiteral("?")).join(QLatin1Char(','));
      auto q = std::make_unique<QSqlQuery>(db.handle());
      q->setForwardOnly(true);
      if (!q->prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(quoteIdent(t.table), cols.join(QLatin1Char(',')), marks)))
        return q->lastError().text();
      statements.emplace_back(mask, std::move(q));
      it = statements.end() - 1;
    }
    QSqlQuery& q = *it->second;
    int pos = 0;
    q.bindValue(pos++, custId);
    for (const QVariant& v : row)
      if (v.isValid()) q.bindValue(pos++, v);
    if (!q.exec()) return q.lastError().text();
  }
  return {};
}

void finish() {
  shell().setProgress(0);
  shell().showStatusText(QString());
}

void reportFailure(const QString& error) {
  QString text = str::CustNewCustomerFailed;
  if (!error.isEmpty()) text += QStringLiteral("\n\n") + error;
  messageBox(text, str::DatabaseErrorCaption, mb::Error);
}

// Runs the 15 steps and the commit. The transaction must be open. Returns
// the error text, empty on success.
QString writeAllDefaults(SqlDatabase& db, qint64 custId) {
  // The rows are the same for every customer: built once, except the GPRS
  // row, whose station key is a setting read each time.
  static const QList<QList<QList<DefaultTable>>> built = [] {
    QList<QList<QList<DefaultTable>>> steps;
    for (const DefaultsStep& step : defaultsSteps()) {
      QList<QList<DefaultTable>> routines;
      for (auto routine : step.routines) routines << (routine == &CreateDefaultGPRS ? QList<DefaultTable>() : routine());
      steps << routines;
    }
    return steps;
  }();
  for (int s = 0; s < defaultsSteps().size(); ++s) {
    const DefaultsStep& step = defaultsSteps().at(s);
    shell().setProgress(step.percent);
    shell().showStatusText(step.status);
    for (int r = 0; r < step.routines.size(); ++r) {
      const QList<DefaultTable> tables =
          step.routines.at(r) == &CreateDefaultGPRS ? CreateDefaultGPRS() : built.at(s).at(r);
      for (const DefaultTable& t : tables)
        if (QString e = appendRows(db, custId, t); !e.isEmpty()) return e;
    }
  }
  shell().setProgress(100);
  shell().showStatusText(str::CustRefreshDatabase);
  if (!db.commit()) return db.lastError().isEmpty() ? QStringLiteral("Commit failed") : db.lastError();
  return {};
}

CustomerResult failAndRollBack(SqlDatabase& db, qint64 custId, bool removeCustomerRow, QString error) {
  CustomerResult r;
  r.error = error.isEmpty() ? db.lastError() : error;
  db.rollback();
  // A Customers row stored before the transaction must not stay without its rows.
  if (removeCustomerRow && custId >= 0)
    db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                .arg(quoteIdent(cols::customers::Table.text()), quoteIdent(cols::customers::Table.keyText())),
            {custId});
  finish();
  reportFailure(r.error);
  return r;
}

}  // namespace

CustomerResult CreateCustomerPages(SqlDatabase& db, qint64 custId) {
  if (!db.inTransaction() && !db.begin()) return failAndRollBack(db, custId, true, {});
  if (QString e = writeAllDefaults(db, custId); !e.isEmpty()) return failAndRollBack(db, custId, true, e);
  finish();
  return {true, custId, {}};
}

CustomerResult InsertNewCustomer(SqlDatabase& db, const QString& createDate) {
  if (!db.inTransaction() && !db.begin()) return failAndRollBack(db, -1, false, {});
  using namespace cols::customers;
  const QString insert =
      QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(quoteIdent(Table.text()), quoteIdent(CreateDate.text()));
  if (!db.exec(insert, {createDate}))
    return failAndRollBack(db, -1, false, {});
  const qint64 custId = db.lastInsertId();
  if (custId < 0) return failAndRollBack(db, -1, false, QStringLiteral("No key for the new customer"));
  if (QString e = writeAllDefaults(db, custId); !e.isEmpty()) return failAndRollBack(db, custId, false, e);
  finish();
  return {true, custId, {}};
}

}  // namespace orvane
