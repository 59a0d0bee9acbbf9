#pragma once
// The grid styles the pages' grids share (the main window holds the one
// instance). A style sets only what it names: an invalid colour or an unset
// font leaves the grid's own.
#include <QColor>
#include <QFont>
#include <QPalette>
#include <optional>

namespace orvane {

struct GridStyle {
  QColor background;
  QColor text;
  std::optional<QFont> font;
};

struct GridStyles {
  GridStyle stlEvenRows, stlFixedColumn, stlDisabledItems, stlMasterFieldDisabled, stlMasterUser, stlFireZone,
      stlExpansion, stlPanel, stlBandHeader, stlExpansion1, stlExpansion2, stlExpansion3, stlExpansion4,
      stlPanelZones, stlPGMExpansion, stlPasswordFont, stlBold, stlAttention;
  // Filled from the application palette (tooltip background, button face,
  // window text).
  static GridStyles make(const QPalette& palette);
};

}  // namespace orvane
