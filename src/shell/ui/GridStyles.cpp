#include "shell/ui/GridStyles.h"

namespace orvane {

namespace {
// Colours are written as the panel program's $BBGGRR values.
QColor bgr(unsigned v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }
QFont tahoma(bool bold = false) {
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(11);
  f.setBold(bold);
  return f;
}
}  // namespace

GridStyles GridStyles::make(const QPalette& p) {
  const QColor tooltip = p.color(QPalette::ToolTipBase);
  const QColor face = p.color(QPalette::Button);
  GridStyles s;
  s.stlEvenRows = {tooltip, {}, {}};
  s.stlFixedColumn = {face, Qt::blue, tahoma()};
  s.stlDisabledItems = {face, {}, {}};
  s.stlMasterFieldDisabled = {face, QColor(0xA0, 0xA0, 0xA4), {}};
  s.stlMasterUser = {{}, Qt::blue, {}};
  s.stlFireZone = {tooltip, Qt::red, {}};
  s.stlExpansion = {bgr(0x80FFFF), Qt::blue, {}};
  s.stlPanel = {bgr(0xEBEBEB), Qt::blue, {}};
  // Band headers draw a light gradient of their own; the colour stands in
  // for the background picture.
  s.stlBandHeader = {bgr(0xF0E0D0), {}, {}};
  s.stlExpansion1 = {bgr(0xC1FDF9), Qt::blue, {}};
  s.stlExpansion2 = {bgr(0x9AFCF4), Qt::blue, {}};
  s.stlExpansion3 = {bgr(0x31F9EA), Qt::blue, {}};
  s.stlExpansion4 = {bgr(0x06E3D2), Qt::blue, {}};
  s.stlPanelZones = {{}, {}, tahoma()};
  s.stlPGMExpansion = {bgr(0x95FFC8), {}, {}};
  // Codes are masked by the editors' password echo; the style only keeps
  // the size.
  s.stlPasswordFont = {{}, {}, tahoma()};
  s.stlBold = {{}, p.color(QPalette::WindowText), tahoma(true)};
  s.stlAttention = {face, Qt::red, {}};
  return s;
}

}  // namespace orvane
