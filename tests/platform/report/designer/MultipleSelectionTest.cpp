#include "DesignerFixture.h"

#include "platform/report/LayoutFormat.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTimer>

using namespace report;
using namespace report::designer;

namespace {

// Memo1 (0, 0, 50 × 5) and Memo2 (60, 2, 30 × 5, bold) in the data band, a line in the header.
class MultipleSelectionTest : public DesignerTest {
protected:
    void SetUp() override
    {
        DesignerTest::SetUp();
        doc().change(QStringLiteral("mehr"), [](Report &r, Selection &) {
            TextObject &memo2 = reporttest::addText(*r.pages.front()->bands[1], QStringLiteral("Memo2"), QStringLiteral("Binn"), {60, 2, 30, 5});
            memo2.font.bold = true;
            reporttest::addObject<LineObject>(*r.pages.front()->bands[0], QStringLiteral("Line1"), {10, 5, 40, 0});
        });
        doc().undoStack().clear();
        QApplication::setActiveWindow(designer.get());
    }

    void click(QPoint at, Qt::KeyboardModifiers m = {}) { QTest::mouseClick(&canvas(), Qt::LeftButton, m, at); }
    void dragWith(Qt::KeyboardModifiers m, QPoint from, QPoint to)
    {
        QTest::mousePress(&canvas(), Qt::LeftButton, m, from);
        QTest::mouseMove(&canvas(), (from + to) / 2);
        QTest::mouseMove(&canvas(), to);
        QTest::mouseRelease(&canvas(), Qt::LeftButton, m, to);
    }
    template <class W> W *editor(const char *key) { return designer->findChild<W *>(QStringLiteral("prop_") + QLatin1String(key)); }
    const TextObject &text(const char *name) { return static_cast<const TextObject &>(object(name)); }
    QString status(const char *name) { return designer->findChild<QLabel *>(QLatin1String(name))->text(); }
};

} // namespace

TEST_F(MultipleSelectionTest, ShiftAndCtrlClicksAddAndRemoveObjects)
{
    click(at(1, {10, 2}));
    click(at(1, {70, 4}), Qt::ShiftModifier);
    click(at(0, {20, 5}), Qt::ControlModifier);
    EXPECT_EQ(doc().selection(), (Selection{0, 1, 0, {{1, 1}, {0, 0}}}));
    click(at(1, {10, 2}), Qt::ControlModifier);
    EXPECT_EQ(doc().selection(), (Selection{0, 1, 1, {{0, 0}}})) << "Memo2 leads now";
    QTest::mousePress(&canvas(), Qt::LeftButton, {}, at(0, {20, 5}));
    EXPECT_EQ(doc().selection(), (Selection{0, 1, 1, {{0, 0}}})) << "pressing on a member keeps the group for dragging";
    QTest::mouseRelease(&canvas(), Qt::LeftButton, {}, at(0, {20, 5}));
    EXPECT_EQ(doc().selection(), (Selection{0, 0, 0})) << "a click without dragging selects it alone";
    EXPECT_EQ(doc().undoStack().count(), 0);
}

TEST_F(MultipleSelectionTest, ARightClickOffersTheEditsForWhatIsUnderTheMouse)
{
    QStringList offered;
    const auto rightClick = [&](QPoint at) {
        offered.clear();
        QTimer::singleShot(0, [&offered] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                for (QAction *a : menu->actions())
                    if (!a->isSeparator())
                        offered << a->text();
                menu->close();
            }
        });
        QTest::mousePress(&canvas(), Qt::RightButton, {}, at);
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, canvas().mapToGlobal(at));
        QApplication::sendEvent(&canvas(), &menuEvent);
        QTest::mouseRelease(&canvas(), Qt::RightButton, {}, at);
    };
    click(at(1, {10, 2}));
    click(at(1, {70, 4}), Qt::ShiftModifier);
    rightClick(at(1, {70, 4}));
    EXPECT_EQ(doc().selection(), (Selection{0, 1, 0, {{1, 1}}})) << "the group stays";
    EXPECT_TRUE(offered.contains(QStringLiteral("Ausrichten"))) << offered.join(", ").toStdString();
    EXPECT_TRUE(offered.contains(QStringLiteral("Löschen")));
    rightClick(at(0, {20, 5}));
    EXPECT_EQ(doc().selection(), (Selection{0, 0, 0})) << "an object outside the group is taken alone";
}

TEST_F(MultipleSelectionTest, ARubberBandSelectsWhatItTouches)
{
    // From empty space of the data band up into the header: the line and Memo1, not Memo2.
    drag(at(1, {55, 8}), at(0, {45, 4}));
    EXPECT_EQ(doc().selection(), (Selection{0, 0, 0, {{1, 0}}}));
    dragWith(Qt::ShiftModifier, at(1, {95, 9}), at(1, {85, 6}));
    EXPECT_EQ(doc().selection(), (Selection{0, 0, 0, {{1, 0}, {1, 1}}})) << "Shift adds";
    drag(at(1, {120, 8}), at(1, {140, 9}));
    EXPECT_EQ(doc().selection(), (Selection{0, 1, -1})) << "touching nothing: the band pressed on";
}

TEST_F(MultipleSelectionTest, EscapeLetsGoOfTheObjectsBeforeItClosesTheDesigner)
{
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Escape);
    EXPECT_EQ(doc().selection(), (Selection{0, 0, -1})) << "the band of the first object";
    EXPECT_TRUE(designer->isVisible());
    key(Qt::Key_Escape);
    EXPECT_FALSE(designer->isVisible());
}

TEST_F(MultipleSelectionTest, CtrlASelectsEveryObjectOfThePage)
{
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(doc().selection().objects(), (std::vector<ObjectRef>{{0, 0}, {1, 0}, {1, 1}}));
    EXPECT_TRUE(status("statusSelection").startsWith(QStringLiteral("3 Objekte ausgewählt – Line1: Links 10.0 mm")))
        << status("statusSelection").toStdString();
}

TEST_F(MultipleSelectionTest, AGroupIsDraggedTogetherAsOneStep)
{
    click(at(1, {10, 2}));
    click(at(1, {70, 4}), Qt::ShiftModifier);
    drag(at(1, {70, 4}), at(1, {80.3, 6.2})); // Memo1 leads: it lands on the grid
    EXPECT_EQ(object("Memo1").geometry, QRectF(10, 2.5, 50, 5));
    EXPECT_EQ(object("Memo2").geometry, QRectF(70, 4.5, 30, 5));
    EXPECT_EQ(doc().undoStack().count(), 1);
    EXPECT_TRUE(doc().selection().isMultiple());

    action("actionUndo")->trigger();
    EXPECT_EQ(object("Memo1").geometry, QRectF(0, 0, 50, 5));
    EXPECT_EQ(object("Memo2").geometry, QRectF(60, 2, 30, 5));
    EXPECT_EQ(doc().selection(), (Selection{0, 1, 0, {{1, 1}}}));

    key(Qt::Key_Right);
    EXPECT_EQ(object("Memo1").geometry.left(), 2.5);
    EXPECT_EQ(object("Memo2").geometry.left(), 62.5);
}

TEST_F(MultipleSelectionTest, DeleteTakesTheGroupAndGivesTheFocusBackToThePage)
{
    key(Qt::Key_A, Qt::ControlModifier);
    editor<QDoubleSpinBox>("top")->setFocus();
    action("actionDelete")->trigger();
    EXPECT_TRUE(doc().currentPage()->bands[0]->objects.empty());
    EXPECT_TRUE(doc().currentPage()->bands[1]->objects.empty());
    EXPECT_EQ(doc().undoStack().count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), &canvas()) << "the arrows and Delete work on the page again";

    action("actionUndo")->trigger();
    EXPECT_EQ(doc().selection().objects().size(), 3u) << "undo selects the group again";
    action("actionCut")->trigger();
    action("actionPaste")->trigger();
    EXPECT_EQ(doc().currentPage()->bands[0]->objects.size(), 3u) << "pasted into the band of the first object";
    EXPECT_EQ(doc().selection().objects().size(), 3u);
}

TEST_F(MultipleSelectionTest, ThePropertyEditorShowsWhatTheObjectsShareAndSetsItOnAll)
{
    click(at(1, {10, 2}));
    click(at(0, {20, 5}), Qt::ShiftModifier);
    EXPECT_FALSE(editor<QWidget>("name")) << "a name belongs to one object";
    EXPECT_FALSE(editor<QWidget>("text")) << "a line has no text";
    EXPECT_TRUE(editor<QDoubleSpinBox>("frameWidth"));

    click(at(0, {20, 5}), Qt::ControlModifier);
    click(at(1, {70, 4}), Qt::ShiftModifier);
    EXPECT_EQ(designer->findChild<QLabel *>(QStringLiteral("propertyTitle"))->text(), QStringLiteral("2 Objekte"));
    auto *left = editor<QDoubleSpinBox>("left");
    EXPECT_TRUE(left->text().trimmed().isEmpty()) << "the objects differ: " << left->text().toStdString();
    EXPECT_EQ(editor<QDoubleSpinBox>("height")->value(), 5.0) << "they share it";
    EXPECT_EQ(editor<QCheckBox>("bold")->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(editor<QComboBox>("hAlign")->currentIndex(), 0);
    EXPECT_TRUE(editor<QPlainTextEdit>("text")->toPlainText().isEmpty());

    left->setFocus();
    left->stepUp(); // from empty, the first step starts at 0
    EXPECT_EQ(text("Memo1").geometry.left(), 1.0);
    EXPECT_EQ(text("Memo2").geometry.left(), 1.0);
    left->setValue(20);
    editor<QCheckBox>("bold")->click();
    EXPECT_TRUE(text("Memo1").font.bold);
    EXPECT_TRUE(text("Memo2").font.bold);
    editor<QPlainTextEdit>("text")->setPlainText(QStringLiteral("[Page#]"));
    EXPECT_EQ(text("Memo2").text, QStringLiteral("[Page#]"));
    EXPECT_EQ(doc().undoStack().count(), 3) << "steps and typing into one value merge";

    action("actionUndo")->trigger();
    action("actionUndo")->trigger();
    EXPECT_EQ(text("Memo1").geometry.left(), 20.0);
    EXPECT_FALSE(text("Memo1").font.bold);
    EXPECT_TRUE(text("Memo2").font.bold);
    EXPECT_EQ(editor<QCheckBox>("bold")->checkState(), Qt::PartiallyChecked) << "the editor follows undo";
    action("actionUndo")->trigger();
    EXPECT_TRUE(editor<QDoubleSpinBox>("left")->text().trimmed().isEmpty());
}

TEST_F(MultipleSelectionTest, AlignmentAndOrderComeFromTheirBarAndMenu)
{
    QMenu *menu = nullptr;
    for (QAction *a : designer->findChild<QMenuBar *>()->actions())
        if (a->text() == QStringLiteral("Ausrichten"))
            menu = a->menu();
    ASSERT_TRUE(menu);
    QStringList items;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            items << a->text();
    EXPECT_EQ(items, QStringList({"Linke Kanten ausrichten", "Rechte Kanten ausrichten", "Obere Kanten ausrichten",
                                  "Untere Kanten ausrichten", "Waagrecht zentrieren", "Senkrecht zentrieren",
                                  "Gleiche Breite", "Gleiche Höhe", "Im Band zentrieren", "In den Vordergrund",
                                  "In den Hintergrund"}));

    click(at(1, {70, 4}));
    EXPECT_FALSE(action("alignTops")->isEnabled());
    EXPECT_TRUE(action("centreInBand")->isEnabled());
    click(at(1, {10, 2}), Qt::ShiftModifier);
    ASSERT_TRUE(action("alignTops")->isEnabled());
    action("alignTops")->trigger();
    EXPECT_EQ(object("Memo1").geometry, QRectF(0, 2, 50, 5)) << "to Memo2, selected first";
    action("sameWidth")->trigger();
    EXPECT_EQ(object("Memo1").geometry.width(), 30.0);
    EXPECT_EQ(doc().undoStack().count(), 2);

    QByteArray saved;
    designer->setSaveHandler([&saved](const QByteArray &bytes) { saved = bytes; });
    click(at(1, {10, 4}));
    action("bringToFront")->trigger();
    EXPECT_EQ(doc().currentPage()->bands[1]->objects.back()->name, QStringLiteral("Memo1"));
    action("actionSave")->trigger();
    EXPECT_EQ(loadLayout(saved)->pages.front()->bands[1]->objects.back()->name, QStringLiteral("Memo1"))
        << "the order is part of the layout";

    doc().select({0, 1, -1});
    EXPECT_FALSE(action("bringToFront")->isEnabled());
    EXPECT_FALSE(action("centreInBand")->isEnabled());
}

TEST_F(MultipleSelectionTest, TheStatusBarShowsPlacesInMillimetres)
{
    click(at(1, {70, 4}));
    EXPECT_EQ(status("statusSelection"), QStringLiteral("Memo2: Links 60.0 mm, Oben 2.0 mm, Breite 30.0 mm, Höhe 5.0 mm"));
    QTest::mouseMove(&canvas(), at(1, {25, 7.5}));
    // Within a pixel of where the mouse was put, within the band.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^X 2[45]\\.\\d mm  Y 7\\.\\d mm \\(MasterData1\\)$")).match(status("statusPointer")).hasMatch())
        << status("statusPointer").toStdString();
    QTest::mousePress(&canvas(), Qt::LeftButton, {}, at(1, {70, 4}));
    QTest::mouseMove(&canvas(), at(1, {75, 4}));
    QTest::mouseMove(&canvas(), at(1, {80.1, 4}));
    EXPECT_TRUE(status("statusSelection").startsWith(QStringLiteral("Memo2: Links 70.0 mm"))) << "where the drag would put it";
    QTest::mouseRelease(&canvas(), Qt::LeftButton, {}, at(1, {80.1, 4}));
    click(at(1, {150, 8}));
    EXPECT_EQ(status("statusSelection"), QStringLiteral("MasterData1: Höhe 10.0 mm"));
}
