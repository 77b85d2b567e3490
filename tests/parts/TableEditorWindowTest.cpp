#include "parts/DataGrid.h"
#include "parts/TableEditorWindow.h"
#include "tests/parts/WindowFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The smallest window on the base: one editor over the report categories.
class CategoryEditor : public TableEditorWindow {
public:
    CategoryEditor() : TableEditorWindow(setup(), nullptr)
    {
        addEditor(QStringLiteral("Kategorie:"), new QLineEdit, QStringLiteral("CAPTION"));
        finishSetup();
    }

private:
    static MaintenanceSetup setup()
    {
        MaintenanceSetup s;
        s.id = FormId::Berichtkategorien;
        s.objectName = QStringLiteral("frmBerichtkategorien");
        s.windowTitle = QStringLiteral("Berichtkategorien verwalten");
        s.dataSet = &MainDataModule->tBerichtCat;
        s.columns = {{QStringLiteral("CAPTION"), QStringLiteral("Kategorie")}};
        s.rules.keyField = QStringLiteral("ID");
        s.rules.newKeyTable = QStringLiteral("TBERICHTCAT");
        s.rules.newKeyColumn = QStringLiteral("ID");
        s.newCaption = QStringLiteral("neue Berichtkategorie");
        s.deleteCaption = QStringLiteral("Berichtkategorie löschen");
        s.deleteQuestion = QStringLiteral("Wollen Sie die ausgewählte Kategorie wirklich löschen?");
        s.nothingToDelete = QStringLiteral("Keine Berichtkategorien vorhanden.");
        s.settingsGroup = QStringLiteral("Berichtkategorien");
        return s;
    }
};

class TableEditor : public WindowFixture {
protected:
    void SetUp() override
    {
        data.ReopenLookups();
        window = std::make_unique<CategoryEditor>();
        window->show();
    }
    void typeName(const QString &text)
    {
        auto *editor = window->findChild<QLineEdit *>(QStringLiteral("txtCAPTION"));
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
    }
    std::unique_ptr<CategoryEditor> window;
};

TEST_F(TableEditor, NewRowGetsItsKeyAndIsStoredOnSave)
{
    EXPECT_EQ(form(FormId::Berichtkategorien), window.get());
    window->cmdNew->click();
    EXPECT_TRUE(window->IsEditing());
    EXPECT_FALSE(window->cxGrid1->isEnabled());
    typeName(QStringLiteral("Fundorte"));
    window->cmdSave->click();
    EXPECT_FALSE(window->IsEditing());
    EXPECT_TRUE(window->cxGrid1->isEnabled());
    EXPECT_EQ(scalar("select CAPTION from TBERICHTCAT where ID = 1").toString(), QStringLiteral("Fundorte"));
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
}

TEST_F(TableEditor, DeleteSaysSoOnAnEmptyListAndAsksOtherwise)
{
    window->cmdDelete->click();
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Keine Berichtkategorien vorhanden.")});
    EXPECT_TRUE(messages.questions.isEmpty());

    exec("insert into TBERICHTCAT (ID, CAPTION) values (1, 'Fundorte')");
    data.tBerichtCat.reopen();
    messages.answer(false);
    window->cmdDelete->click();
    EXPECT_EQ(count("select count(*) from TBERICHTCAT"), 1);
    messages.answer(true);
    window->cmdDelete->click();
    EXPECT_EQ(messages.questions.size(), 2);
    EXPECT_EQ(count("select count(*) from TBERICHTCAT"), 0);
}

TEST_F(TableEditor, ClosingWithAnEditAsksAndOnlyYesDiscardsIt)
{
    exec("insert into TBERICHTCAT (ID, CAPTION) values (1, 'Fundorte')");
    data.tBerichtCat.reopen();
    typeName(QStringLiteral("Mineralien"));
    EXPECT_TRUE(window->IsEditing()) << "typing enters edit mode through the edit hook";
    messages.answer(false);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->IsEditing());
    messages.answer(true);
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->IsEditing());
    EXPECT_EQ(data.tBerichtCat.value("CAPTION").toString(), QStringLiteral("Fundorte"));
    EXPECT_EQ(messages.questions, QStringList(2, engine.CloseQuestion));
}

} // namespace
