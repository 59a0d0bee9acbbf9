#include "platform/ui/PageFrame.h"

#include <QChildEvent>
#include <QEvent>
#include <QPointer>
#include <QVariant>

#include "platform/ui/FrameBuilder.h"

namespace orvane {

namespace {
constexpr const char* kCustomerProperty = "orvaneFollowsCustomer";
constexpr const char* kRulesProperty = "orvanePageRules";

// Gives a registered page its rules now, and again whenever a control comes
// under it later (a row a page adds when it is shown, a field made once the
// panel model is known). It watches every widget under the page for a new
// child; a child is still being made when it is announced, so the rules go
// over the page once the event loop turns, or when a new child is polished
// (before it first shows), whichever comes first.
class PageRules : public QObject {
 public:
  explicit PageRules(PageFrame* page) : QObject(page), m_page(page) {
    watch(page);
    apply();
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::ChildAdded && event->type() != QEvent::ChildPolished) return false;
    QObject* child = static_cast<QChildEvent*>(event)->child();
    if (!child || !child->isWidgetType()) return false;
    if (event->type() == QEvent::ChildAdded) {
      watch(child);  // with what it already holds, when it was made elsewhere
      later();
    } else if (m_pending) {
      apply();
    }
    return false;
  }

 private:
  void watch(QObject* root) {
    root->installEventFilter(this);
    for (QWidget* w : root->findChildren<QWidget*>()) w->installEventFilter(this);
  }
  void later() {
    if (m_pending) return;
    m_pending = true;
    QMetaObject::invokeMethod(this, [this] { apply(); }, Qt::QueuedConnection);
  }
  void apply() {
    m_pending = false;
    if (!m_page) return;
    ui::bindRowCaptions(m_page);
    ui::typedNumbersEndTheirEdit(m_page);
  }

  QPointer<PageFrame> m_page;
  bool m_pending = false;
};

}  // namespace

void markCustomerControl(QWidget* control) {
  if (control) control->setProperty(kCustomerProperty, true);
}

bool isCustomerControl(const QWidget* control) { return control && control->property(kCustomerProperty).toBool(); }

void applyPageRules(PageFrame* page) {
  if (!page || page->property(kRulesProperty).toBool()) return;
  page->setProperty(kRulesProperty, true);
  new PageRules(page);
}

QList<LockedControl> PageFrame::transferControls() const {
  QList<LockedControl> out;
  for (QObject* o : findChildren<QObject*>()) {
    TransferRole role;
    if (transferRole(o, &role)) out.append({o, role});
  }
  return out;
}

QList<QWidget*> PageFrame::customerControls() const {
  QList<QWidget*> out;
  for (QWidget* w : findChildren<QWidget*>())
    if (isCustomerControl(w)) out << w;
  return out;
}

}  // namespace orvane
