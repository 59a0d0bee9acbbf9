/*
 * Renders a report template over the data module's datasets into an HTML QTextDocument laid out as
 * A4 pages measured in points, and shows it in a modal dialog one page at a time. PreviewPage sits
 * in a scroll area and asks its TFPreview for the zoom, page number and document on every paint,
 * so a change to any of them needs only a relayout or an update of the view. setHtml returns to
 * page one and lays the view out again. A 50 ms timer, started by exec and stopped when the dialog
 * finishes, keeps the page counter label current. installReportPreview hands reports a printer
 * callback that builds, loads and runs one preview for each printout.
 */
#include "shell/ui/UPreview.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "database/DataModule.h"
#include "pages/ShowCodes.h"
#include "platform/Messages.h"
#include "platform/Reports.h"
#include "platform/strings/StringsStatus.h"
#include "platform/ui/SaveFileDialog.h"
#include "shell/ReportRenderer.h"

namespace orvane {

namespace {
// A4 in points; the document lays out in these units, drawn 1:1 at zoom 1.
const QSizeF kPage(595, 842);
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 8.0;
}  // namespace

// Draws one page of the document, scaled.
class PreviewPage : public QWidget {
 public:
  explicit PreviewPage(TFPreview* owner) : QWidget(owner), m_owner(owner) {
    setObjectName(QStringLiteral("frxPreview1"));
    setAccessibleName(str::PreviewCaption);
  }
  void relayout() {
    // The widget is the scaled page plus a 10-pixel grey border on each side: 615 by 862 at zoom
    // 1, and 1210 by 1704 at zoom 2. The scroll area scrolls over this fixed size.
    setFixedSize((kPage * m_owner->zoom()).toSize() + QSize(20, 20));
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(128, 128, 128));
    const double z = m_owner->zoom();
    const QRectF paper(10, 10, kPage.width() * z, kPage.height() * z);
    p.fillRect(paper, Qt::white);
    // An empty document still shows one blank white sheet.
    if (m_owner->pageCount() == 0) return;
    p.translate(paper.topLeft());
    p.scale(z, z);
    // Pages are slices of one continuous layout. For page 3 the painter shifts up by 2 × 842
    // points, and the clip keeps y 1684 to 2526, so drawContents paints only that page's strip.
    const int page = m_owner->pageNumber() - 1;
    p.translate(0, -page * kPage.height());
    const QRectF clip(0, page * kPage.height(), kPage.width(), kPage.height());
    m_owner->document().drawContents(&p, clip);
  }

 private:
  TFPreview* m_owner;
};

TFPreview::TFPreview(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FPreview"));
  setWindowTitle(str::PreviewCaption);
  setAccessibleName(str::PreviewCaption);
  auto* root = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  // Every toolbar button is made here: named, with the glyph as its text, the hint as tooltip and
  // accessible name, and the slot on click. Auto-repeat is on by default, so holding a navigation
  // or zoom button keeps stepping. Print, PDF and exit turn it off, so one press runs them once.
  auto button = [&](const char* name, const QString& glyph, const QString& hint, auto slot, bool repeat = true) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(glyph);
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    b->setAutoRaise(true);
    b->setAutoRepeat(repeat);
    connect(b, &QToolButton::clicked, this, slot);
    bar->addWidget(b);
  };
  button("btnPreviewAll", QStringLiteral("1:1"), str::PreviewAll, [this] { btnPreviewAllClick(); });
  button("btnPreviewFirst", QStringLiteral("|◀"), str::PreviewFirst, [this] { btnPreviewFirstClick(); });
  button("btnPreviewPrevious", QStringLiteral("◀"), str::PreviewPrevious, [this] { btnPreviewPreviousClick(); });
  m_counter = new QLabel(QStringLiteral("1") + str::PreviewOf + QStringLiteral("15"), this);
  m_counter->setObjectName(QStringLiteral("lblPreviewPosition"));
  m_counter->setAlignment(Qt::AlignCenter);
  m_counter->setMinimumWidth(90);
  m_counter->setStyleSheet(QStringLiteral("background: rgb(230,230,230); border: 1px solid gray; font-size: 13px;"));
  m_counter->setAccessibleName(str::PreviewCaption);
  bar->addWidget(m_counter);
  button("btnPreviewNext", QStringLiteral("▶"), str::PreviewNext, [this] { btnPreviewNextClick(); });
  button("btnPreviewLast", QStringLiteral("▶|"), str::PreviewLast, [this] { btnPreviewLastClick(); });
  button("btnPreviewZoomIn", QStringLiteral("+"), str::PreviewZoomIn, [this] { btnPreviewZoomInClick(); });
  button("btnPreviewZoomOut", QStringLiteral("−"), str::PreviewZoomOut, [this] { btnPreviewZoomOutClick(); });
  // No font the program can count on has a printer symbol: the word.
  button("btnPreviewPrint", str::PreviewPrint, str::PreviewPrint, [this] { btnPreviewPrintClick(); }, false);
  button("btnPreviewPdf", QStringLiteral("PDF"), str::PreviewPdf, [this] { btnPreviewPdfClick(); }, false);
  bar->addStretch();
  button("btnPreviewExit", QStringLiteral("✕"), str::PreviewExit, [this] { accept(); }, false);
  root->addLayout(bar);

  m_scroll = new QScrollArea(this);
  m_view = new PreviewPage(this);
  m_scroll->setWidget(m_view);
  m_scroll->setAlignment(Qt::AlignHCenter);
  root->addWidget(m_scroll, 1);

  // setHtml sets the page size again after each new content. The 36-point margin lies inside the
  // 595 by 842 page.
  m_doc.setPageSize(kPage);
  m_doc.setDocumentMargin(36);
  // Text wraps between words only: a table column is never narrower than
  // its longest word, so no caption is cut inside a word.
  QTextOption wrap = m_doc.defaultTextOption();
  wrap.setWrapMode(QTextOption::WordWrap);
  m_doc.setDefaultTextOption(wrap);
  // The counter refreshes only while the dialog runs: exec starts the timer, and finished stops
  // it.
  m_timer.setInterval(50);
  connect(&m_timer, &QTimer::timeout, this, [this] { Timer1Timer(); });
  connect(this, &QDialog::finished, &m_timer, &QTimer::stop);
  m_view->relayout();
}

TFPreview::~TFPreview() = default;

void TFPreview::loadTemplate(const QString& path) {
  QFile f(path);
  QString templ;
  // A file that cannot be opened leaves templ empty; it renders as an empty report and no message
  // is shown.
  if (f.open(QIODevice::ReadOnly)) templ = QString::fromUtf8(f.readAll());  // missing: an empty report
  // Datasets are looked up by name in the data module while the template renders; without a data
  // module, every name yields no dataset.
  reports::DatasetSource source = [](const QString& name) -> std::optional<reports::Dataset> {
    if (!DataModule1) return std::nullopt;
    return reports::dataModuleDataset(*DataModule1, name);
  };
  const reports::RenderResult r = reports::render(templ, source, reports::eventVariables(), codesShown());
  setHtml(r.html);
}

void TFPreview::setHtml(const QString& html) {
  m_doc.setHtml(html);
  m_doc.setPageSize(kPage);
  // New content always starts at the first page. layoutDocument then resizes the view and
  // refreshes the counter at once, without waiting for the timer.
  m_page = 1;
  layoutDocument();
}

void TFPreview::layoutDocument() {
  m_view->relayout();
  Timer1Timer();
}

// An empty document counts as zero pages; the view then paints a blank sheet, and the counter
// reads 0 before and after the "of" text.
int TFPreview::pageCount() const { return m_doc.isEmpty() ? 0 : m_doc.pageCount(); }

void TFPreview::setPageNumber(int page) {
  // Clamps to 1..pageCount, and to 1 when there are no pages. Previous on page 1 and Next on the
  // last page change nothing, and Last on an empty document gives 1.
  m_page = qBound(1, page, qMax(1, pageCount()));
  m_view->update();
}

void TFPreview::setZoom(double zoom) {
  // Zoom stays within 0.1 to 8. The toolbar steps by a factor of 1.1, so from 1.0 the 22nd step in
  // is clamped to 8.
  m_zoom = qBound(kMinZoom, zoom, kMaxZoom);
  m_view->relayout();
}

QString TFPreview::counterText() const {
  const QLocale locale;
  return locale.toString(pageCount() == 0 ? 0 : m_page) + str::PreviewOf + locale.toString(pageCount());
}

void TFPreview::Timer1Timer() { m_counter->setText(counterText()); }

int TFPreview::exec() {
  // The report printer sets a wait cursor before loading; it is dropped here, once the document is
  // ready and before the dialog shows.
  QApplication::restoreOverrideCursor();
  // The preview opens at the size of its parent's top-level window.
  if (parentWidget()) resize(parentWidget()->window()->size());
  m_timer.start();
  return QDialog::exec();
}

void TFPreview::wheelEvent(QWheelEvent* e) {
  // With Ctrl held, each wheel event zooms one step. Otherwise it scrolls the page area by 20
  // pixels, whatever the size of the delta.
  const bool up = e->angleDelta().y() > 0;
  if (e->modifiers() & Qt::ControlModifier) {
    up ? btnPreviewZoomInClick() : btnPreviewZoomOutClick();
  } else {
    QScrollBar* v = m_scroll->verticalScrollBar();
    v->setValue(v->value() + (up ? -20 : 20));
  }
  e->accept();
}

void TFPreview::btnPreviewPrintClick() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  dialog.setObjectName(QStringLiteral("PrintDialog"));
  // A cancelled print dialog prints nothing.
  if (dialog.exec() != QDialog::Accepted) return;
  m_doc.print(&printer);
}

bool TFPreview::saveAsPdf(const QString& path) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  m_doc.print(&printer);
  // Success is judged only by the file existing afterwards. On failure the path is shown under the
  // save error caption.
  if (!QFile::exists(path)) {
    messageBox(str::PreviewPdfError + QLatin1Char('\n') + path, str::EventsSaveErrorCaption, mb::Error);
    return false;
  }
  return true;
}

void TFPreview::btnPreviewPdfClick() {
  const std::optional<QString> path =
      askFileToSave(this, QStringLiteral("SavePdfDialog"), str::PreviewPdf, str::PreviewPdfFilter, QStringLiteral("pdf"));
  // A cancelled save dialog gives no path, and nothing is written.
  if (path) saveAsPdf(*path);
}

void installReportPreview(QWidget* parent) {
  // Each printout builds its own preview on the stack, so the preview is destroyed when exec
  // returns.
  reports::setPrinter([parent](const QString& name) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TFPreview preview(parent);
    preview.loadTemplate(reports::templatePath(name));
    preview.exec();
  });
}

}  // namespace orvane
