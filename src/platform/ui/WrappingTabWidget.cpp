#include "platform/ui/WrappingTabWidget.h"

#include <QEvent>
#include <QFontMetrics>
#include <QStyleOptionTab>
#include <QStyleOptionTabBarBase>
#include <QStylePainter>
#include <QTabBar>

namespace orvane {

namespace {

class WrappingTabBar : public QTabBar {
 public:
  explicit WrappingTabBar(QWidget* tabWidget) : QTabBar(tabWidget) {
    setElideMode(Qt::ElideNone);
    tabWidget->installEventFilter(this);
  }

 protected:
  QSize tabSizeHint(int index) const override {
    const QSize oneLine = QTabBar::tabSizeHint(index);
    if (!wrapsCaptions()) return oneLine;
    const QFontMetrics metrics = fontMetrics();
    const QSize text = metrics.size(Qt::TextShowMnemonic, tabText(index));
    const QSize shown = metrics.size(Qt::TextShowMnemonic, shownText(index));
    return oneLine + (shown - text);
  }

  void tabLayoutChange() override {
    QTabBar::tabLayoutChange();
    m_laidOutWrapped = wrapsCaptions();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // A wider tab widget may take the captions on one line again (or a
    // narrower one need two) without this bar's own size changing.
    if (watched == parent() && event->type() == QEvent::Resize && wrapsCaptions() != m_laidOutWrapped) {
      setElideMode(Qt::ElideNone);  // lays the tabs out anew
      updateGeometry();
    }
    return QTabBar::eventFilter(watched, event);
  }

  void paintEvent(QPaintEvent*) override {
    // As QTabBar draws its tabs (the current one last, over its
    // neighbours), with the caption on the lines it is laid out for.
    QStylePainter painter(this);
    if (drawBase()) {
      QStyleOptionTabBarBase base;
      base.initFrom(this);
      base.shape = shape();
      base.documentMode = documentMode();
      const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
      base.rect = QRect(0, height() - overlap, width(), overlap);
      for (int i = 0; i < count(); ++i)
        if (isTabVisible(i)) base.tabBarRect |= tabRect(i);
      base.selectedTabRect = tabRect(currentIndex());
      painter.drawPrimitive(QStyle::PE_FrameTabBarBase, base);
    }
    const auto drawTab = [&](int i) {
      if (!isTabVisible(i)) return;
      QStyleOptionTab option;
      initStyleOption(&option, i);
      if (option.rect.right() < 0 || option.rect.left() > width()) return;
      if (!(option.state & QStyle::State_Enabled)) option.palette.setCurrentColorGroup(QPalette::Disabled);
      option.text = shownText(i);
      painter.drawControl(QStyle::CE_TabBarTab, option);
    };
    for (int i = 0; i < count(); ++i)
      if (i != currentIndex()) drawTab(i);
    if (currentIndex() >= 0) drawTab(currentIndex());
  }

 private:
  bool wrapsCaptions() const {
    const auto* tabWidget = qobject_cast<const QWidget*>(parent());
    const int available = tabWidget ? tabWidget->width() : width();
    int total = 0;
    for (int i = 0; i < count(); ++i)
      if (isTabVisible(i)) total += QTabBar::tabSizeHint(i).width();
    return total > available;
  }

  // The caption as drawn: on two lines when the bar wraps, broken at the
  // blank that leaves the longer line shortest.
  QString shownText(int index) const {
    const QString text = tabText(index);
    if (!wrapsCaptions()) return text;
    const QFontMetrics metrics = fontMetrics();
    QString best = text;
    int bestWidth = metrics.horizontalAdvance(text);
    for (qsizetype blank = text.indexOf(QLatin1Char(' ')); blank > 0; blank = text.indexOf(QLatin1Char(' '), blank + 1)) {
      const QString candidate = text.left(blank) + QLatin1Char('\n') + text.mid(blank + 1);
      const int widest = metrics.size(Qt::TextShowMnemonic, candidate).width();
      if (widest < bestWidth) {
        best = candidate;
        bestWidth = widest;
      }
    }
    return best;
  }

  bool m_laidOutWrapped = false;
};

}  // namespace

WrappingTabWidget::WrappingTabWidget(QWidget* parent) : QTabWidget(parent) { setTabBar(new WrappingTabBar(this)); }

}  // namespace orvane
