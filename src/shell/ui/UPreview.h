#pragma once
// The report preview: one window for every printout. A caller names a
// template of Reports/; the window renders it over the data module's tables
// into a paged text document and offers page navigation, zoom, a page
// counter, printing through the print dialog and saving as PDF.
#include <QDialog>
#include <QTextDocument>
#include <QTimer>
#include <memory>

class QLabel;
class QScrollArea;
class QPrinter;

namespace orvane {

class PreviewPage;

class TFPreview : public QDialog {
  Q_OBJECT
 public:
  explicit TFPreview(QWidget* parent = nullptr);
  ~TFPreview() override;

  // Renders a template file (a missing file gives an empty report).
  void loadTemplate(const QString& path);
  // Renders template text directly (tests).
  void setHtml(const QString& html);
  // Shows the window modally (FormShow: variables, prepare, counter).
  int exec() override;

  int pageNumber() const { return m_page; }
  int pageCount() const;
  double zoom() const { return m_zoom; }
  void setPageNumber(int page);
  void setZoom(double zoom);
  QString counterText() const;
  QTextDocument& document() { return m_doc; }
  // Writes the prepared report as PDF; false with the reason shown.
  bool saveAsPdf(const QString& path);

  void btnPreviewAllClick() { setZoom(1.0); }
  void btnPreviewFirstClick() { setPageNumber(1); }
  void btnPreviewPreviousClick() { setPageNumber(m_page - 1); }
  void btnPreviewNextClick() { setPageNumber(m_page + 1); }
  void btnPreviewLastClick() { setPageNumber(pageCount()); }
  void btnPreviewZoomInClick() { setZoom(m_zoom * 1.1); }
  void btnPreviewZoomOutClick() { setZoom(m_zoom / 1.1); }
  void btnPreviewPrintClick();
  void btnPreviewPdfClick();

 protected:
  void wheelEvent(QWheelEvent* e) override;

 private:
  void Timer1Timer();
  void layoutDocument();

  QTextDocument m_doc;
  PreviewPage* m_view = nullptr;
  QScrollArea* m_scroll = nullptr;
  QLabel* m_counter = nullptr;
  QTimer m_timer;
  int m_page = 1;
  double m_zoom = 1.0;
};

// Installs the preview as the program's report printer (reports::print).
void installReportPreview(QWidget* parent);

}  // namespace orvane
