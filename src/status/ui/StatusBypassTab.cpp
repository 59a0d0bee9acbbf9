/*
 * Builds the bypass tab as five grid widgets of 16 zones each (80 zones), one row per zone with
 * its number, an On box and an Off box. The boxes go into m_on and m_off in zone order, so index z
 * always means zone z + 1. requests() reads those boxes, clear() unchecks them, and showStatus()
 * enables only the box that can change a zone's present state. showZoneCount() hides the last
 * three grids on smaller panels, and the send button's clicks are re-emitted as sendClicked.
 */
#include "status/ui/StatusBypassTab.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/strings/StringsStatus.h"
#include "status/ui/StatusTabParts.h"

namespace orvane {

using namespace statusui;

namespace {
// The object names of the five grids in grid order: grid g holds zones g * 16 + 1 to g * 16 + 16.
const char* const kBypassGrids[5] = {"RzGridPanel11", "RzGridPanel15", "RzGridPanel14", "RzGridPanel13", "RzGridPanel12"};
}  // namespace

StatusBypassTab::StatusBypassTab(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tabBypassZones"));
  auto* lay = new QVBoxLayout(this);
  grbPanelBypassZones = groupBox(QStringLiteral("grbPanelBypassZones"));
  auto* boxLay = new QHBoxLayout(grbPanelBypassZones);
  for (int g = 0; g < 5; ++g) {
    auto* grid = named(new QWidget, QString::fromLatin1(kBypassGrids[g]));
    auto* gl = new QGridLayout(grid);
    gl->setVerticalSpacing(0);
    for (int i = 1; i <= 16; ++i) {
      // Zone number from grid and row, e.g. g = 2, i = 1 gives zone 33; appending in this order
      // keeps m_on[n - 1] on zone n.
      const int n = g * 16 + i;
      gl->addWidget(new QLabel(QString::number(n)), i - 1, 0);
      auto* on = named(new QCheckBox, QStringLiteral("chkBypassOn%1").arg(n));
      // The legend description plus the zone number gives each of the 80 boxes a distinct
      // accessible name.
      on->setAccessibleName(str::StatusRedDescription + QLatin1Char(' ') + QString::number(n));
      auto* off = named(new QCheckBox, QStringLiteral("chkBypassOff%1").arg(n));
      off->setAccessibleName(str::StatusGreenDescription + QLatin1Char(' ') + QString::number(n));
      gl->addWidget(on, i - 1, 1);
      gl->addWidget(off, i - 1, 2);
      m_on.append(on);
      m_off.append(off);
    }
    boxLay->addWidget(grid);
    m_grids[g] = grid;
  }
  lay->addWidget(grbPanelBypassZones);
  auto* legend = new QHBoxLayout;
  // Each pair holds a member's address and an object name, so the loop fills the members that
  // loadCaptions() later captions.
  for (auto [label, name] : {std::pair{&lblGreen, "lblGreen"}, std::pair{&lblGreenDescription, "lblGreenDescription"},
                             std::pair{&lblRed, "lblRed"}, std::pair{&lblRedDescription, "lblRedDescription"}}) {
    *label = named(new QLabel, QString::fromLatin1(name));
    legend->addWidget(*label);
  }
  legend->addStretch();
  btnSendBypass = transferButton(QStringLiteral("btnSendBypass"));
  legend->addWidget(btnSendBypass);
  lay->addLayout(legend);
  lay->addStretch();
  connect(btnSendBypass, &QPushButton::clicked, this, &StatusBypassTab::sendClicked);
}

void StatusBypassTab::loadCaptions() {
  const std::pair<QWidget*, QString> captions[] = {
      {grbPanelBypassZones, str::StatusPanelBypassZones}, {btnSendBypass, str::StatusSendBypass},
      {lblGreen, str::StatusGreen},                       {lblGreenDescription, str::StatusGreenDescription},
      {lblRed, str::StatusRed},                           {lblRedDescription, str::StatusRedDescription},
  };
  for (const auto& [w, text] : captions) setCaption(w, text);
}

status::BypassRequests StatusBypassTab::requests() const {
  status::BypassRequests requests{};
  // Each request is the pair (On checked, Off checked) of zone z + 1.
  for (int z = 0; z < status::kZones; ++z) requests[z] = {m_on[z]->isChecked(), m_off[z]->isChecked()};
  return requests;
}

void StatusBypassTab::clear() {
  for (QCheckBox* c : m_on) c->setChecked(false);
  for (QCheckBox* c : m_off) c->setChecked(false);
}

void StatusBypassTab::showStatus(const status::StatusView& v) {
  for (int z = 0; z < status::kZones; ++z) {
    QCheckBox* on = m_on[z];
    QCheckBox* off = m_off[z];
    // A bypassed zone can only be un-bypassed, so On is disabled and Off enabled; otherwise the
    // reverse. Unchecking the box being disabled drops a request that no longer applies.
    if (v.zones[z].bypassed) {
      on->setEnabled(false);
      on->setChecked(false);
      off->setEnabled(true);
    } else {
      on->setEnabled(true);
      off->setEnabled(false);
      off->setChecked(false);
    }
    // A disabled On box is drawn red, a disabled Off box green (the legend).
    on->setStyleSheet(on->isEnabled() ? QString() : QStringLiteral("background-color: rgb(244,129,100);"));
    off->setStyleSheet(off->isEnabled() ? QString() : QStringLiteral("background-color: rgb(154,255,136);"));
  }
}

void StatusBypassTab::showZoneCount(int zones) {
  // Grids 0 and 1 (zones 1-32) always stay visible. Grid g shows only when zones >= (g + 1) * 16,
  // e.g. zones = 48 shows grid 2 (33-48) and hides grids 3 and 4.
  for (int g = 2; g < 5; ++g) m_grids[g]->setVisible((g + 1) * 16 <= zones);
}

}  // namespace orvane
