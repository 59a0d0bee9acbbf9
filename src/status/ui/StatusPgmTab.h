#pragma once
// The status page's PGM tab: the outputs of the main board (1-2), of the
// four zone expansions (3-10) and of the PGM expansion (11-18).
#include <QList>
#include <QWidget>
#include <array>

#include "status/StatusController.h"

class QGridLayout;
class QGroupBox;

namespace orvane {

class TGlyphStatus;

class StatusPgmTab : public QWidget {
  Q_OBJECT
 public:
  explicit StatusPgmTab(QWidget* parent = nullptr);
  void loadCaptions();

  void showStatus(const status::StatusView& v);
  // Expansions 2-4 show only on a panel with their zones.
  void showZoneCount(int zones);

 private:
  QGroupBox* addBox(const QString& box, const QString& panel, int first, int last, int row, int col);

  QGridLayout* m_layout = nullptr;
  QGroupBox* grbPGMPanel = nullptr;
  std::array<QGroupBox*, 4> m_expansions{};  // grbPGMExpansion1-4
  QGroupBox* grbPGMExpansion = nullptr;
  QList<TGlyphStatus*> m_outputs;  // PGM 1-18 (index n - 1)
};

}  // namespace orvane
