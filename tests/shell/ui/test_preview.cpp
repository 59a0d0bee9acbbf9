// The report preview: zoom steps, page navigation limits, the page counter
// and saving as PDF.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QFile>
#include <QSignalSpy>
#include <QAbstractTextDocumentLayout>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <QToolButton>

#include "shell/ui/UPreview.h"

using namespace orvane;

namespace {

QString pages(int n) {
  QString html;
  for (int i = 1; i <= n; ++i)
    html += QStringLiteral("<p style=\"%1\">Σελίδα %2</p>")
                .arg(i > 1 ? QStringLiteral("page-break-before: always;") : QString())
                .arg(i);
  return html;
}

}  // namespace

TEST(Preview, ZoomStepsReturnToWhereTheyStarted) {
  TFPreview p;
  for (int i = 0; i < 3; ++i) p.btnPreviewZoomInClick();
  EXPECT_NEAR(p.zoom(), 1.331, 1e-9);
  for (int i = 0; i < 3; ++i) p.btnPreviewZoomOutClick();
  EXPECT_NEAR(p.zoom(), 1.0, 1e-9);
  p.setZoom(0.001);
  EXPECT_GT(p.zoom(), 0.0);
  p.btnPreviewAllClick();
  EXPECT_EQ(p.zoom(), 1.0);
}

TEST(Preview, NavigationStaysWithinThePagesAndTheCounterFollows) {
  TFPreview p;
  p.setHtml(pages(5));
  ASSERT_EQ(p.pageCount(), 5);
  const struct {
    void (TFPreview::*action)();
    int page;
  } steps[] = {
      {&TFPreview::btnPreviewPreviousClick, 1}, {&TFPreview::btnPreviewNextClick, 2},
      {&TFPreview::btnPreviewNextClick, 3},     {&TFPreview::btnPreviewLastClick, 5},
      {&TFPreview::btnPreviewNextClick, 5},     {&TFPreview::btnPreviewFirstClick, 1},
  };
  for (const auto& s : steps) {
    (p.*s.action)();
    EXPECT_EQ(p.pageNumber(), s.page);
  }
  p.setPageNumber(3);
  EXPECT_EQ(p.counterText(), QStringLiteral("3 από 5"));
  p.loadTemplate(QStringLiteral("/nonexistent/Reports/Events.html"));
  EXPECT_EQ(p.pageCount(), 0);
  EXPECT_EQ(p.counterText(), QStringLiteral("0 από 0"));
}

// A glyph no installed font has is drawn as an empty box.
TEST(Preview, EveryToolbarButtonShowsTextTheFontsCanDraw) {
  TFPreview p;
  const QList<QToolButton*> buttons = p.findChildren<QToolButton*>();
  ASSERT_GE(buttons.size(), 10);
  for (const QToolButton* b : buttons) {
    SCOPED_TRACE(b->objectName().toStdString());
    EXPECT_FALSE(b->text().isEmpty());
    const QFontMetrics metrics(b->font());
    for (const char32_t c : b->text().toUcs4())
      EXPECT_TRUE(metrics.inFontUcs4(c)) << "U+" << std::hex << unsigned(c);
  }
}

// A screen reader's press of a button returns before its click runs: "PDF"
// and the printer open their modal dialogs only after the call is over;
// each button is named by its hint.
TEST(Preview, EveryButtonsPressReturnsBeforeItsClick) {
  TFPreview p;
  const QList<QToolButton*> buttons = p.findChildren<QToolButton*>();
  ASSERT_EQ(buttons.size(), 10);
  for (QToolButton* b : buttons) {
    SCOPED_TRACE(b->objectName().toStdString());
    QAccessibleInterface* onBus = QAccessible::queryAccessibleInterface(b);
    EXPECT_EQ(onBus->text(QAccessible::Name), b->toolTip());
    QSignalSpy clicked(b, &QToolButton::clicked);
    onBus->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicked.size(), 0);
    QCoreApplication::removePostedEvents(b, QEvent::MetaCall);  // no dialog is opened here
  }
}

TEST(Preview, SavesAsPdf) {
  TFPreview p;
  p.setHtml(pages(2));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("report.pdf"));
  ASSERT_TRUE(p.saveAsPdf(path));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.read(5).startsWith("%PDF-"));
}

namespace {

// The captions of a table's first row that a line break cuts inside a
// word, or whose longest word does not fit its column.
std::string brokenHeaders(QTextDocument& doc) {
  doc.documentLayout();  // lays the pages out
  QStringList broken;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    QTextTable* table = qobject_cast<QTextTable*>(QTextCursor(b).currentFrame());
    if (!table || table->cellAt(b.position()).row() != 0) continue;
    const QString text = b.text();
    QTextLayout* layout = b.layout();
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      const int end = line.textStart() + line.textLength();
      const bool cut = end > 0 && end < text.size() && !text.at(end - 1).isSpace() && !text.at(end).isSpace();
      if (cut || line.naturalTextWidth() > line.width() + 0.5) broken << text;
    }
  }
  broken.removeDuplicates();
  return broken.join(QStringLiteral(" | ")).toStdString();
}

}  // namespace

TEST(Preview, PrintedColumnHeadersBreakOnlyBetweenWords) {
  for (const char* name : {"Events", "Customer"}) {
    SCOPED_TRACE(name);
    TFPreview p;
    p.loadTemplate(QStringLiteral(ORVANE_BIN_DIR "/Reports/%1.html").arg(QLatin1String(name)));
    ASSERT_GT(p.pageCount(), 0);
    EXPECT_EQ(brokenHeaders(p.document()), "");
  }
}
