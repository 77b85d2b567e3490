/*
 * Tests the preview dialog's tools beyond viewing: saving the prepared pages to a file and opening
 * such a file in place of the shown pages, saving one page as a 150 dpi picture, full screen, and
 * preparing the pages again through the settings' editLayout handler. File choices go through the
 * dialog's ask callbacks, where an empty name stands for a cancelled dialog. The fixture's
 * editLayout handler records its parent widget and returns whatever `edited` holds, so each test
 * decides whether the designer yields new pages.
 */
#include "platform/report/PagePainter.h"
#include "platform/report/PreparedFile.h"
#include "platform/report/Preview.h"
#include "platform/report/PreviewOutline.h"
#include "platform/report/PreviewPageView.h"
#include "platform/report/ReportError.h"
#include "tests/platform/report/PreparedPages.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace report;

namespace {

// Pages of one line "<prefix> n" each.
PreparedReport pagesOf(int count, const QString &prefix = QStringLiteral("Seite")) { return pagesOfLines(count, 0, prefix); }

// Finds an action by object name and reports a missing name as a failure that carries the name.
QAction *action(QWidget *window, const char *name)
{
    auto *a = window->findChild<QAction *>(QString::fromLatin1(name));
    EXPECT_NE(a, nullptr) << name;
    return a;
}

class PreviewToolsTest : public ::testing::Test {
protected:
    PreviewToolsTest()
    {
        // Returns a copy of edited; nullopt means the designer closed without pages to show.
        settings.editLayout = [this](QWidget *parent) -> std::optional<PreparedReport> {
            editParents.push_back(parent);
            return edited;
        };
    }

    testsupport::TempFolder folder;
    PreviewSettings settings;
    // Empty by default, so a first edit changes nothing.
    std::optional<PreparedReport> edited;
    std::vector<QWidget *> editParents;
};

} // namespace

TEST_F(PreviewToolsTest, SavedPagesOpenInPlaceOfTheShownOnes)
{
    const QString file = folder.file("liste.stfv");
    {
        // A separate 30-page dialog writes the file and is destroyed before the dialog that opens
        // it.
        PreviewDialog saving(pagesOf(30), {});
        saving.askSaveFileName = [&](QWidget *) { return file; };
        EXPECT_TRUE(saving.saveToFile());
    }
    PreviewDialog preview(pagesOf(3, QStringLiteral("Alt")), settings);
    preview.resize(1000, 700);
    preview.show();
    // With a handler in the settings, editing starts enabled.
    EXPECT_TRUE(action(&preview, "actEdit")->isEnabled());
    preview.findEdit->setText(QStringLiteral("Alt"));
    preview.findNext();
    // One hit per "Alt" page, so it can be checked that opening drops these hits.
    EXPECT_EQ(preview.hitCount(), 3);

    preview.askOpenFileName = [&](QWidget *) { return file; };
    action(&preview, "actOpen")->trigger();
    // Opening replaces the report; the count label, outline rows and current page all follow the
    // 30 new pages.
    EXPECT_EQ(preview.report().pageCount(), 30);
    EXPECT_EQ(preview.pageCountLabel->text().trimmed(), "von 30");
    EXPECT_EQ(preview.outline->model()->rowCount(), 30);
    EXPECT_EQ(preview.pageView->currentPage(), 0);
    // Navigation and find work on the opened pages; the old hits are gone.
    action(&preview, "actLast")->trigger();
    EXPECT_EQ(preview.pageNumber->value(), 30);
    // The status of the earlier search is cleared by opening.
    EXPECT_TRUE(preview.findStatus->text().isEmpty());
    preview.findEdit->setText(QStringLiteral("quarz"));
    preview.findNext();
    // The opened 30 pages hold six "Quarz" lines, on every fifth page.
    EXPECT_EQ(preview.hitCount(), 6);
    // Opened pages have no layout to edit.
    EXPECT_FALSE(action(&preview, "actEdit")->isEnabled());
    // editLayout refuses opened pages without calling the handler, so editParents stays empty.
    EXPECT_FALSE(preview.editLayout());
    EXPECT_TRUE(editParents.empty());
}

TEST_F(PreviewToolsTest, ADamagedFileLeavesTheShownPages)
{
    // Only the first 60 bytes of a four-page file, so reading fails partway through.
    folder.write("kaputt.stfv", preparedReportBytes(pagesOf(4)).left(60));
    PreviewDialog preview(pagesOf(3), settings);
    preview.pageView->goToPage(2);
    preview.askOpenFileName = [&](QWidget *) { return folder.file("kaputt.stfv"); };
    try {
        // openFile throws rather than returning false, and the message has to name the file.
        preview.openFile();
        ADD_FAILURE() << "opened a damaged file";
    } catch (const ReportError &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("kaputt.stfv")) << e.what();
    }
    // The three shown pages and the position, index 2 shown as page 3, remain, and editing stays
    // enabled.
    EXPECT_EQ(preview.report().pageCount(), 3);
    EXPECT_EQ(preview.pageNumber->value(), 3);
    EXPECT_TRUE(action(&preview, "actEdit")->isEnabled());
}

TEST_F(PreviewToolsTest, CancelledFileDialogsDoNothing)
{
    PreviewDialog preview(pagesOf(2), {});
    // The chained assignment gives all three callbacks the same empty-name answer.
    preview.askSaveFileName = preview.askOpenFileName = preview.askImageFileName = [](QWidget *) { return QString(); };
    EXPECT_FALSE(preview.saveToFile());
    EXPECT_FALSE(preview.openFile());
    EXPECT_FALSE(preview.savePageAsImage());
    // Nothing is written to the folder and the report is untouched.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_EQ(preview.report().pageCount(), 2);
}

TEST_F(PreviewToolsTest, ToolsMenuSavesTheCurrentPageAsA150DpiPicture)
{
    const PreparedReport pages = pagesOf(5);
    PreviewDialog preview(pages, {});
    auto *tools = preview.findChild<QToolButton *>(QStringLiteral("cmdTools"));
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->text(), "Werkzeuge");
    ASSERT_NE(tools->menu(), nullptr);
    QStringList entries;
    for (QAction *a : tools->menu()->actions())
        entries << a->text();
    // The Tools menu holds exactly these two entries, in this order.
    EXPECT_EQ(entries, QStringList({"Vollbild", "Seite als Bild speichern…"}));

    const QString file = folder.file("seite.png");
    preview.askImageFileName = [&](QWidget *) { return file; };
    preview.pageView->goToPage(3);
    action(&preview, "actSavePageImage")->trigger();
    const QImage saved(file);
    // An A4 page at 150 dpi, and the fourth one.
    EXPECT_EQ(saved.size(), QSize(1241, 1754));
    // 150 / 0.0254 ≈ 5905.5, so the file records 5906 dots per metre.
    EXPECT_EQ(saved.dotsPerMeterX(), qRound(150 / 0.0254));
    // Both sides in RGB32 so that a different pixel format does not count; equal to page index 3
    // and unlike page 0, so the current page was saved.
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), renderPage(pages.pages[3], 150).convertToFormat(QImage::Format_RGB32));
    EXPECT_NE(saved.convertToFormat(QImage::Format_RGB32), renderPage(pages.pages[0], 150).convertToFormat(QImage::Format_RGB32));

    preview.askImageFileName = [&](QWidget *) { return folder.file("fehlt/seite.png"); };
    // A file in a missing folder cannot be written and raises ReportError.
    EXPECT_THROW(preview.savePageAsImage(), ReportError);
}

TEST_F(PreviewToolsTest, FullScreenTogglesAndEscapeLeavesItBeforeClosing)
{
    PreviewDialog preview(pagesOf(2), {});
    preview.show();
    action(&preview, "actFullScreen")->trigger();
    EXPECT_TRUE(preview.isFullScreen());
    EXPECT_TRUE(action(&preview, "actFullScreen")->isChecked());
    // The first Escape only leaves full screen and unchecks the action; the dialog stays open.
    QTest::keyClick(preview.pageView, Qt::Key_Escape);
    EXPECT_FALSE(preview.isFullScreen());
    EXPECT_FALSE(action(&preview, "actFullScreen")->isChecked());
    EXPECT_TRUE(preview.isVisible());
    // The second Escape closes the dialog as rejected.
    QTest::keyClick(preview.pageView, Qt::Key_Escape);
    EXPECT_FALSE(preview.isVisible());
    EXPECT_EQ(preview.result(), QDialog::Rejected);
}

TEST_F(PreviewToolsTest, EditShowsThePreparedPagesAgainAtTheSamePage)
{
    {
        PreviewDialog withoutHandler(pagesOf(2), {});
        EXPECT_FALSE(action(&withoutHandler, "actEdit")->isEnabled());
        // Without an editLayout handler the action is disabled and editLayout returns false.
        EXPECT_FALSE(withoutHandler.editLayout());
    }
    PreviewDialog preview(pagesOf(20), settings);
    preview.resize(1000, 700);
    preview.show();
    preview.pageView->goToPage(11);

    // The designer closed without pages to show: nothing changes.
    action(&preview, "actEdit")->trigger();
    // The handler is called once, with the dialog as parent; nullopt keeps the 20 pages.
    ASSERT_EQ(editParents.size(), 1u);
    EXPECT_EQ(editParents[0], &preview);
    EXPECT_EQ(preview.report().pageCount(), 20);

    edited = pagesOf(40, QStringLiteral("Neu"));
    action(&preview, "actEdit")->trigger();
    EXPECT_EQ(preview.report().texts(0).front(), "Neu 1");
    EXPECT_EQ(preview.pageCountLabel->text().trimmed(), "von 40");
    // With 40 new pages the dialog stays on page 12, index 11.
    EXPECT_EQ(preview.pageNumber->value(), 12);
    EXPECT_EQ(preview.outline->model()->rowCount(), 40);
    // Fewer pages than the page shown: the last one.
    edited = pagesOf(5, QStringLiteral("Kurz"));
    // Only five pages: the page is clamped to the last one, the page box maximum follows, and
    // editing stays enabled for re-prepared pages.
    EXPECT_TRUE(preview.editLayout());
    EXPECT_EQ(preview.pageNumber->value(), 5);
    EXPECT_EQ(preview.pageNumber->maximum(), 5);
    EXPECT_TRUE(action(&preview, "actEdit")->isEnabled());
}
