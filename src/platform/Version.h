#pragma once
#include <QString>

namespace orvane {

// The program's version, four numbers ("1.0.0.1"), as the window caption,
// the about box and the login's caption show it.
QString programVersion();

}  // namespace orvane
