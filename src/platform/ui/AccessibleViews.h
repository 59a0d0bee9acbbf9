#pragma once
// What a screen reader gets from item views (grids, lists, trees) and
// combo boxes, where Qt's own interfaces say something untrue:
//
//   item views     (tables, lists and trees) a cell is focused only while
//                  its view holds the focus and it is the current cell: a
//                  grid left by Tab keeps a current cell, but the control
//                  that took the focus is the only one focused. A cell shows
//                  only while its view shows (a list on a page not shown is
//                  not showing). A tree's cell is one object for its place
//                  until the rows change (Qt makes one afresh at each
//                  question). A child asked for by an index the view no
//                  longer has (a reader that still counts the rows of before
//                  a reload) is none, quietly. A cell with a tick box is
//                  named by its tick in words ("Ναι", "Όχι"), whatever
//                  text its model gives.
//   combo boxes    named by their label (the accessible name, else the label
//                  bound to them), never by the value they show; the value
//                  is their value and their (read-only) text.
//
// Both keep Qt's own interface for everything else: it is made as Qt makes
// it and asked for all the rest.
#include <QString>

class QAccessibleInterface;
class QObject;

namespace orvane::detail {

// The interface for `object` when it is an item view or a combo box, else
// nullptr. Asked by the project's accessibility factory.
QAccessibleInterface* accessibleViewFactory(const QString& className, QObject* object);

}  // namespace orvane::detail
