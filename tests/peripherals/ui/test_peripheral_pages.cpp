// The wireless views, the power-supplies and card-readers pages offscreen,
// over a customer database and the simulated panel.
#include "support/PageFixture.h"

#include <QComboBox>
#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <functional>

#include <QSignalSpy>
#include <QTest>

#include "domain/PeripheralNames.h"
#include "peripherals/AccessSettings.h"
#include "peripherals/CardReaders.h"
#include "peripherals/CommunicatorTransfer.h"
#include "peripherals/PowerSupplies.h"
#include "peripherals/WirelessTransfer.h"
#include "peripherals/ui/UCardReaders.h"
#include "peripherals/ui/UDownload.h"
#include "peripherals/ui/UGPRS.h"
#include "peripherals/ui/UPowerSupplies.h"
#include "peripherals/ui/UWireless.h"
#include "peripherals/ui/UWirelessModel.h"
#include "platform/strings/StringsPeripherals.h"
#include "platform/ui/FrameBuilder.h"
#include "support/AccessibleChecks.h"

using namespace orvane;
using namespace orvane::test;
using namespace orvane::wireless;

namespace {

class PeripheralsTest : public PageTest {};

class WirelessPageTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    frame = std::make_unique<TfrmWireless>();
    frame->setLink(&link);
    frame->InitFrame();
  }
  void TearDown() override {
    frame.reset();
    PageTest::TearDown();
  }
  int rows(WirelessView v) const { return frame->model(v)->rowCount(); }
  // Index of a column of a view's row.
  QModelIndex cell(WirelessView v, int row, WirelessColumn c) const {
    WirelessViewModel* m = frame->model(v);
    for (int i = 0; i < m->columns().size(); ++i)
      if (m->columns()[i].column == c) return m->index(row, i);
    return {};
  }
  WirelessSlot stored(int position) const { return (*WirelessPage::loadSlots(customerId))[position]; }
  std::unique_ptr<TfrmWireless> frame;
};

}  // namespace

TEST_F(WirelessPageTest, ViewsShowOnlyEnrolledSlotsOfTheirKind) {
  for (int v = 0; v < kViewCount; ++v) EXPECT_EQ(rows(WirelessView(v)), 0) << v;  // a new customer
  EXPECT_EQ(frame->cmbJammingOptions->currentText(), JammingOptionNames().at(0));
  EXPECT_EQ(frame->cmbPeripheralLowBatttery->currentText(), LowBatteryOptionNames().at(1));

  sim::loadPeripheralDemo(sim);
  ASSERT_EQ(frame->core().get(Origin::WholePanel), TransferResult::Completed);
  EXPECT_EQ(rows(WirelessView::Remotes), 2);
  EXPECT_EQ(rows(WirelessView::VariousDetectors), 7);
  EXPECT_EQ(rows(WirelessView::Sirens), 1);
  EXPECT_EQ(rows(WirelessView::SmartSockets), 1);
  EXPECT_EQ(rows(WirelessView::PanicButtons), 1);
  EXPECT_EQ(rows(WirelessView::Repeaters), 1);
  // The slot of a kind without a name keeps its row's type and is listed by it.
  const auto V = WirelessView::VariousDetectors;
  QMap<int, QString> types;
  for (int r = 0; r < rows(V); ++r)
    types.insert(cell(V, r, WirelessColumn::Number).data().toInt(), cell(V, r, WirelessColumn::Type).data().toString());
  EXPECT_EQ(types.value(14), stored(13).type);
  EXPECT_EQ(cell(V, 0, WirelessColumn::Number).data().toInt(), 3);
  EXPECT_EQ(frame->cmbJammingOptions->currentText(), JammingOptionNames().at(2));
  EXPECT_TRUE(frame->spnJammingInterval->isEnabled());
}

TEST_F(WirelessPageTest, CellsFollowTheEditingRulesAndAreStoredAtOnce) {
  sim::loadPeripheralDemo(sim);
  ASSERT_EQ(frame->core().get(Origin::WholePanel), TransferResult::Completed);
  const auto R = WirelessView::Remotes;
  // Slot 1: panic mode PGM activation, its PGM cell open.
  const QModelIndex pgm = cell(R, 0, WirelessColumn::RemotePanicPgm);
  EXPECT_TRUE(pgm.flags() & Qt::ItemIsEditable);
  ASSERT_TRUE(frame->model(R)->setData(cell(R, 0, WirelessColumn::PanicMode), RemotePanicModeNames().at(2)));
  EXPECT_FALSE(pgm.flags() & Qt::ItemIsEditable);
  EXPECT_EQ(pgm.data(Qt::BackgroundRole).value<QColor>(), QApplication::palette().button().color());
  EXPECT_FALSE(frame->model(R)->setData(pgm, 9));
  EXPECT_EQ(stored(0).panicButtonType, RemotePanicModeNames().at(2));
  EXPECT_EQ(stored(0).remotePanicPgm, 5);
  EXPECT_FALSE(frame->model(R)->setData(cell(R, 0, WirelessColumn::ZonePart), 5));  // partitions 0 to 4

  const auto V = WirelessView::VariousDetectors;
  // Row 0 is the motion detector (slot 3), row 1 the contact with I/O (slot 4).
  EXPECT_FALSE(cell(V, 0, WirelessColumn::Io1Type).flags() & Qt::ItemIsEditable);
  ASSERT_TRUE(cell(V, 1, WirelessColumn::Io1Type).flags() & Qt::ItemIsEditable);
  ASSERT_TRUE(frame->model(V)->setData(cell(V, 1, WirelessColumn::Io1Type), IOTypeNames().at(0)));
  EXPECT_EQ(stored(3).ioCorrespondence[0], QString());
  EXPECT_EQ(stored(3).ioZone[0], 1);
  EXPECT_EQ(cell(V, 1, WirelessColumn::Io1Correspondence).data().toString(), QString());

  // A deletion mark is a check box; clearing all marks reaches the views.
  ASSERT_TRUE(frame->model(V)->setData(cell(V, 0, WirelessColumn::Delete), Qt::Checked, Qt::CheckStateRole));
  EXPECT_TRUE(stored(2).deleteMark);
  ASSERT_TRUE(frame->mnuDeselectAllClick(nullptr));
  EXPECT_FALSE(stored(2).deleteMark);
  EXPECT_EQ(cell(V, 0, WirelessColumn::Delete).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

TEST_F(WirelessPageTest, ReceiverJammingActionSwitchesItsTimeEdit) {
  sim::loadPeripheralDemo(sim);
  ASSERT_EQ(frame->core().get(Origin::WholePanel), TransferResult::Completed);
  frame->cmbJammingOptions->setCurrentIndex(0);
  Q_EMIT frame->cmbJammingOptions->activated(0);
  EXPECT_FALSE(frame->spnJammingInterval->isEnabled());
  const WirelessReceiver r = *WirelessPage::loadReceiver(customerId);
  EXPECT_EQ(r.jammingOptions, JammingOptionNames().at(0));
  EXPECT_EQ(r.jammingInterval, 10);  // kept, though not sent
  frame->cmbJammingOptions->setCurrentIndex(1);
  Q_EMIT frame->cmbJammingOptions->activated(1);
  EXPECT_TRUE(frame->spnJammingInterval->isEnabled());
}

TEST_F(PeripheralsTest, PowerSupplyTamperBoxesFollowTheLogin) {
  TfrmPowerSupplies page;
  page.setLink(&link);
  page.InitFrame();
  for (QCheckBox* c : page.chkPSTamper) EXPECT_TRUE(c->isEnabled());
  page.applyPowerSupplyOnly();
  for (QCheckBox* c : page.chkPSTamper) EXPECT_FALSE(c->isEnabled());
  page.applyPanelModel(int(PanelModelRow::Zones80));
  for (QCheckBox* c : page.chkPSTamper) EXPECT_TRUE(c->isEnabled());

  // Unticking an output disables its current edit at once; the row keeps the current.
  page.chkPSOutput[0][1]->click();
  EXPECT_FALSE(page.edtPSCurrent[0][1]->isEnabled());
  const auto row = power::loadCurrent();
  ASSERT_TRUE(row.has_value());
  EXPECT_FALSE(row->output[0][1]);
  EXPECT_EQ(row->maxCurrent[0][1], 1100);

  sim::loadPeripheralDemo(sim);
  ASSERT_EQ(page.getClicked(), TransferResult::Completed);
  EXPECT_EQ(page.edtPSCurrent[0][0]->value(), 1500);
  EXPECT_FALSE(page.chkPSPowerLoss[1]->isChecked());
  EXPECT_FALSE(page.spnPSPowerLossInterval[1]->isEnabled());
  EXPECT_EQ(page.cmbPSChargeCurrent[1]->currentText(), str::PowerCharge800);
}

// A tamper zone the connected model does not have is none: the page shows
// it, Send sends it and stores it, and a Get on that panel stores it.
TEST_F(PeripheralsTest, CardReaderZoneAboveTheModelsCountIsNoneOnThePageTheRowAndTheWire) {
  TfrmCardReaders page;
  page.setLink(&link);
  page.InitFrame();
  sim::loadPeripheralDemo(sim);
  sim.setMemory(0x0090 + 4, QByteArray(1, char(70)));  // reader 2's tamper zone
  ASSERT_EQ(page.getClicked(), TransferResult::Completed);
  EXPECT_EQ(page.spnCardReaderZone[1]->value(), 70);
  page.applyPanelModel(2);
  EXPECT_EQ(page.spnCardReaderZone[1]->maximum(), 32);
  EXPECT_EQ(page.spnCardReaderZone[1]->value(), 0);
  sim.setMemory(0x0090, QByteArray(20, '\0'));
  ASSERT_EQ(page.sendClicked(), TransferResult::Completed);
  EXPECT_EQ(quint8(sim.memory(0x0090 + 4, 1)[0]), 0);
  EXPECT_EQ(cards::loadCurrent()->zone[1], 0);
  EXPECT_EQ(page.cmbCardReaderBuzzer[1]->currentText(), cards::BuzzerModeNames().at(3));

  sim.setMemory(0x0090 + 4, QByteArray(1, char(0x46)));
  sim.setMemory(0x0090 + 7, QByteArray(1, char(32)));
  ASSERT_EQ(page.getClicked(), TransferResult::Completed);
  EXPECT_EQ(cards::loadCurrent()->zone[1], 0);
  EXPECT_EQ(cards::loadCurrent()->zone[2], 32);
  EXPECT_EQ(page.spnCardReaderZone[2]->value(), 32);
}

TEST_F(WirelessPageTest, WholePanelTransferNeverAsks) {
  int asked = 0;
  frame->core().confirmFullTransfer = [&](ConfirmRecord&) { return ++asked < 0; };
  sim::loadPeripheralDemo(sim);
  ASSERT_EQ(frame->wholePanelCalls(TransferDirection::Get).size(), 1);
  EXPECT_TRUE(frame->transfer(TransferDirection::Get, {}));
  EXPECT_EQ(rows(WirelessView::Remotes), 2);
  EXPECT_TRUE(frame->transfer(TransferDirection::Send, {}));
  EXPECT_EQ(asked, 0);
  // The page's own button asks, and No does nothing.
  EXPECT_EQ(frame->getClicked(), TransferResult::Failed);
  EXPECT_EQ(asked, 1);
}

namespace {

// A new page written from the recipe and nothing more: its spin box stores
// the row on every change of its value, the plainest wiring there is, and
// sits in a row of a form that QFormLayout made, beside a caption of its own.
class RecipePage : public OneRowFrame<cards::CardReaderRow> {
 public:
  explicit RecipePage(QWidget* parent) : OneRowFrame(parent, cards::loadCurrent, cards::store) {
    QFormLayout* form = ui::addForm(ui::addGroupBox(this, "grbRecipe", QStringLiteral("Κάρτες")));
    m_zone = new QSpinBox(this);
    m_zone->setObjectName(QStringLiteral("spnRecipeZone"));
    m_zone->setRange(0, cards::MaxZones);
    auto* caption = new QLabel(QStringLiteral("Ζώνη"), this);
    caption->setObjectName(QStringLiteral("lblRecipeZone"));
    form->addRow(caption, m_zone);
    connect(m_zone, &QSpinBox::valueChanged, this,
            [this](int v) { edit([&](cards::CardReaderRow& r) { r.zone[0] = v; }); });
    followCurrentCustomer();
  }
  PagePlacement placement() const override {
    return {.frame = QStringLiteral("frmRecipe"),
            .tab = QStringLiteral("tabRecipe"),
            .navItem = {},
            .navCaption = {},
            .navGroup = {},
            .right = Right::CardReaders};
  }

 protected:
  void showRow(const cards::CardReaderRow& row) override { m_zone->setValue(row.zone[0]); }
  TransferResult transferRow(Link& link, TransferDirection direction) override {
    return direction == TransferDirection::Get ? cards::getFromPanel(link, this) : cards::sendToPanel(link, this);
  }

 private:
  QSpinBox* m_zone = nullptr;
};

}  // namespace

// A page written from the recipe, registered as the main window registers
// every page, names each control by its caption on the bus, whichever way
// its rows were added.
TEST_F(PeripheralsTest, APageFromTheRecipeNamesEachInputByItsCaption) {
  QWidget window;
  auto* page = new RecipePage(&window);
  applyPageRules(page);
  EXPECT_EQ(inputsNotNamedByTheirLabel(page).join(u'\n').toStdString(), "");
  auto* spin = page->findChild<QSpinBox*>(QStringLiteral("spnRecipeZone"));
  ASSERT_TRUE(spin);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(spin)->text(QAccessible::Name), QStringLiteral("Ζώνη"));
}

// Spin boxes that store their own row follow the rule of the bound ones: a
// typed number is one edit when the typing ends, the value held typed again
// is no edit, and a Send takes what is being typed. A page written from the
// recipe has the rule without asking for it, from its registration.
TEST_F(PeripheralsTest, TypedNumbersAreOneEditAndTheValueHeldIsNone) {
  struct Page {
    const char* name;
    std::function<TransferFrame*(QWidget*)> make;
    const char* spin;
    int held, typed;
    std::function<int()> stored;
  };
  const Page pages[] = {
      {"card readers", [](QWidget* w) { return new TfrmCardReaders(w); }, "spnCardReader1Zone", 42, 57,
       [] { return cards::loadCurrent()->zone[0]; }},
      {"power-supply loss interval", [](QWidget* w) { return new TfrmPowerSupplies(w); }, "spnPS1PowerLossInterval",
       42, 57, [] { return power::loadCurrent()->lossInterval[0]; }},
      {"wireless receiver", [](QWidget* w) { return new TfrmWireless(w); }, "spnJammingInterval", 12, 25,
       [this] { return WirelessPage::loadReceiver(customerId)->jammingInterval; }},
      {"communicator test interval", [](QWidget* w) { return new TfrmGPRS(w); }, "spnStation1TestPerMinutes", 42,
       57,
       [] {
         return gprs::paramsFromRecord(DataModule1->customerRows(gprs::blockTable(gprs::Block::Parameters)).first())
             .testMinutes[0];
       }},
      {"rings", [](QWidget* w) { return new TfrmDownload(w); }, "spnRingsNumber", 42, 57,
       [] { return access::loadCurrent()->rings; }},
      {"a page from the recipe", [](QWidget* w) { return new RecipePage(w); }, "spnRecipeZone", 42, 57,
       [] { return cards::loadCurrent()->zone[0]; }},
  };
  for (const Page& c : pages) {
    SCOPED_TRACE(c.name);
    QWidget window;
    auto* frame = c.make(&window);
    applyPageRules(frame);  // as the main window registers it
    frame->setLink(&link);
    frame->InitFrame();
    auto* spin = frame->findChild<QSpinBox*>(QString::fromLatin1(c.spin));
    ASSERT_TRUE(spin);
    auto* elsewhere = new QLineEdit(&window);
    if (auto* wireless = qobject_cast<TfrmWireless*>(frame)) {
      // The interval is open under an option that uses it.
      wireless->cmbJammingOptions->setCurrentIndex(2);
      Q_EMIT wireless->cmbJammingOptions->activated(2);
    }
    for (QWidget* w = spin; w != &window; w = w->parentWidget())  // its tab on top
      if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget())) stack->setCurrentWidget(w);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto retype = [&](int value) {
      spin->setFocus();
      ASSERT_TRUE(spin->hasFocus());
      QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(spin, QString::number(value));
    };
    auto send = [&] {
      // The wireless Send asks first; what it runs before its blocks is this.
      if (auto* wireless = qobject_cast<TfrmWireless*>(frame)) return wireless->commitPendingEdit();
      const int part = qobject_cast<TfrmGPRS*>(frame) ? int(gprs::Block::Parameters) : -1;
      frame->sendClicked(part);
    };
    retype(c.held);
    QTest::keyClick(spin, Qt::Key_Return);
    ASSERT_EQ(c.stored(), c.held);
    ASSERT_TRUE(dm.save());
    QSignalSpy edited(&dm, &TDataModule1::rowEdited);

    // Typed again with Enter, by leaving the box, or straight to Send.
    retype(c.held);
    QTest::keyClick(spin, Qt::Key_Return);
    retype(c.held);
    elsewhere->setFocus();
    retype(c.held);
    send();
    EXPECT_EQ(edited.count(), 0);
    EXPECT_FALSE(dm.ostrale().inTransaction()) << "leaving the customer would ask";

    // A change: nothing while typing, one edit as Send takes it.
    retype(c.typed);
    EXPECT_EQ(edited.count(), 0);
    EXPECT_EQ(c.stored(), c.held);
    send();
    EXPECT_EQ(c.stored(), c.typed);
    EXPECT_EQ(spin->value(), c.typed);
    EXPECT_EQ(edited.count(), 1);
    EXPECT_TRUE(dm.ostrale().inTransaction());
    ASSERT_TRUE(dm.save());
  }
}

namespace {

// A page from the recipe with a field that refuses an edit: the first
// reader's tamper zone as typed text, whose end refuses what is no zone and
// puts back the field's own text, and stores what the field then holds.
class RefusingRecipePage : public OneRowFrame<cards::CardReaderRow> {
 public:
  explicit RefusingRecipePage(QWidget* parent) : OneRowFrame(parent, cards::loadCurrent, cards::store) {
    QFormLayout* form = ui::addForm(ui::addGroupBox(this, "grbRecipe", QStringLiteral("Κάρτες")));
    m_zone = new QLineEdit(this);
    m_zone->setObjectName(QStringLiteral("edtRecipeZone"));
    form->addRow(new QLabel(QStringLiteral("Ζώνη"), this), m_zone);
    ui::onFieldEnd(m_zone, this, [this](ui::FieldEnd how) {
      bool number = false;
      const int zone = m_zone->text().toInt(&number);
      if (!number || zone < 0 || zone > cards::MaxZones) {
        m_zone->setText(ui::enteredText(m_zone));
        ui::focusAfterRefusal(m_zone, how);
      }
      edit([this](cards::CardReaderRow& r) { r.zone[0] = m_zone->text().toInt(); });
    });
    followCurrentCustomer();
  }
  PagePlacement placement() const override {
    return {.frame = QStringLiteral("frmRefusingRecipe"),
            .tab = QStringLiteral("tabRefusingRecipe"),
            .navItem = {},
            .navCaption = {},
            .navGroup = {},
            .right = Right::CardReaders};
  }
  QLineEdit* zone() const { return m_zone; }

 protected:
  void showRow(const cards::CardReaderRow& row) override { m_zone->setText(QString::number(row.zone[0])); }
  TransferResult transferRow(Link& link, TransferDirection direction) override {
    return direction == TransferDirection::Get ? cards::getFromPanel(link, this) : cards::sendToPanel(link, this);
  }

 private:
  QLineEdit* m_zone = nullptr;
};

}  // namespace

// A page written from the recipe shows values as every page does: what a Get
// or another customer's row puts into its field is the field's own text,
// also while the focus stays in it. An edit the field then refuses falls
// back to that value, and the row keeps it, never the text from before.
TEST_F(PeripheralsTest, APageFromTheRecipeFallsBackToWhatItsFillBrought) {
  enum class Fill { Get, CustomerChange };
  for (const Fill fill : {Fill::Get, Fill::CustomerChange}) {
    SCOPED_TRACE(fill == Fill::Get ? "a Get" : "a customer change");
    ASSERT_TRUE(dm.moveToCustomer(customerId));
    QWidget window;
    auto* page = new RefusingRecipePage(&window);
    applyPageRules(page);
    page->setLink(&link);
    page->InitFrame();
    new QLineEdit(&window);  // where Tab goes
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QLineEdit* zone = page->zone();
    auto typeOver = [zone](const QString& text) {
      zone->setFocus();
      QTRY_VERIFY(zone->hasFocus());
      zone->selectAll();
      QTest::keyClicks(zone, text);
    };
    // The panel, or the other customer, holds zone 33; this row zone 12.
    QByteArray block = cards::EncodeCardReaderBlock(*cards::loadCurrent());
    block[1] = char(33);
    sim.setMemory(0x0090, block);
    qint64 other = -1;
    if (fill == Fill::CustomerChange) {
      const CustomerResult created = InsertNewCustomer(dm.ostrale(), QStringLiteral("2/1/2026"));
      ASSERT_TRUE(created.ok);
      other = created.custId;
      ASSERT_TRUE(dm.moveToCustomer(other));
      ASSERT_EQ(page->zone()->text(), QStringLiteral("0"));
      typeOver(QStringLiteral("33"));
      QTest::keyClick(zone, Qt::Key_Tab);
      ASSERT_TRUE(dm.save());
      ASSERT_TRUE(dm.moveToCustomer(customerId));
    }
    typeOver(QStringLiteral("12"));
    QTest::keyClick(zone, Qt::Key_Tab);
    ASSERT_TRUE(dm.save());
    ASSERT_EQ(cards::loadCurrent()->zone[0], 12);

    zone->setFocus();
    QTRY_VERIFY(zone->hasFocus());
    if (fill == Fill::Get) ASSERT_EQ(page->getClicked(), TransferResult::Completed);
    else ASSERT_TRUE(dm.moveToCustomer(other));
    ASSERT_EQ(zone->text(), QStringLiteral("33"));
    ASSERT_TRUE(zone->hasFocus());

    typeOver(QStringLiteral("zone 7"));
    QTest::keyClick(zone, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(zone->text(), QStringLiteral("33"));
    EXPECT_EQ(cards::loadCurrent()->zone[0], 33);
    ASSERT_TRUE(dm.save());
  }
}
