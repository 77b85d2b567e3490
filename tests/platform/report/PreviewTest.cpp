/*
 * Exercises the report preview from its parts up to the whole dialog: the page image cache and its
 * byte budget, the scrolling page view with zoom and fitting, the thumbnail outline, page-range
 * printing, and the PreviewDialog that joins them with navigation, find, PDF export and the
 * outline side panel. Pages come from pagesOfLines, so every text, and "Quarz" on every fifth
 * page, is known in advance. Modal and file dialogs are answered through whenModalOpens or by
 * replacing the dialog's ask callbacks, so no user is needed. Page indices in the view count from
 * zero, while the page box, labels and print ranges count from one.
 */
#include "platform/report/Preview.h"
#include "platform/report/PreviewOutline.h"
#include "platform/report/PreviewOutlineTree.h"
#include "platform/report/PreviewPageView.h"
#include "platform/report/PreviewPrint.h"
#include "platform/report/ReportError.h"
#include "tests/platform/report/LayoutBuilder.h"
#include "tests/platform/report/PdfOpenerSpy.h"
#include "tests/platform/report/PreparedPages.h"
#include "tests/support/TestSupport.h"

#define POINTERHOLDER_TRANSITION 4
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

using namespace reporttest;

namespace {

// Counts the pages of a written PDF with qpdf, so the tests check the output file itself rather
// than what the printer was told; qpdf throws if the file cannot be read, which fails the test.
int pdfPageCount(const QString &file)
{
    QPDF pdf;
    pdf.processFile(file.toStdString().c_str());
    return int(QPDFPageDocumentHelper(pdf).getAllPages().size());
}

// Finds an action by object name among the window's children and reports a missing name as a test
// failure that carries the name.
QAction *action(QWidget *window, const char *name)
{
    auto *a = window->findChild<QAction *>(QString::fromLatin1(name));
    EXPECT_NE(a, nullptr) << name;
    return a;
}

// Runs `answer` on the modal dialog as soon as it is open.
void whenModalOpens(std::function<void(QWidget *)> answer)
{
    // A zero-delay single shot fires only once an event loop runs, which for a modal dialog is its
    // own exec loop, so by then the dialog is the active modal widget.
    QTimer::singleShot(0, [answer = std::move(answer)] {
        QWidget *modal = QApplication::activeModalWidget();
        // ASSERT only leaves this lambda, so when no modal is open the answer is skipped and the
        // test's own flag stays false.
        ASSERT_NE(modal, nullptr);
        answer(modal);
    });
}

} // namespace

TEST(PreviewPageCache, RendersEachPageOnceAndDropsTheOldestBeyondItsBudget)
{
    const PreparedReport report = pagesOfLines(10);
    // An A4 page at 20 dpi is 166 x 234 pixels of 4 bytes: room for three pages.
    PreviewPageCache cache(3 * 166 * 234 * 4 + 100);
    // The budget is 3 × 155,376 + 100 = 466,228 bytes, so a fourth image at 20 dpi no longer fits
    // and one must be dropped.
    cache.setReport(&report);
    // Requests for 0, 1, 0, 2, 0 render only pages 0, 1 and 2; the repeats are cache hits, which
    // gives three renders.
    for (int page : {0, 1, 0, 2, 0})
        EXPECT_FALSE(cache.image(page, 20).isNull());
    EXPECT_EQ(cache.renders(), 3);
    cache.image(3, 20); // page 1 was used longest ago
    EXPECT_EQ(cache.cachedPages(), 3);
    // After page 3 came in, the cache holds 0, 2 and 3, so 0 and 2 are hits and the count stays at
    // four.
    cache.image(0, 20);
    cache.image(2, 20);
    EXPECT_EQ(cache.renders(), 4);
    // Page 1 was dropped and is rendered again as the fifth; page 3, now the one used longest ago,
    // makes room for it.
    cache.image(1, 20);
    EXPECT_EQ(cache.renders(), 5);
    // Another zoom draws afresh; a page outside the report gives no picture.
    cache.image(1, 40);
    // Images are kept per zoom as well as per page, so 40 dpi misses, and afterwards the test
    // expects only one cached page.
    EXPECT_EQ(cache.renders(), 6);
    EXPECT_EQ(cache.cachedPages(), 1);
    // Index 10 is one past the last of ten pages.
    EXPECT_TRUE(cache.image(10, 40).isNull());
}

TEST(PreviewPageView, DrawsOnlyThePagesInSightOfALongReport)
{
    const PreparedReport report = pagesOfLines(400);
    PreviewPageView view;
    view.resize(900, 700);
    view.setReport(&report);
    view.show();
    // goToPage takes a zero-based index; a 700-pixel-high view shows page 250 at the top and at
    // most part of the next one.
    view.goToPage(250);
    EXPECT_EQ(view.currentPage(), 250);
    const std::vector<int> visible = view.visiblePages();
    ASSERT_FALSE(visible.empty());
    EXPECT_EQ(visible.front(), 250);
    EXPECT_LE(visible.size(), 2u);
    // grab forces a paint, and the render count must then equal the visible pages, so nothing off
    // screen was drawn.
    view.grab();
    EXPECT_EQ(view.cache().renders(), int(visible.size()));
    // Paging on draws only the new pages; going back takes the cached ones.
    view.goToPage(251);
    view.grab();
    view.goToPage(250);
    view.grab();
    // Exactly one extra render: moving one page on brings one new page into sight, and going back
    // finds both earlier images in the cache.
    EXPECT_EQ(view.cache().renders(), int(visible.size()) + 1);
    // An index beyond the report is clamped to the last page, 399 of 400.
    view.goToPage(9999);
    EXPECT_EQ(view.currentPage(), 399);
}

TEST(PreviewPageView, ZoomKeepsThePageAndFittingShowsAWholePage)
{
    const PreparedReport report = pagesOfLines(20);
    PreviewPageView view;
    view.resize(800, 600);
    view.setReport(&report);
    view.show();
    EXPECT_DOUBLE_EQ(view.zoom(), 1.0);
    view.goToPage(7);
    // The expected values imply steps of a quarter: 1.0 goes to 1.25, then back twice to 0.75,
    // while the current page stays 7 each time.
    view.zoomIn();
    EXPECT_DOUBLE_EQ(view.zoom(), 1.25);
    EXPECT_EQ(view.currentPage(), 7);
    view.zoomOut();
    view.zoomOut();
    EXPECT_DOUBLE_EQ(view.zoom(), 0.75);
    EXPECT_EQ(view.currentPage(), 7);
    // fitPage must scale so the whole page height fits into the viewport without moving to another
    // page.
    view.fitPage();
    const QRect page = view.pageRect(7);
    EXPECT_LE(page.height(), view.viewport()->height());
    EXPECT_EQ(view.currentPage(), 7);
    view.fitWidth();
    // After fitWidth the page width must lie within 25 pixels of the viewport width less 24.
    EXPECT_NEAR(view.pageRect(0).width(), view.viewport()->width() - 24, 25);
    // A zoom above the limit is clamped to MaxZoom instead of being taken as given.
    view.setZoom(100);
    EXPECT_DOUBLE_EQ(view.zoom(), PreviewPageView::MaxZoom);
}

TEST(PreviewOutline, ListsEveryPageAndDrawsOnlyTheRowsAsked)
{
    const PreparedReport report = pagesOfLines(300);
    PreviewOutline outline;
    outline.resize(180, 600);
    outline.setReport(&report);
    outline.show();
    outline.grab();
    // One row per page; row 41 shows "Seite 42" because rows count from zero and the page texts
    // from one.
    EXPECT_EQ(outline.model()->rowCount(), 300);
    EXPECT_EQ(outline.model()->index(41, 0).data().toString(), "Seite 42");
    // Only the rows in sight get thumbnails: more than none, but fewer than twenty of the 300
    // after one paint.
    EXPECT_GT(outline.thumbnails()->renders(), 0);
    EXPECT_LT(outline.thumbnails()->renders(), 20);
}

TEST(PreviewPrint, PrintsTheChosenRangeOnePageEach)
{
    const PreparedReport report = pagesOfLines(6);
    testsupport::TempFolder folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.file("druck.pdf"));
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 4);
    // printedPages takes the printer's range, the page count and the current page; the range 2..4
    // yields {2, 3, 4}, one-based like the printer's range.
    const std::vector<int> pages = printedPages(printer, report.pageCount(), 5);
    EXPECT_EQ(pages, (std::vector<int>{2, 3, 4}));
    // printPages must put one PDF page per listed page, which pdfPageCount checks in the file.
    printPages(printer, report, pages);
    EXPECT_EQ(pdfPageCount(folder.file("druck.pdf")), 3);

    // CurrentPage ignores the from-to range and yields only the current page passed in, 5;
    // AllPages then yields all six.
    printer.setPrintRange(QPrinter::CurrentPage);
    EXPECT_EQ(printedPages(printer, report.pageCount(), 5), (std::vector<int>{5}));
    printer.setPrintRange(QPrinter::AllPages);
    EXPECT_EQ(printedPages(printer, report.pageCount(), 5).size(), 6u);
}

// Each test gets a fresh 30-page report and its own temporary folder.
class PreviewDialogTest : public ::testing::Test {
protected:
    PreparedReport report = pagesOfLines(30);
    testsupport::TempFolder folder;
};

TEST_F(PreviewDialogTest, OpensModalMaximisedAtFullSize)
{
    bool checked = false;
    // Registered before run because run blocks in the modal loop until the dialog closes; reject
    // closes it so run returns.
    whenModalOpens([&](QWidget *modal) {
        auto *preview = dynamic_cast<PreviewDialog *>(modal);
        ASSERT_NE(preview, nullptr);
        EXPECT_TRUE(preview->windowState() & Qt::WindowMaximized);
        EXPECT_DOUBLE_EQ(preview->pageView->zoom(), 1.0);
        EXPECT_EQ(preview->pageCountLabel->text().trimmed(), "von 30");
        EXPECT_EQ(preview->windowTitle(), "Mineralliste");
        checked = true;
        preview->reject();
    });
    PreviewSettings settings;
    settings.title = QStringLiteral("Mineralliste");
    PreviewDialog::run(report, settings);
    // checked proves that the answer ran at all; without a modal dialog it stays false.
    EXPECT_TRUE(checked);
}

TEST_F(PreviewDialogTest, NavigatesWithButtonsPageBoxAndOutline)
{
    PreviewDialog preview(report, {});
    preview.resize(1000, 700);
    preview.show();
    // After actLast the one-based page box shows 30.
    action(&preview, "actLast")->trigger();
    EXPECT_EQ(preview.pageNumber->value(), 30);
    action(&preview, "actPrevious")->trigger();
    // Previous from the last page gives index 28, which is page 29.
    EXPECT_EQ(preview.pageView->currentPage(), 28);
    action(&preview, "actFirst")->trigger();
    action(&preview, "actNext")->trigger();
    EXPECT_EQ(preview.pageNumber->value(), 2);
    // Setting the page box to 17 moves the view to index 16 and selects outline row 16, so all
    // three stay in step.
    preview.pageNumber->setValue(17);
    EXPECT_EQ(preview.pageView->currentPage(), 16);
    EXPECT_EQ(preview.outline->currentIndex().row(), 16);
    // Selecting an outline row drives the page box the other way: row 4 shows page 5.
    preview.outline->setCurrentIndex(preview.outline->model()->index(4, 0));
    EXPECT_EQ(preview.pageNumber->value(), 5);
}

TEST_F(PreviewDialogTest, FindMarksHitsAndWrapsRound)
{
    PreviewDialog preview(report, {});
    preview.resize(1000, 700);
    preview.show();
    // With 30 pages "Quarz" is on pages 5, 10, 15, 20, 25 and 30, six hits; from page 12 the next
    // is page 15, the third.
    preview.pageView->goToPage(11); // page 12: the next "Quarz" is on page 15
    // The search text is lower case, so a hit on "Quarz" means find ignores case.
    preview.findEdit->setText(QStringLiteral("quarz"));
    preview.findNext();
    EXPECT_EQ(preview.hitCount(), 6);
    EXPECT_EQ(preview.pageNumber->value(), 15);
    EXPECT_EQ(preview.findStatus->text(), "Treffer 3 von 6");
    // Four more steps visit 20, 25 and 30, then wrap round to 5.
    for (int i = 0; i < 4; ++i)
        preview.findNext();
    EXPECT_EQ(preview.pageNumber->value(), 5); // after page 30 it starts again at page 5
    // findPrevious from page 5 wraps backwards to page 30.
    preview.findPrevious();
    EXPECT_EQ(preview.pageNumber->value(), 30);
    // A text that is nowhere resets the hit count to zero, and the status names it.
    preview.findEdit->setText(QStringLiteral("Topas"));
    preview.findNext();
    EXPECT_EQ(preview.hitCount(), 0);
    EXPECT_EQ(preview.findStatus->text(), "„Topas“ wurde nicht gefunden.");
}

TEST_F(PreviewDialogTest, ExportsTheChosenPagesAndWritesNothingWhenCancelled)
{
    PreviewSettings settings;
    settings.pdfInfo = {"Liste", "Halvorn GmbH", "Halvorn PDF export", "Halvorn GmbH"};
    PreviewDialog preview(report, settings);
    // Index 6 is page 7, which askPdfOptions receives as the current page, along with 30 pages and
    // a preset that has compression on.
    preview.pageView->goToPage(6);
    const QString file = folder.file("seite.pdf");
    preview.askPdfFileName = [&](QWidget *) { return file; };
    int asked = 0;
    preview.askPdfOptions = [&](const PdfOptions &preset, int pages, int current, QWidget *) -> std::optional<PdfOptions> {
        ++asked;
        EXPECT_TRUE(preset.compressed);
        EXPECT_EQ(pages, 30);
        EXPECT_EQ(current, 7);
        // Returning nullopt cancels: exportToPdf returns false and no file is created.
        return std::nullopt;
    };
    EXPECT_FALSE(preview.exportToPdf());
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(QFile::exists(file));

    // This answer keeps the preset but exports only the current page and asks for the file to be
    // opened afterwards.
    preview.askPdfOptions = [](const PdfOptions &preset, int, int, QWidget *) -> std::optional<PdfOptions> {
        PdfOptions chosen = preset;
        chosen.pages = PdfOptions::Pages::Current;
        chosen.openAfterExport = true;
        return chosen;
    };
    {
        // The spy lives only for this export, which must open the written file exactly once.
        PdfOpenerSpy spy;
        EXPECT_TRUE(preview.exportToPdf());
        EXPECT_EQ(spy.opened, std::vector<QUrl>{QUrl::fromLocalFile(file)});
    }
    // Only the current page is in the file.
    EXPECT_EQ(pdfPageCount(file), 1);

    // An empty file name counts as a cancel; the old file is removed first so the check shows that
    // nothing new was written.
    preview.askPdfFileName = [](QWidget *) { return QString(); };
    QFile::remove(file);
    EXPECT_FALSE(preview.exportToPdf());
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(PreviewDialogTest, SidePanelShowsTheOutlineAndGoesToThePlaceOfAnEntry)
{
    // Entries carry a title, a zero-based page, an offset in millimetres and children; Binn is on
    // index 4, 150 mm down, under "Kanton VS".
    report.outline = {{"Kanton VS", 3, 20, {{"Binn", 4, 150, {}}}}, {"Kanton GR", 20, 0, {}}};
    PreviewDialog preview(report, {});
    preview.resize(1000, 700);
    preview.show();
    // With outline entries the side panel is shown, with the outline tab first and current.
    ASSERT_TRUE(preview.sidePanel->isVisible());
    EXPECT_EQ(preview.sidePanel->tabText(0), "Gliederung");
    EXPECT_EQ(preview.sidePanel->tabText(1), "Miniaturen");
    EXPECT_EQ(preview.sidePanel->currentWidget(), preview.outlineTree);

    QTreeWidget *tree = preview.outlineTree;
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    QTreeWidgetItem *binn = tree->topLevelItem(0)->child(0);
    ASSERT_NE(binn, nullptr);
    EXPECT_EQ(binn->text(0), "Binn");
    tree->expandAll();
    // expandAll first, so the child row is visible and has a rectangle to click on.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(binn).center());
    // Index 4 of the entry shows as page 5 in the page box.
    EXPECT_EQ(preview.pageNumber->value(), 5);
    // 150 mm below the top of page 5 is at the top of the view.
    const QRect page = preview.pageView->pageRect(4);
    // Millimetres become pixels through the page height over the 297 mm of A4; a page 1123 pixels
    // high puts 150 mm at qRound(567.2) = 567.
    const int place = page.top() + qRound(150 * page.height() / 297.0);
    const int top = preview.pageView->verticalScrollBar()->value();
    // The view must have scrolled so that place is at most 20 pixels below its top.
    EXPECT_GE(place, top);
    EXPECT_LE(place, top + 20);

    action(&preview, "actOutline")->trigger();
    EXPECT_FALSE(preview.sidePanel->isVisible());
}

TEST_F(PreviewDialogTest, WithoutOutlineTheSidePanelShowsThePagePictures)
{
    PreviewDialog preview(report, {});
    // Without outline entries the thumbnails are current and the outline tab is disabled.
    EXPECT_EQ(preview.sidePanel->currentWidget(), preview.outline);
    EXPECT_FALSE(preview.sidePanel->isTabEnabled(preview.sidePanel->indexOf(preview.outlineTree)));
}
