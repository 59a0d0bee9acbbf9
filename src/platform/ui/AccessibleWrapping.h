#pragma once
// An interface of ours around the one Qt makes for a widget: it answers as
// Qt's does except where it says otherwise. Used by the project's factory
// (AccessibleWidgets.h) for the kinds of widget whose Qt interface says or
// does something untrue.
#include <QAccessible>

class QAbstractItemView;

namespace orvane::detail {

// The item view in one of whose cells `object` is the open editor (the
// editor is a child of the view's viewport), else nullptr.
QAbstractItemView* editorsView(const QObject* object);

// Qt's own interface for `object`. Qt files it under the object; the
// interface that wraps it is filed there next, in its place, so that every
// later query (a cell's parent, an event's source) finds the wrapper.
QAccessibleInterface* qtsOwnInterface(QObject* object);
// True while qtsOwnInterface asks: the project's factory then leaves the
// object to Qt's own.
bool askingForQtsOwn();

// Answers as the interface it wraps, which it owns, except where a subclass
// says otherwise. A cell's editor has its view as parent (Qt would give the
// viewport, which is no child of the view's) and, without a name of its own,
// is named by the caption of the column it edits.
class WrappingAccessible : public QAccessibleInterface {
 public:
  explicit WrappingAccessible(QAccessibleInterface* inner) : m_inner(inner), m_innerId(QAccessible::uniqueId(inner)) {}
  ~WrappingAccessible() override { QAccessible::deleteAccessibleInterface(m_innerId); }
  QAccessibleInterface* inner() const { return m_inner; }

  bool isValid() const override { return m_inner->isValid(); }
  QObject* object() const override { return m_inner->object(); }
  QWindow* window() const override { return m_inner->window(); }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    return m_inner->relations(match);
  }
  QAccessibleInterface* focusChild() const override { return m_inner->focusChild(); }
  QAccessibleInterface* childAt(int x, int y) const override { return m_inner->childAt(x, y); }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int index) const override { return m_inner->child(index); }
  int childCount() const override { return m_inner->childCount(); }
  int indexOfChild(const QAccessibleInterface* child) const override { return m_inner->indexOfChild(child); }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text t, const QString& text) override { m_inner->setText(t, text); }
  QRect rect() const override { return m_inner->rect(); }
  QAccessible::Role role() const override { return m_inner->role(); }
  QAccessible::State state() const override { return m_inner->state(); }
  QColor foregroundColor() const override { return m_inner->foregroundColor(); }
  QColor backgroundColor() const override { return m_inner->backgroundColor(); }
  void* interface_cast(QAccessible::InterfaceType type) override { return m_inner->interface_cast(type); }

 private:
  QAccessibleInterface* m_inner;
  QAccessible::Id m_innerId;
};

}  // namespace orvane::detail
