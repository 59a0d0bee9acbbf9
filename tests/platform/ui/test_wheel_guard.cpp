/*
 * Checks that, once the wheel guard is installed, a wheel turn over a spin box or combo box
 * without the focus scrolls the page around it and leaves the control's value alone, while a
 * focused control still takes the wheel. LongPage builds a scroll area whose page is far taller
 * than its view, so scrolling has room to move. Its wheelDown sends one notch straight to the
 * given widget. Each test installs the guard before it builds the page.
 */
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "platform/ui/WheelGuard.h"

using namespace orvane;

namespace {

// A page taller than its scroll area with a spin box and a combo box in it.
struct LongPage {
  QScrollArea area;
  QSpinBox* spin = nullptr;
  QComboBox* combo = nullptr;
  LongPage() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    v->addWidget(new QLineEdit(page));  // where the focus starts
    spin = new QSpinBox(page);
    spin->setRange(1, 99);
    spin->setValue(30);
    combo = new QComboBox(page);
    combo->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    combo->setCurrentIndex(1);
    v->addWidget(spin);
    v->addWidget(combo);
    // The 2000-pixel gap makes the page much taller than the 200-pixel view, so the vertical
    // scroll bar can grow on every turn.
    v->addSpacing(2000);
    area.setWidget(page);
    area.resize(300, 200);
    area.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&area));
  }
  void wheelDown(QWidget* target) {
    const QPointF local(target->width() / 2.0, target->height() / 2.0);
    // An angle delta of (0, -120) is one standard notch downward; the pixel delta is left empty.
    QWheelEvent e(local, target->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &e);
  }
};

}  // namespace

TEST(WheelGuard, WheelOverAnUnfocusedControlScrollsThePageAndLeavesTheValue) {
  installWheelGuard();
  LongPage p;
  // StrongFocus takes the focus by Tab and click, not by wheel, so the turns below leave the focus
  // on the line edit.
  EXPECT_EQ(p.spin->focusPolicy(), Qt::StrongFocus);
  for (QWidget* target : {static_cast<QWidget*>(p.spin), static_cast<QWidget*>(p.combo)}) {
    const int before = p.area.verticalScrollBar()->value();
    p.wheelDown(target);
    EXPECT_GT(p.area.verticalScrollBar()->value(), before) << target->metaObject()->className();
  }
  EXPECT_EQ(p.spin->value(), 30);
  EXPECT_EQ(p.combo->currentIndex(), 1);
}

TEST(WheelGuard, AFocusedControlStillTakesTheWheel) {
  installWheelGuard();
  LongPage p;
  p.area.activateWindow();
  p.spin->setFocus();
  // Activation and focus arrive asynchronously, so this waits up to 2000 ms for them.
  QTRY_VERIFY_WITH_TIMEOUT(p.spin->hasFocus(), 2000);
  p.wheelDown(p.spin);
  // One notch down steps the value from 30 to 29.
  EXPECT_EQ(p.spin->value(), 29);
}
