#include "parts/DataGrid.h"
#include "reports/Berichtkategorien.h"
#include "tests/parts/WindowFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class ReportCategories : public WindowFixture {
protected:
    void SetUp() override
    {
        data.ReopenLookups();
        window = std::make_unique<TfrmBerichtkategorien>();
        window->show();
    }
    void typeName(const QString &text)
    {
        window->txtCaption->selectAll();
        QTest::keyClicks(window->txtCaption, text);
    }
    std::unique_ptr<TfrmBerichtkategorien> window;
};

TEST_F(ReportCategories, FirstCategoryGetsKeyOneAndTheNextTwo)
{
    EXPECT_EQ(form(FormId::Berichtkategorien), window.get());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Berichtkategorien verwalten"));
    for (const QString &name : {QStringLiteral("Fundorte"), QStringLiteral("Adressen")}) {
        window->cmdNew->click();
        EXPECT_TRUE(window->cmdSave->isVisible());
        EXPECT_FALSE(window->cmdNew->isVisible());
        EXPECT_FALSE(window->cmdDelete->isVisible());
        typeName(name);
        window->cmdSave->click();
        EXPECT_FALSE(window->IsEditing());
    }
    EXPECT_EQ(scalar("select CAPTION from TBERICHTCAT where ID = 1").toString(), QStringLiteral("Fundorte"));
    EXPECT_EQ(scalar("select CAPTION from TBERICHTCAT where ID = 2").toString(), QStringLiteral("Adressen"));
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
}

TEST_F(ReportCategories, CancelledNewCategoryLeavesNoRow)
{
    window->cmdNew->click();
    typeName(QStringLiteral("Weg"));
    window->cmdCancel->click();
    EXPECT_FALSE(window->IsEditing());
    EXPECT_EQ(count("select count(*) from TBERICHTCAT"), 0);
    window->cmdNew->click();
    typeName(QStringLiteral("Da"));
    window->cmdSave->click();
    EXPECT_EQ(count("select ID from TBERICHTCAT"), 1);
}

TEST_F(ReportCategories, EmptyNameIsStoredAsNull)
{
    window->cmdNew->click();
    window->cmdSave->click();
    EXPECT_EQ(count("select count(*) from TBERICHTCAT where CAPTION is null"), 1);
}

TEST_F(ReportCategories, NameTakesAtMostHundredCharacters)
{
    window->cmdNew->click();
    typeName(QString(120, QLatin1Char('x')));
    window->cmdSave->click();
    EXPECT_EQ(scalar("select char_length(CAPTION) from TBERICHTCAT").toInt(), 100);
}

TEST_F(ReportCategories, TypingIntoAnEmptyListStartsNoEdit)
{
    QTest::keyClicks(window->txtCaption, QStringLiteral("x"));
    EXPECT_FALSE(window->IsEditing());
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
}

TEST_F(ReportCategories, DeleteAsksAndEmptyListSaysSo)
{
    window->cmdDelete->click();
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Keine Berichtkategorien vorhanden.")});
    exec("insert into TBERICHTCAT (ID, CAPTION) values (1, 'Fundorte')");
    data.tBerichtCat.reopen();
    messages.answer(true);
    window->cmdDelete->click();
    EXPECT_EQ(messages.questions, QStringList{QStringLiteral("Wollen Sie die ausgewählte Kategorie wirklich löschen?")});
    EXPECT_EQ(count("select count(*) from TBERICHTCAT"), 0);
}

TEST_F(ReportCategories, ClosingWithYesDiscardsTheEditAndTypingEditsAgain)
{
    exec("insert into TBERICHTCAT (ID, CAPTION) values (1, 'Fundorte')");
    data.tBerichtCat.reopen();
    typeName(QStringLiteral("Mineralien"));
    ASSERT_TRUE(window->IsEditing());
    messages.answer(true);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(scalar("select CAPTION from TBERICHTCAT").toString(), QStringLiteral("Fundorte"));
    window->show();
    typeName(QStringLiteral("Steine"));
    EXPECT_TRUE(window->IsEditing());
}

TEST_F(ReportCategories, SkinColoursFramesContentAndButtons)
{
    engine.BorderColor = skinRgb(255, 0, 0);
    engine.BackgroundColor = skinRgb(0, 255, 0);
    window->ApplySkin();
    EXPECT_EQ(window->pnlTop->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_EQ(window->pnlClient->palette().color(QPalette::Window), QColor(Qt::green));
}

} // namespace
