/*
 * Builds the wireless tab: status::kWirelessSlots lamps laid out twelve to a row in one group box.
 * Each lamp is captioned with its 1-based number and watched by a single GlyphBalloons with
 * onlyEnabled false, so disabled lamps give balloons too. showWireless applies a poll's per-slot
 * views to the lamps in slot order. balloon builds the pressed lamp's text from the panel model
 * and the lamp's current hint.
 */
#include "status/ui/StatusWirelessTab.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "platform/ShellServices.h"
#include "platform/strings/StringsStatus.h"
#include "status/ui/StatusLamps.h"
#include "status/ui/StatusTabParts.h"

namespace orvane {

using namespace statusui;

StatusWirelessTab::StatusWirelessTab(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tabWiPer"));
  auto* lay = new QVBoxLayout(this);
  RzGroupBox1 = groupBox(QStringLiteral("RzGroupBox1"));
  auto* grid = new QGridLayout(RzGroupBox1);
  // balloon is static, so it needs no tab instance and reads the panel model from shell() on each
  // press.
  auto* balloons = new GlyphBalloons(this, &StatusWirelessTab::balloon, false);
  for (int i = 0; i < status::kWirelessSlots; ++i) {
    auto* glyph = named(new TGlyphStatus(QString::number(i + 1)), QStringLiteral("gphWiPer%1").arg(i));
    glyph->setAccessibleName(str::StatusWirelessGroup + QLatin1Char(' ') + QString::number(i + 1));
    // Row i / 12, column i % 12. For example, i = 13 (lamp 14) goes to row 1, column 1.
    grid->addWidget(glyph, i / 12, i % 12);
    balloons->watch(glyph);
    m_glyphs.append(glyph);
  }
  RzGroupBox1->setTitle(str::StatusWirelessGroup);
  RzGroupBox1->setAccessibleName(str::StatusWirelessGroup);
  lay->addWidget(RzGroupBox1);
  lay->addStretch();
}

void StatusWirelessTab::clearImages() {
  for (TGlyphStatus* g : m_glyphs) g->setImageIndex(-1);
}

void StatusWirelessTab::showWireless(const status::WirelessViews& v) {
  // The loop stops at the shorter of the slot count and the lamp list.
  for (int i = 0; i < status::kWirelessSlots && i < m_glyphs.size(); ++i) {
    TGlyphStatus* g = m_glyphs[i];
    g->setVisible(v[i].visible);
    // A hidden slot keeps its previous image, font and hint.
    if (!v[i].visible) continue;
    // With no image in the view, the lamp keeps whatever image it last had.
    if (v[i].image) g->setImageIndex(*v[i].image);
    QFont f = g->font();
    f.setBold(v[i].bold);
    g->setFont(f);
    g->setToolTip(v[i].hint);
  }
}

QString StatusWirelessTab::balloon(TGlyphStatus* glyph) {
  const int model = shell().panel.model;
  // Model 0 and 1 have their own titles; any other value gets the third title.
  const QString title = model == 0 ? QStringLiteral("V-KOR 80") : model == 1 ? QStringLiteral("V-KOR 64")
                                                                             : QStringLiteral("V-KOR 32");
  // The balloon is rich text, so the hint is HTML-escaped. The caption is the lamp's number.
  return QStringLiteral("<b>") + title + QStringLiteral("</b><br><br>") + str::StatusBalloonPeripheral +
         QLatin1Char(' ') + glyph->caption() + QStringLiteral(":&nbsp; <font color=\"#0000FF\">") +
         glyph->toolTip().toHtmlEscaped() + QStringLiteral("</font>");
}

}  // namespace orvane
