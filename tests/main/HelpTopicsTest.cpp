/*
 * Checks the help icons and the help viewer against the manual the build produced. The fixture
 * creates every program window, binds help to that file and deletes the main window on teardown
 * through a QPointer, so a test that deleted it already leaves a null pointer. The tests check
 * that every icon's topic exists in the file, that all clicks share one top-level viewer titled
 * "Stufarium Hilfe", that closing or deleting the main window removes the viewer, that a missing
 * file is reported, and how F1 picks its page.
 */
#include "app/gui/Windows.h"
#include "core/Forms.h"
#include "core/HelpTopics.h"
#include "main/Main.h"
#include "parts/WindowParts.h"
#include "platform/help/ChmBrowser.h"
#include "platform/help/ChmFile.h"
#include "platform/help/HelpCheck.h"
#include "platform/help/HelpSystem.h"
#include "platform/help/HelpViewer.h"
#include "tests/parts/WindowFixture.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace {

const QString kHelpFile = QStringLiteral(STUFARIUM_HELP_FILE);

// The program's windows as it creates them, its help bound to the manual the build made.
class HelpTopicsTest : public WindowFixture {
protected:
    HelpTopicsTest()
    {
        // CreateWindows returns the main window as a plain widget pointer, so it is cast back to
        // TfrmMain.
        main = dynamic_cast<TfrmMain *>(CreateWindows());
        main->SetHelpFile(kHelpFile);
    }
    // Deleting through data() is harmless after a test has deleted the main window, because the
    // QPointer then holds null.
    ~HelpTopicsTest() override { delete main.data(); }

    // Every help icon of every window that exists, with its window.
    std::vector<std::pair<FormId, QToolButton *>> helpIcons() const
    {
        std::vector<std::pair<FormId, QToolButton *>> icons;
        // Windows not created come back null from form() and are skipped. Help icons are buttons
        // named imgHelp or Image1.
        for (const FormInfo &info : formList())
            if (QWidget *window = form(info.id))
                for (QToolButton *b : window->findChildren<QToolButton *>())
                    if (b->objectName() == QLatin1String("imgHelp") || b->objectName() == QLatin1String("Image1"))
                        icons.emplace_back(info.id, b);
        return icons;
    }
    QToolButton *iconWithTopic(QWidget *window, HelpTopic topic) const
    {
        for (QToolButton *b : window->findChildren<QToolButton *>())
            if (parts::helpTopicOf(b) == topic.text())
                return b;
        return nullptr;
    }
    help::HelpViewer *viewer() const { return main->HelpSystem->viewer(); }
    QString shownTopic() const { return viewer() ? viewer()->currentTopic() : QString(); }

    QPointer<TfrmMain> main;
};

int visibleViewers()
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        n += dynamic_cast<help::HelpViewer *>(w) && w->isVisible();
    return n;
}

} // namespace

TEST_F(HelpTopicsTest, EveryHelpIconOfEveryWindowHasATopicTheBuiltFileHolds)
{
    const help::ChmFile manual(kHelpFile);
    const auto icons = helpIcons();
    // Main window: 17 groups and places; localities, minerals, report management, report categories.
    EXPECT_GE(icons.size(), 21u);
    for (const auto &[id, icon] : icons) {
        const QString topic = parts::helpTopicOf(icon);
        EXPECT_FALSE(topic.isEmpty()) << formList()[static_cast<std::size_t>(id)].className;
        // resolve() returning the topic unchanged shows that the file holds that page as named.
        EXPECT_EQ(manual.resolve(topic), topic) << formList()[static_cast<std::size_t>(id)].className << ' ' << topic.toStdString();
        EXPECT_TRUE(icon->isEnabled());
    }
    // The manual holds every topic of the program, and every link, picture and contents entry.
    const help::CheckResult check = help::checkHelpFile(manual, allHelpTopics());
    EXPECT_EQ(check.errors, QStringList());
    EXPECT_EQ(check.pages, 17);
}

TEST_F(HelpTopicsTest, TheLocalitiesWindowAndTheMainWindowsLocalityIconOpenOnePage)
{
    iconWithTopic(main, topics::Fundorte)->click();
    help::HelpViewer *first = viewer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(shownTopic(), topics::Fundorte.text());
    // Clearing the page first proves that the next click shows it again, not that it was left
    // over.
    first->showTopic(QString());
    auto *localities = form(FormId::Fundorte);
    localities->findChild<QToolButton *>(QStringLiteral("Image1"))->click();
    EXPECT_EQ(viewer(), first);
    EXPECT_EQ(shownTopic(), topics::Fundorte.text());
}

TEST_F(HelpTopicsTest, IconsClickedInTurnShowEachPageInTheOneViewer)
{
    QPointer<help::HelpViewer> first;
    for (const auto &[id, icon] : helpIcons()) {
        icon->click();
        // The first click's viewer is remembered, and every later click must reuse it.
        if (!first)
            first = viewer();
        EXPECT_EQ(viewer(), first.data());
        EXPECT_EQ(shownTopic(), parts::helpTopicOf(icon)) << formList()[static_cast<std::size_t>(id)].className;
        EXPECT_EQ(visibleViewers(), 1);
    }
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(viewer()->windowTitle(), QStringLiteral("Stufarium Hilfe"));
    EXPECT_EQ(viewer()->parentWidget(), nullptr);
}

TEST_F(HelpTopicsTest, TheTermsButtonOpensTheTermsOfUse)
{
    main->findChild<QPushButton *>(QStringLiteral("btnAGB"))->click();
    EXPECT_EQ(shownTopic(), QStringLiteral("html/AGB.html"));
    EXPECT_TRUE(viewer()->browser->toPlainText().contains(QStringLiteral("Nutzungsbedingungen")));
}

TEST_F(HelpTopicsTest, ClosingOrDestroyingTheMainWindowClosesTheViewer)
{
    iconWithTopic(main, topics::Berichte)->click();
    QPointer<help::HelpViewer> shown = viewer();
    ASSERT_FALSE(shown.isNull());
    main->close();
    // Closing the main window destroys the viewer, which nulls the QPointer.
    EXPECT_TRUE(shown.isNull());
    EXPECT_EQ(visibleViewers(), 0);

    iconWithTopic(main, topics::Berichte)->click();
    shown = viewer();
    ASSERT_FALSE(shown.isNull());
    delete main.data();
    EXPECT_TRUE(shown.isNull());
    // Without the main window a help icon opens nothing.
    EXPECT_EQ(visibleViewers(), 0);
}

TEST_F(HelpTopicsTest, AMissingHelpFileIsSaidOnceAndTheProgramGoesOn)
{
    const QString missing = folder.file(QStringLiteral("stufarium_hilfe.chm"));
    main->SetHelpFile(missing);
    iconWithTopic(main, topics::SucheGlossar)->click();
    // The message names the missing path, and no viewer is created.
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Die Hilfedatei „%1“ wurde nicht gefunden.").arg(missing)});
    EXPECT_EQ(viewer(), nullptr);
    // The help file comes later: the next click finds it.
    main->SetHelpFile(kHelpFile);
    iconWithTopic(main, topics::SucheGlossar)->click();
    EXPECT_EQ(shownTopic(), topics::SucheGlossar.text());
}

TEST_F(HelpTopicsTest, F1ShowsThePageOfTheActiveWindowAndTheStartPageForTheMainWindow)
{
    QWidget *localities = form(FormId::Fundorte);
    localities->show();
    localities->activateWindow();
    QApplication::processEvents();
    // Some platforms do not activate a window on request, and then the test cannot tell which
    // window F1 applies to.
    if (QApplication::activeWindow() != localities)
        GTEST_SKIP() << "Das Fenster wird auf dieser Plattform nicht aktiv.";
    main->HelpForActiveWindow();
    EXPECT_EQ(shownTopic(), topics::Fundorte.text());
    main->show();
    main->activateWindow();
    QApplication::processEvents();
    main->HelpForActiveWindow();
    // For the main window F1 opens the start page, not a topic of one of its groups.
    EXPECT_EQ(shownTopic(), QStringLiteral("html/start.html"));
}
