/*
 * Builds the PGM tab from six boxes of lamps for outputs 1-18, appended to m_outputs in output
 * order so that index n is PGM n + 1. showStatus() lights each output's lamp from the view's PGM
 * list, and showZoneCount() hides expansion boxes 2-4 on smaller panels.
 */
#include "status/ui/StatusPgmTab.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

#include "platform/strings/StringsStatus.h"
#include "status/ui/StatusLamps.h"
#include "status/ui/StatusTabParts.h"

namespace orvane {

using namespace statusui;

StatusPgmTab::StatusPgmTab(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tabPGMs"));
  m_layout = new QGridLayout(this);
  grbPGMPanel = addBox(QStringLiteral("grbPGMPanel"), QStringLiteral("pnlPGMPanel"), 1, 2, 0, 0);
  // Expansion e holds PGM 1 + 2e to 2 + 2e (e = 1 gives 3-4, e = 4 gives 9-10) and sits at row e /
  // 2, column e % 2, beside the main board at (0,0).
  for (int e = 1; e <= 4; ++e)
    m_expansions[e - 1] = addBox(QStringLiteral("grbPGMExpansion%1").arg(e), QStringLiteral("pnlPGMExpansion%1").arg(e),
                                 1 + 2 * e, 2 + 2 * e, e / 2, e % 2);
  grbPGMExpansion = addBox(QStringLiteral("grbPGMExpansion"), QStringLiteral("pnlPGMExpansion"), 11, 18, 3, 0);
  // The stretch below the last row of boxes keeps them at the top.
  m_layout->setRowStretch(4, 1);
}

QGroupBox* StatusPgmTab::addBox(const QString& box, const QString& panel, int first, int last, int row, int col) {
  QGroupBox* g = groupBox(box);
  auto* lay = new QHBoxLayout(innerPanel(g, panel));
  for (int n = first; n <= last; ++n) {
    auto* glyph = named(new TGlyphStatus(QStringLiteral("PGM %1").arg(n)), QStringLiteral("gphPGM%1").arg(n));
    // Off is the grey lamp (2); disabled shows index 60.
    glyph->setImageIndex(2);
    glyph->setDisabledImageIndex(60);
    lay->addWidget(glyph);
    m_outputs.append(glyph);
  }
  m_layout->addWidget(g, row, col);
  return g;
}

void StatusPgmTab::loadCaptions() {
  setCaption(grbPGMPanel, str::StatusPGMPanel);
  const QString expansions[4] = {str::StatusPGMExpansion1, str::StatusPGMExpansion2, str::StatusPGMExpansion3,
                                 str::StatusPGMExpansion4};
  for (int e = 0; e < 4; ++e) setCaption(m_expansions[e], expansions[e]);
  setCaption(grbPGMExpansion, str::StatusPGMPeripheral);
}

void StatusPgmTab::showStatus(const status::StatusView& v) {
  // Bounded by both sizes. An active output shows the red lamp (1) in bold, an inactive one the
  // grey lamp (2).
  for (int n = 0; n < m_outputs.size() && n < int(v.pgm.size()); ++n) {
    TGlyphStatus* g = m_outputs[n];
    g->setImageIndex(v.pgm[n] ? 1 : 2);
    QFont f = g->font();
    f.setBold(v.pgm[n]);
    g->setFont(f);
  }
}

void StatusPgmTab::showZoneCount(int zones) {
  // Expansion e shows only when zones >= (e + 1) * 16, e.g. zones = 48 shows expansion 2 and hides
  // 3 and 4.
  for (int e = 2; e <= 4; ++e) m_expansions[e - 1]->setVisible((e + 1) * 16 <= zones);
}

}  // namespace orvane
