/*
 * Builds the times page with two tabs. General binds each partition's exit, auto-end and cross
 * times to its own RowBinder, and binds the three alarm durations to a common row. Schedule places
 * a partition tab bar above one grid of fourteen day/period slots, all bound to a single
 * m_schedule binder whose table switches when the tab changes. reloadAll and commitPendingEdit
 * cover every binder. FrameEnter recomputes enabled states after a reload and after each part or
 * schedule change. For transfers, shownScope picks the general times or the current partition from
 * the visible tab, wholePanelCalls lists the general times and then every partition, and run sends
 * each scope to the matching m_core get or send.
 */
#include "pages/ui/UTimes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTimeEdit>

#include "domain/NameTables.h"
#include "pages/ui/SettingsBinding.h"
#include "platform/strings/StringsSettings.h"
#include "platform/strings/StringsShell.h"
#include "platform/ui/FrameBuilder.h"

namespace orvane {

namespace {
// Works on a copy, turning each "\n\r" pair in a caption into one line break.
QString lines(const QString& s) { return QString(s).replace(QStringLiteral("\n\r"), QStringLiteral("\n")); }
// The spin box's range comes straight from the span's lo and hi.
QSpinBox* spin(fields::Span span, const QString& name, const QString& caption) {
  auto* s = new QSpinBox;
  s->setRange(span.lo, span.hi);
  s->setObjectName(name);
  s->setAccessibleName(caption);
  return s;
}
}  // namespace

TfrmTimes::TfrmTimes(QWidget* parent) : SettingsFrame(parent) {
  setObjectName(QStringLiteral("frmTimes"));
  setAccessibleName(str::NavItemTimes);
  ui::addTitle(this, "lblTimesTop", str::TimesTop);
  pagTimes = ui::named(new QTabWidget(this), "pagTimes", str::TimesTop);
  markCustomerControl(pagTimes);
  pagTimes->addTab(buildGeneral(), str::TimesTabGeneral);
  pagTimes->addTab(buildSchedule(), str::TimesTabSchedule);
  // The two tabs get object names only after addTab has created them, in insertion order 0 and 1.
  pagTimes->widget(0)->setObjectName(QStringLiteral("tabGeneralTimes"));
  pagTimes->widget(1)->setObjectName(QStringLiteral("tabAutoArmDisarm"));
  ui::frameLayout(this)->addWidget(pagTimes);
  QWidget* row = ui::buttonRow(this);
  addGetSendButtons(row, "btnGetTimes", "btnSendTimes");
  ui::frameLayout(this)->addStretch(1);
  connectRows([this] { commitPendingEdit(); }, [this] { reloadAll(); });
}

QWidget* TfrmTimes::buildGeneral() {
  auto* page = new QWidget;
  ui::frameLayout(page)->setContentsMargins(0, 0, 0, 0);
  // The binders are created here, before buildSchedule runs, because reloadAll and FrameEnter use
  // them.
  m_common = new RowBinder<TimesCommonRow>(TimesCommonRow::columns(), this);
  m_common->showAs(shownCommon);
  for (int p = 0; p < times::Partitions; ++p) {
    // One binder per partition, each on its own table from times::partTable(p).
    m_parts[p] = new RowBinder<TimesPartRow>(TimesPartRow::columns(), this, times::partTable(p));
    m_parts[p]->showAs(shownPart);
    // A change in any partition row re-runs FrameEnter, so each auto-end spin follows its box.
    connect(m_parts[p], &RowBinderBase::changed, this, [this] { FrameEnter(nullptr); });
  }
  QGroupBox* exit = ui::addDataGroupBox(page, "grbExitTimes", str::TimesGroupExit);
  auto* eg = new QGridLayout;
  static_cast<QVBoxLayout*>(exit->layout())->addLayout(eg);
  const QString exitLabels[] = {str::TimesExitPart1, str::TimesExitPart2, str::TimesExitPart3, str::TimesExitPart4};
  const QString crossLabels[] = {str::TimesCrossPart1, str::TimesCrossPart2, str::TimesCrossPart3, str::TimesCrossPart4};
  for (int p = 0; p < times::Partitions; ++p) {
    const QString n = QString::number(p + 1);
    auto* s = spin(times::SecondsSpan, QStringLiteral("spnExitTimePart") + n, exitLabels[p]);
    chkExitTimeEnd[p] = new QCheckBox(str::TimesAutoEnd);
    chkExitTimeEnd[p]->setObjectName(QStringLiteral("chkExitTimeEnd") + n);
    chkExitTimeEnd[p]->setAccessibleName(groupedName(exitLabels[p], str::TimesAutoEnd));
    // The accessible name chains the exit caption, the auto-end caption and the value caption.
    spnAutoEndInterval[p] = spin(times::AutoEndSpan, QStringLiteral("spnAutoEndInterval") + n,
                                 groupedName(chkExitTimeEnd[p]->accessibleName(), str::TimesAutoEndValue));
    eg->addWidget(new QLabel(exitLabels[p]), p, 0);
    eg->addWidget(s, p, 1);
    eg->addWidget(chkExitTimeEnd[p], p, 2);
    eg->addWidget(spnAutoEndInterval[p], p, 3);
    m_parts[p]->bind(s, &TimesPartRow::exitInterval);
    m_parts[p]->bind(chkExitTimeEnd[p], &TimesPartRow::autoEndEnable);
    m_parts[p]->bind(spnAutoEndInterval[p], &TimesPartRow::autoEnd);
  }
  QGroupBox* cross = ui::addDataGroupBox(page, "grbCrossTimes", str::TimesGroupCross);
  auto* cf = new QFormLayout;
  static_cast<QVBoxLayout*>(cross->layout())->addLayout(cf);
  for (int p = 0; p < times::Partitions; ++p) {
    auto* s = spin(times::SecondsSpan, QStringLiteral("spnCrossTimePart%1").arg(p + 1), crossLabels[p]);
    cf->addRow(crossLabels[p], s);
    m_parts[p]->bind(s, &TimesPartRow::crossInterval);
  }
  QGroupBox* alarm = ui::addDataGroupBox(page, "grbAlarmDuration", str::TimesGroupAlarm);
  auto* af = new QFormLayout;
  static_cast<QVBoxLayout*>(alarm->layout())->addLayout(af);
  auto* general = spin(times::GeneralAlarmSpan, QStringLiteral("spnGeneralAlarmDuration"), str::TimesGeneralAlarm);
  auto* zones24 = spin(times::Zones24AlarmSpan, QStringLiteral("spn24HourZonesAlarmDuration"), str::Times24HourAlarm);
  auto* fire = spin(times::FireAlarmSpan, QStringLiteral("spnFireZonesAlarmDuration"), str::TimesFireAlarm);
  af->addRow(str::TimesGeneralAlarm, general);
  af->addRow(str::Times24HourAlarm, zones24);
  af->addRow(str::TimesFireAlarm, fire);
  m_common->bind(general, &TimesCommonRow::generalAlarm);
  m_common->bind(zones24, &TimesCommonRow::zones24Alarm);
  m_common->bind(fire, &TimesCommonRow::fireAlarm);
  ui::frameLayout(page)->addStretch(1);
  return page;
}

QWidget* TfrmTimes::buildSchedule() {
  auto* page = new QWidget;
  auto* v = ui::frameLayout(page);
  v->setContentsMargins(2, 4, 2, 2);  // the week takes the page's width
  tabAutoArmDisarmParts = ui::named(new QTabBar(page), "tabAutoArmDisarmParts", str::TimesTabSchedule);
  for (const QString& t : {str::TimesPartTab1, str::TimesPartTab2, str::TimesPartTab3, str::TimesPartTab4})
    tabAutoArmDisarmParts->addTab(t);
  v->addWidget(tabAutoArmDisarmParts);
  pnlAutoArmDisarmParts = ui::named(new QWidget(page), "pnlAutoArmDisarmParts", str::TimesTabSchedule);
  markCustomerControl(pnlAutoArmDisarmParts);
  auto* grid = new QGridLayout(pnlAutoArmDisarmParts);
  grid->setContentsMargins(0, 4, 0, 4);
  grid->setHorizontalSpacing(2);
  grid->setVerticalSpacing(3);
  v->addWidget(pnlAutoArmDisarmParts);
  m_schedule = new RowBinder<TimesPartRow>(TimesPartRow::columns(), this, times::partTable(0));
  m_schedule->showAs(shownPart);
  connect(m_schedule, &RowBinderBase::changed, this, [this] { FrameEnter(nullptr); });
  const QString days[] = {str::TimesMon, str::TimesTue, str::TimesWed, str::TimesThu,
                          str::TimesFri, str::TimesSat, str::TimesSun};
  const char* dayNames[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  // Monday to Thursday above, Friday to Sunday below; each row of days has
  // its period captions on the left. A day takes two columns (box or
  // caption, then time or list); a row of days takes a header line and
  // three lines a period.
  const int rowsPerBlock = 1 + 2 * 3 + 1;
  for (int block = 0; block < 2; ++block) {
    const int top = block * rowsPerBlock;
    for (int period = 0; period < 2; ++period) {
      auto* caption = new QLabel(lines(period == 0 ? str::TimesPeriod1 : str::TimesPeriod2), pnlAutoArmDisarmParts);
      caption->setObjectName((block == 0 ? QStringLiteral("pnlPeriodUp%1") : QStringLiteral("pnlPeriodDown%1")).arg(period + 1));
      caption->setAlignment(Qt::AlignCenter);
      caption->setFrameShape(QFrame::StyledPanel);
      // Column 0 holds the period caption, spanning that period's three lines: rows top+1..top+3
      // for period 1 and top+4..top+6 for period 2.
      grid->addWidget(caption, top + 1 + 3 * period, 0, 3, 1);
    }
    // Row 7, the spacer between the two blocks, gets a minimum height of 8.
    if (block == 0) grid->setRowMinimumHeight(rowsPerBlock - 1, 8);
  }
  for (int d = 0; d < 7; ++d) {
    const int top = d < 4 ? 0 : rowsPerBlock;
    // Each day takes two columns starting at column 1: Monday 1, Thursday 7, then Friday starts
    // again at 1 and Sunday sits at 5.
    const int left = 1 + 2 * (d < 4 ? d : d - 4);
    auto* header = new QLabel(days[d], pnlAutoArmDisarmParts);
    header->setObjectName(QStringLiteral("pnl") + QString::fromLatin1(dayNames[d]));
    header->setAccessibleName(days[d]);
    header->setAlignment(Qt::AlignCenter);
    header->setFrameShape(QFrame::StyledPanel);
    grid->addWidget(header, top, left, 1, 2);
    QWidget* box = pnlAutoArmDisarmParts;
    for (int period = 0; period < 2; ++period) {
      // All first periods come first, then all second ones. For example, Wednesday (d = 2) in
      // period 2 gives 1 × 7 + 2 = 9.
      const int index = period * 7 + d;
      const QString what = days[d] + QStringLiteral(" - ") + lines(period == 0 ? str::TimesPeriod1 : str::TimesPeriod2).replace(QLatin1Char('\n'), QLatin1Char(' '));
      // The slot's widgets go into m_periods, which FrameEnter walks to set enabled states.
      PeriodControls& c = m_periods[index];
      c.armEnable = new QCheckBox(str::TimesArm, box);
      c.armEnable->setObjectName(QStringLiteral("chk%1ArmEnable%2").arg(QString::fromLatin1(dayNames[d])).arg(period + 1));
      c.armEnable->setAccessibleName(what + QStringLiteral(" - ") + str::TimesArm);
      c.disarmEnable = new QCheckBox(str::TimesDisarm, box);
      c.disarmEnable->setObjectName(QStringLiteral("chk%1DisarmEnable%2").arg(QString::fromLatin1(dayNames[d])).arg(period + 1));
      c.disarmEnable->setAccessibleName(what + QStringLiteral(" - ") + str::TimesDisarm);
      c.armTime = new QTimeEdit(box);
      c.armTime->setObjectName(QStringLiteral("tmd%1ArmTime%2").arg(QString::fromLatin1(dayNames[d])).arg(period + 1));
      c.armTime->setAccessibleName(groupedName(c.armEnable->accessibleName(), str::TimesTimeOf));
      c.disarmTime = new QTimeEdit(box);
      c.disarmTime->setObjectName(QStringLiteral("tmd%1DisarmTime%2").arg(QString::fromLatin1(dayNames[d])).arg(period + 1));
      c.disarmTime->setAccessibleName(groupedName(c.disarmEnable->accessibleName(), str::TimesTimeOf));
      for (QTimeEdit* t : {c.armTime, c.disarmTime}) {
        t->setDisplayFormat(QStringLiteral("HH:mm"));
        t->setAlignment(Qt::AlignCenter);
      }
      c.armType = new QComboBox(box);
      c.armType->setObjectName(QStringLiteral("cmb%1ArmType%2").arg(QString::fromLatin1(dayNames[d])).arg(period + 1));
      // The arm-type caption may span lines; for the accessible name it is flattened to one line.
      c.armType->setAccessibleName(what + QStringLiteral(" - ") + lines(str::TimesArmType).replace(QLatin1Char('\n'), QLatin1Char(' ')));
      c.armType->addItems(times::ArmTypeNames());
      const int r = top + 1 + 3 * period;
      grid->addWidget(c.armEnable, r, left);
      grid->addWidget(c.armTime, r, left + 1);
      grid->addWidget(c.disarmEnable, r + 1, left);
      grid->addWidget(c.disarmTime, r + 1, left + 1);
      grid->addWidget(new QLabel(lines(str::TimesArmType), box), r + 2, left);
      grid->addWidget(c.armType, r + 2, left + 1);
      // index is captured by value, so each slot keeps reading its own row.period[index] whatever
      // partition table the binder holds.
      m_schedule->bind(c.armEnable, [index](auto& row) -> auto& { return row.period[index].armEnable; });
      m_schedule->bind(c.disarmEnable, [index](auto& row) -> auto& { return row.period[index].disarmEnable; });
      m_schedule->bind(c.armTime, [index](auto& row) -> auto& { return row.period[index].armTime; });
      m_schedule->bind(c.disarmTime, [index](auto& row) -> auto& { return row.period[index].disarmTime; });
      m_schedule->bind(c.armType, [index](auto& row) -> auto& { return row.period[index].armType; });
    }
  }
  chkEnableAutoArmDisarm = ui::named(new QCheckBox(str::TimesEnableAuto, page), "chkEnableAutoArmDisarm", str::TimesEnableAuto);
  // The enable switch is bound on m_schedule, so each partition table holds its own value.
  m_schedule->bind(chkEnableAutoArmDisarm, &TimesPartRow::functionEnabled);
  v->addWidget(chkEnableAutoArmDisarm);
  v->addStretch(1);
  // currentChanged fires after the bar has switched, so i is the newly chosen partition.
  connect(tabAutoArmDisarmParts, &QTabBar::currentChanged, this, [this](int i) { tabAutoArmDisarmPartsChanging(i); });
  return page;
}

void TfrmTimes::InitFrame() { reloadAll(); }

// All binders reload, then FrameEnter sets enabled states from the freshly loaded values.
void TfrmTimes::reloadAll() {
  m_common->reload();
  for (RowBinder<TimesPartRow>* b : m_parts) b->reload();
  m_schedule->reload();
  FrameEnter(nullptr);
}

void TfrmTimes::commitPendingEdit() {
  m_common->commitPending();
  for (RowBinder<TimesPartRow>* b : m_parts) b->commitPending();
  m_schedule->commitPending();
}

// A pending edit is committed first, so it lands in the partition where it was made before the
// table changes.
void TfrmTimes::tabAutoArmDisarmPartsChanging(int index) {
  m_schedule->commitPending();
  m_schedule->setTable(times::partTable(index));
  m_schedule->touch();
}

void TfrmTimes::FrameEnter(QObject*) {
  // Returns early until buildSchedule has created the switch. This covers changed signals that
  // fire while the page is still being built.
  if (!chkEnableAutoArmDisarm) return;
  const bool on = chkEnableAutoArmDisarm->isChecked();
  pnlAutoArmDisarmParts->setEnabled(on);
  // The auto-end spins follow only their own boxes, independent of the schedule switch.
  for (int p = 0; p < times::Partitions; ++p) spnAutoEndInterval[p]->setEnabled(chkExitTimeEnd[p]->isChecked());
  for (const PeriodControls& c : m_periods) {
    // A time or arm type is editable only when the master switch and its own box are both on. The
    // arm type follows the arm box.
    c.armTime->setEnabled(on && c.armEnable->isChecked());
    c.disarmTime->setEnabled(on && c.disarmEnable->isChecked());
    c.armType->setEnabled(on && c.armEnable->isChecked());
  }
}

TransferScope TfrmTimes::shownScope() const {
  TransferScope scope;
  // On the General tab the partition is left as constructed; run treats a negative partition as
  // the general times.
  if (pagTimes->currentIndex() != 0) scope.partition = partition();
  return scope;
}

// The general times, then the schedule of each partition; the tab shown
// stays as it is.
QList<TransferScope> TfrmTimes::wholePanelCalls(TransferDirection) const {
  TransferScope general;
  general.what = QStringList{str::TimesTabGeneral};
  // The general times go first, then one scope per partition, each with a caption in what.
  QList<TransferScope> calls{general};
  for (int p = 0; p < times::Partitions; ++p) {
    TransferScope scope;
    scope.partition = p;
    scope.what = QStringList{str::TimesShareSchedule.arg(p + 1)};
    calls << scope;
  }
  return calls;
}

TransferResult TfrmTimes::run(TransferDirection direction, const TransferScope& scope) {
  const bool get = direction == TransferDirection::Get;
  // A negative partition selects the general get or send; any other value selects that partition's
  // schedule.
  if (scope.partition < 0) return get ? m_core.getGeneralTimes() : m_core.sendGeneralTimes();
  return get ? m_core.getAutoArmSchedule(scope.partition) : m_core.sendAutoArmSchedule(scope.partition);
}

// Registers the page's frame, tab, navigation item, programming menu entry and load order.
PagePlacement TfrmTimes::placement() const {
  return {.frame = QStringLiteral("frmTimes"),
          .tab = QStringLiteral("tabTimes"),
          .navItem = QStringLiteral("nvbItemTimes"),
          .navCaption = str::NavItemTimes,
          .navGroup = QStringLiteral("nvbGroupSettings"),
          .right = Right::Times,
          .initOrder = 14,
          .menuItem = {QStringLiteral("mnuTimes"), QStringLiteral("mnuProgramming"), str::MnuTimes, str::MnuTimes},
          .wholePanel = {{14, 14}}};
}

}  // namespace orvane
