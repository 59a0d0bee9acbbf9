/*
 * Gives the wrapping interface its two departures from Qt's own, and lets the project's factory
 * step aside while Qt's own interface is made. A flag raised around one query tells the factory to
 * leave the object to Qt. An open cell editor is found by going up through the viewport to the
 * view.
 */
#include "platform/ui/AccessibleWrapping.h"

#include <QAbstractItemView>
#include <QWidget>

namespace orvane::detail {

namespace {
bool g_qtsOwn = false;
}  // namespace

QAccessibleInterface* qtsOwnInterface(QObject* object) {
  // The flag is raised only for this query, so a factory asked meanwhile sees it and declines.
  g_qtsOwn = true;
  QAccessibleInterface* own = QAccessible::queryAccessibleInterface(object);
  g_qtsOwn = false;
  return own;
}

bool askingForQtsOwn() { return g_qtsOwn; }

QAbstractItemView* editorsView(const QObject* object) {
  auto* w = qobject_cast<const QWidget*>(object);
  QWidget* viewport = w ? w->parentWidget() : nullptr;
  auto* view = viewport ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
  // Only a grandparent view whose own viewport is the parent counts.
  return view && view->viewport() == viewport ? view : nullptr;
}

QAccessibleInterface* WrappingAccessible::parent() const {
  if (QAbstractItemView* view = editorsView(object())) return QAccessible::queryAccessibleInterface(view);
  return m_inner->parent();
}

QString WrappingAccessible::text(QAccessible::Text t) const {
  QString own = m_inner->text(t);
  // Other texts, and a name the editor gives itself, pass through unchanged.
  if (t != QAccessible::Name || !own.isEmpty()) return own;
  QAbstractItemView* view = editorsView(object());
  const QModelIndex cell = view ? view->currentIndex() : QModelIndex();
  if (!cell.isValid() || !view->model()) return own;
  return view->model()->headerData(cell.column(), Qt::Horizontal).toString();
}

}  // namespace orvane::detail
