#include "platform/help/ChmBrowser.h"
#include "platform/help/ChmFile.h"
#include "platform/help/HelpError.h"
#include "platform/help/HelpSystem.h"
#include "platform/help/HelpViewer.h"
#include "platform/help/PagePrinter.h"
#include "platform/ui/DesktopOpener.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextDocument>
#include <QTreeWidget>
#include <gtest/gtest.h>

using help::HelpSystem;

namespace {

const QString kFixture = QStringLiteral(HELP_FIXTURE);

class HelpViewerTest : public ::testing::Test {
protected:
    HelpSystem system{kFixture, QStringLiteral("Stufarium Hilfe")};
    help::HelpViewer &viewer()
    {
        EXPECT_NE(system.viewer(), nullptr);
        return *system.viewer();
    }
    QString shownText() { return viewer().browser->toPlainText(); }
};

int viewerWindows()
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        n += dynamic_cast<help::HelpViewer *>(w) && w->isVisible();
    return n;
}

} // namespace

TEST_F(HelpViewerTest, ATopicOpensATopLevelWindowWithContentsAndThePage)
{
    system.showTopic(QStringLiteral("HTML/kapitel/UNTERSEITE.html"));
    EXPECT_EQ(viewer().windowTitle(), QStringLiteral("Stufarium Hilfe"));
    EXPECT_EQ(viewer().parentWidget(), nullptr);
    EXPECT_TRUE(viewer().isVisible());
    EXPECT_EQ(viewer().currentTopic(), QStringLiteral("html/Kapitel/Unterseite.html"));
    EXPECT_TRUE(shownText().contains(QStringLiteral("klarer Quarzkristall")));
    // The contents tree as in the file, with the page shown marked.
    ASSERT_EQ(viewer().treeContents->topLevelItemCount(), 2);
    EXPECT_EQ(viewer().treeContents->topLevelItem(0)->child(0)->text(0), QStringLiteral("Kapitel & Mehr"));
    ASSERT_NE(viewer().treeContents->currentItem(), nullptr);
    EXPECT_EQ(viewer().treeContents->currentItem()->text(0), QStringLiteral("Unterseite"));
}

TEST_F(HelpViewerTest, TopicsInTurnReuseOneWindowWithBackForwardAndStart)
{
    system.showTopic(QStringLiteral("html/Kapitel/Unterseite.html"));
    help::HelpViewer *first = system.viewer();
    system.showTopic(QString());
    EXPECT_EQ(system.viewer(), first);
    EXPECT_EQ(viewerWindows(), 1);
    EXPECT_EQ(viewer().currentTopic(), QStringLiteral("html/start.html"));
    EXPECT_TRUE(viewer().btnBack->isEnabled());
    viewer().btnBack->click();
    EXPECT_EQ(viewer().currentTopic(), QStringLiteral("html/Kapitel/Unterseite.html"));
    viewer().btnForward->click();
    EXPECT_EQ(viewer().currentTopic(), QStringLiteral("html/start.html"));
    viewer().showTopic(QStringLiteral("html/Kapitel/Unterseite.html"));
    viewer().btnHome->click();
    EXPECT_EQ(viewer().currentTopic(), QStringLiteral("html/start.html"));
    // A click into the contents opens its page; a heading without one leaves the page as it is.
    QTreeWidgetItem *chapter = viewer().treeContents->topLevelItem(0)->child(0);
    emit viewer().treeContents->itemClicked(chapter, 0);
    EXPECT_EQ(viewer().currentTopic(), QStringLiteral("html/start.html"));
    emit viewer().treeContents->itemClicked(chapter->child(0), 0);
    EXPECT_EQ(viewer().currentTopic(), QStringLiteral("html/Kapitel/Unterseite.html"));
}

TEST_F(HelpViewerTest, LinksPicturesAndStyleSheetsComeOutOfTheHelpFile)
{
    system.showTopic(QStringLiteral("html/start.html"));
    help::ChmBrowser &browser = *viewer().browser;
    // The page's picture, named relative to the page, as the page asks for it.
    const QUrl pictureUrl = browser.source().resolved(QUrl(QStringLiteral("../bilder/punkt.png")));
    EXPECT_EQ(QImage::fromData(browser.loadResource(QTextDocument::ImageResource, pictureUrl).toByteArray()).size(), QSize(4, 3));
    EXPECT_FALSE(browser.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("chm:/bilder/fehlt.png"))).isValid());
    // The heading takes its colour from the style sheet in the file.
    EXPECT_TRUE(browser.toHtml().contains(QStringLiteral("#aa0000")));
    // A relative link from a sub-folder leads back; a web link goes to the desktop, the page stays.
    ui::RecordedOpens opens;
    emit browser.anchorClicked(QUrl(QStringLiteral("chm:/html/Kapitel/Unterseite.html")));
    EXPECT_EQ(viewer().currentTopic(), QStringLiteral("html/Kapitel/Unterseite.html"));
    emit browser.anchorClicked(browser.source().resolved(QUrl(QStringLiteral("../start.html#oben"))));
    EXPECT_EQ(viewer().currentTopic(), QStringLiteral("html/start.html"));
    emit browser.anchorClicked(QUrl(QStringLiteral("https://example.org/")));
    ASSERT_EQ(opens.opened.size(), 1u);
    EXPECT_EQ(opens.opened[0], QUrl(QStringLiteral("https://example.org/")));
    EXPECT_EQ(viewer().currentTopic(), QStringLiteral("html/start.html"));
}

TEST_F(HelpViewerTest, AMissingPageSaysSoInGerman)
{
    system.showTopic(QStringLiteral("html/weg.html"));
    EXPECT_TRUE(shownText().contains(QStringLiteral("Seite nicht gefunden")));
    EXPECT_TRUE(shownText().contains(
        QStringLiteral("Die Seite „html/weg.html“ ist in der Hilfedatei „%1“ nicht enthalten.").arg(kFixture)));
    emit viewer().browser->anchorClicked(QUrl(QStringLiteral("chm:/html/fehlt.html")));
    EXPECT_TRUE(shownText().contains(QStringLiteral("„html/fehlt.html“")));
}

TEST_F(HelpViewerTest, PrintGoesThroughTheReplaceablePrinter)
{
    QStringList printed;
    const help::PagePrinter previous =
        help::replacePagePrinter([&](const QTextDocument &page, QWidget *) { printed.append(page.toPlainText()); });
    system.showTopic(QStringLiteral("html/Kapitel/Unterseite.html"));
    viewer().btnPrint->click();
    help::replacePagePrinter(previous);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].contains(QStringLiteral("klarer Quarzkristall")));
}

TEST_F(HelpViewerTest, FullTextSearchFindsPagesHoldingEveryWord)
{
    system.showTopic(QString());
    const auto search = [&](const QString &words) {
        viewer().txtSearch->setText(words);
        viewer().btnSearch->click();
        QStringList titles;
        for (int i = 0; i < viewer().lstResults->count(); ++i)
            titles.append(viewer().lstResults->item(i)->text());
        return titles;
    };
    EXPECT_EQ(search(QStringLiteral("bergkristall QUARZKRISTALL")), QStringList{QStringLiteral("Unterseite über Bergkristall")});
    EXPECT_EQ(viewer().lblSearch->text(), QStringLiteral("1 Seite gefunden."));
    EXPECT_EQ(search(QStringLiteral("Grüezi Bergkristall")), QStringList());
    EXPECT_EQ(viewer().lblSearch->text(), QStringLiteral("Keine Seite enthält alle diese Wörter."));
    EXPECT_EQ(search(QStringLiteral("seite")).size(), 2);
    emit viewer().lstResults->itemClicked(viewer().lstResults->item(1));
    EXPECT_EQ(viewer().currentTopic(), QStringLiteral("html/Kapitel/Unterseite.html"));
}

TEST_F(HelpViewerTest, FindOnThePageSelectsTheWordAndSaysWhenItIsNotThere)
{
    system.showTopic(QStringLiteral("html/Kapitel/Unterseite.html"));
    viewer().txtFind->setText(QStringLiteral("quarz"));
    viewer().findOnPage();
    EXPECT_EQ(viewer().browser->textCursor().selectedText(), QStringLiteral("Quarz"));
    // Found again from the top after the last one.
    viewer().findOnPage();
    EXPECT_EQ(viewer().browser->textCursor().selectedText(), QStringLiteral("Quarz"));
    EXPECT_TRUE(viewer().lblFind->text().isEmpty());
    viewer().txtFind->setText(QStringLiteral("Feldspat"));
    viewer().findOnPage();
    EXPECT_EQ(viewer().lblFind->text(), QStringLiteral("nicht gefunden"));
}

TEST(HelpViewer, AMissingOrDamagedFileOpensNoWindowAndCanBeTriedAgain)
{
    testsupport::TempFolder folder;
    const QString path = folder.file(QStringLiteral("stufarium_hilfe.chm"));
    HelpSystem system(path, QStringLiteral("Stufarium Hilfe"));
    EXPECT_THROW(system.showTopic(QString()), help::HelpError);
    EXPECT_EQ(system.viewer(), nullptr);
    folder.write(QStringLiteral("stufarium_hilfe.chm"), testsupport::readFile(kFixture).left(300));
    EXPECT_THROW(system.showTopic(QString()), help::HelpError);
    folder.write(QStringLiteral("stufarium_hilfe.chm"), testsupport::readFile(kFixture));
    system.showTopic(QString());
    ASSERT_NE(system.viewer(), nullptr);
    EXPECT_EQ(system.viewer()->currentTopic(), QStringLiteral("html/start.html"));
}

TEST(HelpViewer, ClosingTheViewersClosesTheWindow)
{
    HelpSystem system(kFixture, QStringLiteral("Stufarium Hilfe"));
    system.showTopic(QString());
    const QPointer<help::HelpViewer> viewer = system.viewer();
    system.closeViewers();
    EXPECT_TRUE(viewer.isNull());
    EXPECT_EQ(viewerWindows(), 0);
}
