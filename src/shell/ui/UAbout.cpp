/*
 * Draws the about box with fixed geometry: a painted gradient header with the title, a product
 * line, version and release-date rows, and a footer beside the OK button. The constructor places
 * everything. FormShow fills the texts and lines up the value labels each time the dialog is
 * shown.
 */
#include "shell/ui/UAbout.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "platform/strings/StringsMenus.h"
#include "shell/Gradient.h"
#include "platform/ui/FrameBuilder.h"
#include "shell/ui/UMain.h"

namespace orvane {

namespace {
// The header's four colours, light grey above dark grey.
const unsigned kHeaderColors[4] = {0xE7E7E7, 0xA3A3A3, 0x4C4C4C, 0x292929};

// A pixel size, not points, so the text's height matches the fixed pixel geometry the labels are
// placed in.
QFont tahoma(int pixelHeight, bool bold) {
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(pixelHeight);
  f.setBold(bold);
  return f;
}
}  // namespace

GradientBox::GradientBox(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("PaintBox1")); }

// The bands come from gradientBoxBands over the whole widget rectangle. The frame's rectangle is
// shrunk by one pixel on the right and bottom so its last lines fall inside the widget.
void GradientBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  for (const GradientBand& b : gradientBoxBands(rect(), kHeaderColors))
    p.fillRect(b.rect, QColor(b.red, b.green, b.blue));
  // The frame in the third colour, the inside as painted.
  p.setPen(QColor(0x4C, 0x4C, 0x4C));
  p.setBrush(Qt::NoBrush);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

TFAbout::TFAbout(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FAbout"));
  setFixedSize(369, 260);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  auto* header = new GradientBox(this);
  header->setGeometry(0, 0, 369, 65);
  auto* title = ui::named(new QLabel(str::AboutTitle, header), "lblTitle", str::AboutTitle);
  title->setFont(tahoma(29, true));
  // The label is transparent so the gradient painted behind the title shows through.
  title->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  title->setGeometry(16, 12, 340, 40);

  auto* product = ui::named(new QLabel(this), "RzLabel3", str::AboutProduct);
  product->setFont(tahoma(16, true));
  product->setGeometry(16, 78, 340, 22);

  // Each row pairs a caption label with a value label (the one ending in 1), and the values are
  // coloured blue. Only the captions get a position here; the values are placed in FormShow.
  lblVersion = ui::named(new QLabel(this), "lblVersion", str::AboutVersion);
  lblVersion1 = ui::named(new QLabel(this), "lblVersion1", str::AboutVersion);
  lblReleaseDate = ui::named(new QLabel(this), "lblReleaseDate", str::AboutReleaseDate);
  lblReleaseDate1 = ui::named(new QLabel(this), "lblReleaseDate1", str::AboutReleaseDate);
  lblVersion->move(16, 112);
  lblReleaseDate->move(16, 134);
  for (QLabel* v : {lblVersion1, lblReleaseDate1}) v->setStyleSheet(QStringLiteral("color: blue;"));

  auto* web = ui::named(new QLabel(this), "lblWebAddress", str::AboutTitle);
  web->setText(QStringLiteral("<u>%1</u>").arg(str::AboutTitle));
  web->setGeometry(16, 162, 340, 18);

  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setGeometry(0, 215, 369, 1);
  auto* footer = ui::named(new QLabel(str::AboutFooter, this), "lblFooter", str::AboutFooter);
  footer->setStyleSheet(QStringLiteral("color: rgb(153,153,153);"));
  footer->setWordWrap(true);  // the whole line must show beside the button
  footer->setGeometry(10, 218, 268, 38);
  auto* ok = ui::named(new QPushButton(str::AboutOk, this), "btnOk", str::AboutOk);
  ok->setGeometry(284, 224, 75, 26);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TFAbout::showEvent(QShowEvent* event) {
  // FormShow runs before the base class shows the dialog, so the texts and positions are in place
  // for the first paint.
  FormShow();
  QDialog::showEvent(event);
}

void TFAbout::FormShow() {
  setWindowTitle(str::AboutCaption);
  if (auto* product = findChild<QLabel*>(QStringLiteral("RzLabel3"))) product->setText(str::AboutProduct);
  // The trailing space is the gap between a caption and its value.
  lblVersion->setText(str::AboutVersion + QLatin1Char(' '));
  lblReleaseDate->setText(str::AboutReleaseDate + QLatin1Char(' '));
  for (QLabel* l : {lblVersion, lblReleaseDate}) l->adjustSize();
  lblVersion1->setText(TFMain::GetFileVersionString());
  lblReleaseDate1->setText(str::AboutReleaseDateValue);
  for (QLabel* l : {lblVersion1, lblReleaseDate1}) l->adjustSize();
  // Both values start where the longer caption ends.
  const int left = qMax(lblVersion->x() + lblVersion->width(), lblReleaseDate->x() + lblReleaseDate->width());
  lblVersion1->move(left, lblVersion->y());
  lblReleaseDate1->move(left, lblReleaseDate->y());
}

}  // namespace orvane
