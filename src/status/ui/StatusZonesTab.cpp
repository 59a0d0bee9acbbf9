/*
 * Builds the zones tab as two group boxes, one for zones and one for tampers. Each box holds five
 * rows of 16 lamps numbered 1 to 80, and the rows take their object names from the two name
 * tables. glyphGrids fills the lamp list and row array it is given, which showStatus and
 * showZoneCount then index by zone and by row. showZoneCount shows or hides the same rows in both
 * boxes together. Only zone lamps get balloons, and only while enabled. The balloon text asks the
 * zonePlace callback where the zone is wired.
 */
#include "status/ui/StatusZonesTab.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/strings/StringsStatus.h"
#include "status/ui/StatusLamps.h"
#include "status/ui/StatusTabParts.h"

namespace orvane {

using namespace statusui;

namespace {
// Entry g names the row holding zones g*16+1 to g*16+16. The names are not in numeric order, so
// the table order, not the names, decides placement.
const char* const kZoneGrids[5] = {"RzGridPanel3", "RzGridPanel4", "RzGridPanel8", "RzGridPanel2", "RzGridPanel6"};
const char* const kTamperGrids[5] = {"RzGridPanel9", "RzGridPanel10", "RzGridPanel7", "RzGridPanel1", "RzGridPanel5"};
}  // namespace

StatusZonesTab::StatusZonesTab(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tabZones"));
  auto* lay = new QVBoxLayout(this);
  grbPanelZones = glyphGrids(QStringLiteral("grbPanelZones"), kZoneGrids, QStringLiteral("gphZone"),
                             str::StatusPanelZones, m_zones, m_zoneGrids);
  grbPanelTampers = glyphGrids(QStringLiteral("grbPanelTampers"), kTamperGrids, QStringLiteral("gphTamper"),
                               str::StatusPanelTampers, m_tampers, m_tamperGrids);
  lay->addWidget(grbPanelZones);
  lay->addWidget(grbPanelTampers);
  lay->addStretch();
  // onlyEnabled is true, so a disabled zone lamp neither balloons nor shows the what's-this
  // cursor. Tamper lamps are never watched.
  auto* balloons = new GlyphBalloons(this, [this](TGlyphStatus* g) { return zoneBalloon(g); }, true);
  for (TGlyphStatus* g : m_zones) balloons->watch(g);
}

QGroupBox* StatusZonesTab::glyphGrids(const QString& box, const char* const gridNames[5], const QString& prefix,
                                      const QString& accessible, QList<TGlyphStatus*>& glyphs,
                                      std::array<QWidget*, 5>& grids) {
  QGroupBox* group = groupBox(box);
  auto* lay = new QVBoxLayout(group);
  // Each row widget is stored at its row index, so grids[g] holds zones g*16+1 to g*16+16.
  for (int g = 0; g < 5; ++g) {
    auto* grid = named(new QWidget, QString::fromLatin1(gridNames[g]));
    auto* gl = new QHBoxLayout(grid);
    gl->setContentsMargins(0, 0, 0, 0);
    gl->setSpacing(2);
    for (int i = 1; i <= 16; ++i) {
      // Lamp numbers run on across rows. For example, g = 2, i = 1 gives lamp 33.
      const int n = g * 16 + i;
      auto* glyph = named(new TGlyphStatus(QString::number(n)), prefix + QString::number(n));
      glyph->setAccessibleName(accessible + QLatin1Char(' ') + QString::number(n));
      gl->addWidget(glyph);
      glyphs.append(glyph);
    }
    lay->addWidget(grid);
    grids[g] = grid;
  }
  return group;
}

void StatusZonesTab::loadCaptions() {
  setCaption(grbPanelZones, str::StatusPanelZones);
  setCaption(grbPanelTampers, str::StatusPanelTampers);
}

void StatusZonesTab::showStatus(const status::StatusView& v) {
  // Index z is zone z+1 in both lamp lists. The zone lamp also takes the hint that its balloon
  // later shows.
  for (int z = 0; z < status::kZones; ++z) {
    const status::ZoneView& zv = v.zones[z];
    m_zones[z]->setLamp(zv.zone);
    m_zones[z]->setToolTip(zv.hint);
    m_tampers[z]->setLamp(zv.tamper);
  }
}

void StatusZonesTab::showZoneCount(int zones) {
  // Rows 0 and 1 (zones 1 to 32) are never hidden here. A later row shows only when its last zone,
  // (g+1)*16, is within the count. With 64 zones, rows 2 and 3 show and row 4 (zones 65 to 80)
  // hides; with 32, rows 2 to 4 all hide.
  for (int g = 2; g < 5; ++g) {
    const bool shown = (g + 1) * 16 <= zones;
    m_zoneGrids[g]->setVisible(shown);
    m_tamperGrids[g]->setVisible(shown);
  }
}

QString StatusZonesTab::zoneBalloon(TGlyphStatus* glyph) const {
  // The lamp caption is the zone number. With no callback set, or no place found, the text is
  // empty, and GlyphBalloons shows nothing but still consumes the press.
  const std::optional<status::ZonePlace> place = zonePlace ? zonePlace(glyph->caption().toInt()) : std::nullopt;
  if (!place) return {};  // the map changed since the last poll: no balloon
  static const QString boards[5] = {str::StatusBoardPanel, str::StatusBoardExpansion1, str::StatusBoardExpansion2,
                                    str::StatusBoardExpansion3, str::StatusBoardExpansion4};
  // place->board indexes the five board names, so it must be 0 to 4. The hint is HTML-escaped
  // because the balloon is rich text.
  return QStringLiteral("<b>Ostrale</b><br><br>") + str::StatusBalloonZone + QLatin1Char(' ') + glyph->caption() +
         QStringLiteral(":&nbsp; <font color=\"#0000FF\">") + glyph->toolTip().toHtmlEscaped() +
         QStringLiteral("</font><br><font color=\"#000000\">") + str::StatusBalloonPeripheral +
         QStringLiteral(": </font><font color=\"#0000FF\">") + boards[place->board] +
         QStringLiteral("</font><br><font color=\"#000000\">") + str::StatusBalloonInput +
         QStringLiteral(": </font><font color=\"#0000FF\">") + QString::number(place->input) + QStringLiteral("</font>");
}

}  // namespace orvane
