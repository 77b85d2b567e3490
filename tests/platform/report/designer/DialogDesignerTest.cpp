#include "platform/report/LayoutFormat.h"
#include "platform/report/designer/DialogCanvas.h"
#include "platform/report/designer/Properties.h"
#include "tests/platform/report/designer/DesignerFixture.h"

#include <QStackedWidget>
#include <QTabBar>

using namespace report;
using namespace report::designer;

namespace {
class DialogDesigner : public DesignerTest {
protected:
    DialogCanvas &dialogCanvas() { return designer->dialogCanvas(); }
    const DialogPage &dialog() { return doc().report().dialogs.at(0); }
    QPoint onForm(QPoint form) { return dialogCanvas().toWidget(form).toPoint(); }
    QTabBar &tabs() { return *designer->findChild<QTabBar *>("pageTabs"); }
    bool showsDialog() { return dialogCanvas().isVisible(); }
    // Sets a property of the selected control as the property editor does.
    void setProperty(const QString &key, const QVariant &value)
    {
        doc().change(QStringLiteral("Eigenschaft"), [&](Report &r, Selection &s) {
            PropertyTarget t;
            t.report = &r;
            t.page = r.pages[0].get();
            t.dialog = &r.dialogs[size_t(s.dialog)];
            t.control = &t.dialog->controls[size_t(s.control)];
            for (const Property &p : propertiesFor(t))
                if (p.key == key)
                    return p.set(t, value);
            FAIL() << key.toStdString();
        });
    }
};
} // namespace

TEST_F(DialogDesigner, AddsADialogPageAsATabWithOkAndCancel)
{
    action("actionAddDialog")->trigger();
    ASSERT_EQ(doc().report().dialogs.size(), 1u);
    EXPECT_EQ(tabs().count(), 3);
    EXPECT_EQ(tabs().tabText(1), "DialogPage1");
    EXPECT_EQ(tabs().currentIndex(), 1);
    EXPECT_TRUE(showsDialog());
    ASSERT_EQ(dialog().controls.size(), 2u);
    EXPECT_EQ(dialog().controls[0].modalResult, DialogControl::ModalResult::Ok);
    EXPECT_EQ(dialog().controls[1].modalResult, DialogControl::ModalResult::Cancel);
    EXPECT_NE(dialog().controls[0].name, dialog().controls[1].name);
    EXPECT_FALSE(action("tool_Memo")->isVisible()) << "report objects do not go on a form";
    EXPECT_TRUE(action("dialogTool_Edit")->isVisible());
    EXPECT_FALSE(action("actionPaste")->isEnabled());

    tabs().setCurrentIndex(0);
    EXPECT_FALSE(showsDialog());
    EXPECT_EQ(doc().selection().dialog, -1);
    EXPECT_TRUE(action("actionPaste")->isEnabled());
    tabs().setCurrentIndex(1);
    EXPECT_TRUE(showsDialog());

    action("actionDeletePage")->trigger();
    EXPECT_TRUE(doc().report().dialogs.empty());
    EXPECT_EQ(doc().report().pages.size(), 1u) << "the report page stays";
    EXPECT_FALSE(showsDialog());
    action("actionUndo")->trigger();
    EXPECT_EQ(doc().report().dialogs.size(), 1u);
    EXPECT_TRUE(showsDialog());
}

TEST_F(DialogDesigner, PlacesMovesResizesAndDeletesControlsWithUndo)
{
    action("actionAddDialog")->trigger();
    const QByteArray withDialog = saveLayout(doc().report());
    action("dialogTool_Edit")->trigger();
    QTest::mouseClick(&dialogCanvas(), Qt::LeftButton, {}, onForm({20, 30}));
    ASSERT_EQ(dialog().controls.size(), 3u);
    const DialogControl &edit = dialog().controls[2];
    EXPECT_EQ(edit.kind, DialogControl::Kind::Edit);
    EXPECT_EQ(edit.name, "Edit1");
    EXPECT_EQ(edit.geometry.topLeft(), QPoint(20, 30));
    EXPECT_FALSE(action("dialogTool_Edit")->isChecked()) << "a tool places one control";
    EXPECT_EQ(doc().selection().control, 2);

    const QSize size = edit.geometry.size();
    QTest::mousePress(&dialogCanvas(), Qt::LeftButton, {}, onForm({25, 35}));
    QTest::mouseMove(&dialogCanvas(), onForm({40, 45}));
    QTest::mouseMove(&dialogCanvas(), onForm({55, 55}));
    QTest::mouseRelease(&dialogCanvas(), Qt::LeftButton, {}, onForm({55, 55}));
    EXPECT_EQ(dialog().controls[2].geometry, QRect(QPoint(50, 50), size));

    const QPoint corner = dialog().controls[2].geometry.bottomRight() + QPoint(1, 1);
    QTest::mousePress(&dialogCanvas(), Qt::LeftButton, {}, onForm(corner));
    QTest::mouseMove(&dialogCanvas(), onForm(corner + QPoint(30, 10)));
    QTest::mouseRelease(&dialogCanvas(), Qt::LeftButton, {}, onForm(corner + QPoint(30, 10)));
    EXPECT_EQ(dialog().controls[2].geometry.size(), size + QSize(30, 10));

    const int undoBefore = doc().undoStack().count();
    QTest::keyClick(&dialogCanvas(), Qt::Key_Right);
    QTest::keyClick(&dialogCanvas(), Qt::Key_Right);
    QTest::keyClick(&dialogCanvas(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(dialog().controls[2].geometry, QRect(QPoint(52, 50), size + QSize(30, 11)));
    EXPECT_EQ(doc().undoStack().count(), undoBefore + 1) << "held arrows are one step";

    QTest::keyClick(&dialogCanvas(), Qt::Key_Delete);
    EXPECT_EQ(dialog().controls.size(), 2u);
    while (doc().undoStack().index() > 1)
        action("actionUndo")->trigger();
    EXPECT_EQ(saveLayout(doc().report()), withDialog);
}

TEST_F(DialogDesigner, PropertiesEditItemsNamesAndModalResult)
{
    action("actionAddDialog")->trigger();
    action("dialogTool_ComboBox")->trigger();
    QTest::mouseClick(&dialogCanvas(), Qt::LeftButton, {}, onForm({10, 10}));
    setProperty("items", "Uri\nSchwyz\nObwalden");
    setProperty("itemIndex", 1);
    EXPECT_EQ(dialog().controls[2].items, (QStringList{"Uri", "Schwyz", "Obwalden"}));
    EXPECT_EQ(dialog().controls[2].text, "Schwyz");
    EXPECT_THROW(setProperty("itemIndex", 3), PropertyError);
    EXPECT_THROW(setProperty("name", "Memo1"), PropertyError) << "a report object has that name";
    EXPECT_THROW(setProperty("name", "DialogPage1"), PropertyError);
    setProperty("name", "Kanton");
    EXPECT_EQ(dialog().controls[2].name, "Kanton");
    setProperty("items", "Uri");
    EXPECT_EQ(dialog().controls[2].itemIndex, -1) << "the chosen item is gone";

    doc().select(Selection::ofDialog(0, 0, 1));
    setProperty("modalResult", int(DialogControl::ModalResult::None));
    EXPECT_EQ(dialog().controls[1].modalResult, DialogControl::ModalResult::None);
}
