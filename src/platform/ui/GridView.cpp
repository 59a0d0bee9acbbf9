#include "platform/ui/GridView.h"

#include <QAbstractItemDelegate>
#include <QPainter>

namespace orvane::ui {

GridView::GridView(QAbstractItemDelegate* delegate, QWidget* parent) : QTableView(parent) {
  verticalHeader()->hide();
  setSortingEnabled(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::AllEditTriggers);
  delegate->setParent(this);
  setItemDelegate(delegate);
}

void GridView::commitPendingEdit() {
  if (state() != QAbstractItemView::EditingState) return;
  if (QWidget* editor = indexWidget(currentIndex())) {
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

BandHeader::BandHeader(int lines, int margin, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), m_lines(lines), m_margin(margin) {
  setSectionsClickable(false);
  setDefaultAlignment(Qt::AlignCenter);
}

QSize BandHeader::sizeHint() const {
  QSize s = QHeaderView::sizeHint();
  s.setHeight(m_lines * fontMetrics().height() + m_margin);
  return s;
}

void BandHeader::paintCell(QPainter* painter, const QRect& rect) const {
  const QPalette pal = palette();
  painter->fillRect(rect, pal.button());
  painter->setPen(pal.mid().color());
  painter->drawRect(rect.adjusted(0, 0, -1, -1));
  painter->setPen(pal.buttonText().color());
}

QPair<int, int> BandHeader::span(int first, int last) const {
  return {sectionViewportPosition(first), sectionViewportPosition(last) + sectionSize(last)};
}

QMenu* addEditMenu(QWidget* owner, const char* name, const QList<MenuItem>& items) {
  auto* menu = new QMenu(owner);
  menu->setObjectName(QString::fromLatin1(name));
  for (const MenuItem& item : items) {
    QAction* a = menu->addAction(item.caption, owner, item.run);
    if (item.name) a->setObjectName(QString::fromLatin1(item.name));
  }
  return menu;
}

void popupOnCell(QTableView* view, const std::function<QMenu*(const QModelIndex&)>& menuFor) {
  view->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(view, &QWidget::customContextMenuRequested, view, [view, menuFor](const QPoint& pos) {
    const QModelIndex at = view->indexAt(pos);
    if (!at.isValid()) return;
    if (QMenu* menu = menuFor(at)) menu->popup(view->viewport()->mapToGlobal(pos));
  });
}

}  // namespace orvane::ui
