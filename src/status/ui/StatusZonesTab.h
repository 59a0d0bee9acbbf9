#pragma once
// The status page's zones tab: a lamp per zone and per zone tamper, in grids
// of 16 (zones 1-16 .. 65-80); the panel model hides the grids beyond its
// zone count. A press on a zone lamp shows where the zone is wired.
#include <QList>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "status/StatusController.h"

class QGroupBox;

namespace orvane {

class TGlyphStatus;

class StatusZonesTab : public QWidget {
  Q_OBJECT
 public:
  explicit StatusZonesTab(QWidget* parent = nullptr);
  void loadCaptions();

  // Zone and tamper lamps of zones 1-80 (index zone - 1).
  const QList<TGlyphStatus*>& zoneGlyphs() const { return m_zones; }
  const QList<TGlyphStatus*>& tamperGlyphs() const { return m_tampers; }

  // Where the zone map wires a zone, for its balloon.
  std::function<std::optional<status::ZonePlace>(int zone)> zonePlace;

  void showStatus(const status::StatusView& v);
  void showZoneCount(int zones);

 private:
  QGroupBox* glyphGrids(const QString& box, const char* const gridNames[5], const QString& prefix,
                        const QString& accessible, QList<TGlyphStatus*>& glyphs, std::array<QWidget*, 5>& grids);
  QString zoneBalloon(TGlyphStatus* glyph) const;

  QGroupBox* grbPanelZones = nullptr;
  QGroupBox* grbPanelTampers = nullptr;
  QList<TGlyphStatus*> m_zones;
  QList<TGlyphStatus*> m_tampers;
  std::array<QWidget*, 5> m_zoneGrids{};
  std::array<QWidget*, 5> m_tamperGrids{};
};

}  // namespace orvane
