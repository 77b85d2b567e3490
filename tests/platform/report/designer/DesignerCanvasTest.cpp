#include "DesignerFixture.h"

#include "platform/report/designer/DataTree.h"
#include "platform/report/designer/LayoutEdits.h"
#include "platform/richtext/RichText.h"
#include "platform/richtext/RichTextEditor.h"

#include <QApplication>
#include <QDialog>
#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

using namespace report;
using namespace report::designer;

TEST_F(DesignerTest, ToolsPlaceObjectsOnTheGridWhereTheBandIsClicked)
{
    action("tool_Shape")->trigger();
    EXPECT_EQ(canvas().armedTool(), ReportObject::Kind::Shape);
    QTest::mouseClick(&canvas(), Qt::LeftButton, {}, at(1, {21.4, 3.6}));
    const ReportObject &shape = object("Shape1");
    EXPECT_EQ(shape.geometry.topLeft(), QPointF(22.5, 2.5)) << "snapped to the 2.5 mm grid";
    EXPECT_EQ(doc().selection(), (Selection{0, 1, 1}));
    EXPECT_FALSE(canvas().armedTool()) << "one click, one object";
    EXPECT_FALSE(action("tool_Shape")->isChecked());

    action("band_ReportTitle")->trigger();
    EXPECT_EQ(doc().currentPage()->bands.front()->kind, BandKind::ReportTitle);
    for (int i = 0; i < 3; ++i)
        action("actionUndo")->trigger();
    EXPECT_EQ(doc().report().object(QStringLiteral("Shape1")), nullptr);
    EXPECT_EQ(doc().currentPage()->bands.size(), 2u);
}

TEST_F(DesignerTest, PositionsStayInMillimetresAtEveryZoom)
{
    for (double zoom : {0.5, 2.0}) {
        canvas().setZoom(zoom);
        action("tool_Line")->trigger();
        QTest::mouseClick(&canvas(), Qt::LeftButton, {}, at(1, {40.6, 5.4}));
        ASSERT_TRUE(doc().selectedObject());
        EXPECT_EQ(doc().selectedObject()->geometry.topLeft(), QPointF(40, 5)) << zoom;
    }
    EXPECT_EQ(doc().currentPage()->bands[1]->objects.size(), 3u);
}

TEST_F(DesignerTest, ArrowsMoveAndShiftArrowsResizeFromGridLineToGridLine)
{
    QTest::mouseClick(&canvas(), Qt::LeftButton, {}, at(1, {10, 2}));
    ASSERT_EQ(doc().selectedObject()->name, QStringLiteral("Memo1"));
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_Down);
    EXPECT_EQ(object("Memo1").geometry, QRectF(5, 2.5, 50, 5));
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(object("Memo1").geometry, QRectF(5, 2.5, 52.5, 2.5));
    key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_NEAR(object("Memo1").geometry.left(), 4.9, 1e-9) << "Ctrl moves a tenth of a millimetre, off the grid";
    key(Qt::Key_Right);
    EXPECT_DOUBLE_EQ(object("Memo1").geometry.left(), 5.0) << "back onto the next grid line";

    action("actionUndo")->trigger();
    action("actionUndo")->trigger();
    EXPECT_DOUBLE_EQ(object("Memo1").geometry.left(), 5.0);
    EXPECT_DOUBLE_EQ(object("Memo1").geometry.width(), 52.5);
    action("actionRedo")->trigger();
    EXPECT_NEAR(object("Memo1").geometry.left(), 4.9, 1e-9);
}

TEST_F(DesignerTest, WithoutSnappingArrowsMoveWholeMillimetres)
{
    canvas().setSnapToGrid(false);
    QTest::mouseClick(&canvas(), Qt::LeftButton, {}, at(1, {10, 2}));
    key(Qt::Key_Right);
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(object("Memo1").geometry, QRectF(1, 0, 50, 6));
}

TEST_F(DesignerTest, DraggingMovesAnObjectOntoTheGridAndIntoAnotherBand)
{
    drag(at(1, {10, 2}), at(1, {31.2, 4.1}));
    EXPECT_EQ(object("Memo1").geometry, QRectF(20, 2.5, 50, 5)) << "moved by the mouse's way, snapped";
    EXPECT_EQ(doc().undoStack().count(), 1) << "one drag, one step";

    drag(at(1, {30, 4}), at(0, {30, 4}));
    EXPECT_TRUE(doc().currentPage()->bands[1]->objects.empty());
    ASSERT_EQ(doc().currentPage()->bands[0]->objects.size(), 1u);
    EXPECT_EQ(object("Memo1").geometry.topLeft(), QPointF(20, 2.5)) << "the same place within the page header";
    EXPECT_EQ(doc().selection(), (Selection{0, 0, 0}));
}

TEST_F(DesignerTest, AClickDoesNotMoveAnything)
{
    QTest::mouseClick(&canvas(), Qt::LeftButton, {}, at(1, {10, 2}));
    EXPECT_EQ(doc().undoStack().count(), 0);
    QTest::mouseClick(&canvas(), Qt::LeftButton, {}, at(1, {100, 8}));
    EXPECT_EQ(doc().selection(), (Selection{0, 1, -1})) << "the band under the click";
    QTest::mouseClick(&canvas(), Qt::LeftButton, {}, canvas().toPixels({1, 1}).toPoint());
    EXPECT_EQ(doc().selection(), (Selection{0, -1, -1})) << "the page itself";
}

TEST_F(DesignerTest, HandlesResizeOntoTheGrid)
{
    QTest::mouseClick(&canvas(), Qt::LeftButton, {}, at(1, {10, 2}));
    drag(at(1, {50, 5}), at(1, {61, 8.9})); // the lower right handle
    EXPECT_EQ(object("Memo1").geometry, QRectF(0, 0, 60, 10));
    drag(at(1, {0, 0}), at(1, {4.9, -0.4})); // the upper left handle
    EXPECT_EQ(object("Memo1").geometry, QRectF(5, 0, 55, 10));
}

TEST_F(DesignerTest, BandEdgesAndCaptionsResizeAndReorderBands)
{
    drag(at(1, {150, 10}), at(1, {150, 16.1}));
    EXPECT_DOUBLE_EQ(doc().currentPage()->bands[1]->height, 15.0);
    const QPointF caption = canvas().geometry().bands()[1].caption.center();
    drag(canvas().toPixels(caption).toPoint(), at(0, {80, 2}));
    EXPECT_EQ(doc().currentPage()->bands[0]->name, QStringLiteral("MasterData1"));
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(doc().currentPage()->bands[0]->height, 17.5);
}

TEST_F(DesignerTest, DeleteRemovesTheSelection)
{
    QTest::mouseClick(&canvas(), Qt::LeftButton, {}, at(1, {10, 2}));
    key(Qt::Key_Delete);
    EXPECT_EQ(doc().report().object(QStringLiteral("Memo1")), nullptr);
    EXPECT_EQ(doc().selection(), (Selection{0, 1, -1}));
}

TEST_F(DesignerTest, ADroppedFieldBecomesATextShowingIt)
{
    auto *tree = designer->findChild<DataTree *>();
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(1)->childCount(), 0) << "an unbound source shows no fields";
    QTreeWidgetItem *field = tree->topLevelItem(0)->child(0);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(0), QStringLiteral("FO_FUNDORT"));
    const std::unique_ptr<QMimeData> mime(tree->model()->mimeData({tree->indexFromItem(field)}));

    const QPointF where = at(1, {60.6, 4.4});
    QDragEnterEvent enter(where.toPoint(), Qt::CopyAction, mime.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(&canvas(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(where, Qt::CopyAction, mime.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(&canvas(), &drop);
    EXPECT_TRUE(drop.isAccepted());

    const auto *text = dynamic_cast<const TextObject *>(doc().report().object(QStringLiteral("Memo2")));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, QStringLiteral("[frDBDataSetReportSQL1.\"FO_FUNDORT\"]"));
    EXPECT_EQ(text->geometry.topLeft(), QPointF(60, 5));
    EXPECT_EQ(doc().selection(), (Selection{0, 1, 1}));

    QDropEvent outside(canvas().toPixels({1, 1}), Qt::CopyAction, mime.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(&canvas(), &outside);
    EXPECT_FALSE(outside.isAccepted()) << "a field needs a band";
    EXPECT_EQ(doc().undoStack().count(), 1);
}

TEST_F(DesignerTest, ADoubleClickEditsWhatATextShows)
{
    QTimer::singleShot(0, [] {
        auto *dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        auto *edit = dialog->findChild<QPlainTextEdit *>(QStringLiteral("contentEditor"));
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->toPlainText(), QStringLiteral("Fundort"));
        edit->setPlainText(QStringLiteral("Fundort:\n[frDBDataSetReportSQL1.\"FO_FUNDORT\"]"));
        static_cast<QDialog *>(dialog)->accept();
    });
    QTest::mouseDClick(&canvas(), Qt::LeftButton, {}, at(1, {10, 2}));
    EXPECT_EQ(static_cast<const TextObject &>(object("Memo1")).text, QStringLiteral("Fundort:\n[frDBDataSetReportSQL1.\"FO_FUNDORT\"]"));
    EXPECT_EQ(doc().undoStack().count(), 1);
}

TEST_F(DesignerTest, ADoubleClickedRichTextOpensARichTextEditor)
{
    action("tool_Rich")->trigger();
    QTest::mouseClick(&canvas(), Qt::LeftButton, {}, at(1, {100, 1}));
    ASSERT_TRUE(doc().report().object(QStringLiteral("Rich1")));
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        auto *edit = dialog->findChild<richtext::RichTextEditor *>(QStringLiteral("contentEditor"));
        ASSERT_TRUE(edit);
        edit->textEdit()->setPlainText(QStringLiteral("Grösse über 5 cm"));
        dialog->accept();
    });
    QTest::mouseDClick(&canvas(), Qt::LeftButton, {}, at(1, {110, 5}));
    const QString rtf = static_cast<const RichTextObject &>(object("Rich1")).rtf;
    EXPECT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf"))) << rtf.toStdString();
    QTextDocument shown;
    richtext::loadDocument(shown, rtf.toLatin1());
    EXPECT_EQ(shown.toPlainText(), QStringLiteral("Grösse über 5 cm"));
}

TEST_F(DesignerTest, EveryObjectKindIsDrawnAlsoWhenItsContentIsBroken)
{
    doc().change(QStringLiteral("alle Arten"), [](Report &r, Selection &) {
        Band &band = *r.pages.front()->bands[0];
        for (int k = 0; k < ObjectKindCount; ++k)
            band.objects.push_back(makeObject(r, ReportObject::Kind(k), {25.0 * k, 0}));
        static_cast<BarcodeObject &>(*r.object(QStringLiteral("Barcode1"))).symbology = QStringLiteral("EAN13");
        static_cast<BarcodeObject &>(*r.object(QStringLiteral("Barcode1"))).text = QStringLiteral("kein EAN");
        static_cast<PictureObject &>(*r.object(QStringLiteral("Picture1"))).embedded = "kein Bild";
        static_cast<RichTextObject &>(*r.object(QStringLiteral("Rich1"))).rtf = QStringLiteral("{\\rtf1 kaputt");
    });
    const QImage shown = canvas().grab().toImage();
    ASSERT_FALSE(shown.isNull());
    // Memo1 says "Fundort" at the top left of the data band: some of its pixels are dark.
    const QPoint from = at(1, {0.5, 0.5}), to = at(1, {15, 4.5});
    int dark = 0;
    for (int y = from.y(); y < to.y(); ++y)
        for (int x = from.x(); x < to.x(); ++x)
            dark += qGray(shown.pixel(x, y)) < 100;
    EXPECT_GT(dark, 20);
}

TEST_F(DesignerTest, TabWalksThroughBandsAndObjects)
{
    const Selection walk[] = {{0, 0, -1}, {0, 1, -1}, {0, 1, 0}, {0, 0, -1}};
    for (const Selection &expected : walk) {
        key(Qt::Key_Tab);
        EXPECT_EQ(doc().selection(), expected);
    }
    key(Qt::Key_Backtab);
    EXPECT_EQ(doc().selection(), (Selection{0, 1, 0})) << "back round the start";
}

TEST_F(DesignerTest, CopiedObjectsArePastedUnderANewNameAStepAway)
{
    QTest::mouseClick(&canvas(), Qt::LeftButton, {}, at(1, {10, 2}));
    action("actionCopy")->trigger();
    action("actionPaste")->trigger();
    const auto *copy = dynamic_cast<const TextObject *>(doc().report().object(QStringLiteral("Memo2")));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->text, QStringLiteral("Fundort"));
    EXPECT_EQ(copy->geometry, QRectF(2.5, 2.5, 50, 5));
    EXPECT_EQ(doc().selection(), (Selection{0, 1, 1}));

    action("actionCut")->trigger();
    EXPECT_EQ(doc().report().object(QStringLiteral("Memo2")), nullptr);
    doc().select({0, 0, -1});
    action("actionPaste")->trigger();
    ASSERT_EQ(doc().currentPage()->bands[0]->objects.size(), 1u);
    EXPECT_EQ(doc().currentPage()->bands[0]->objects[0]->name, QStringLiteral("Memo2")) << "a cut name is free again";
    action("actionUndo")->trigger();
    action("actionUndo")->trigger();
    EXPECT_EQ(doc().report().object(QStringLiteral("Memo2"))->geometry, QRectF(2.5, 2.5, 50, 5));

    doc().select({0, -1, -1});
    action("actionPaste")->trigger();
    EXPECT_EQ(noDialogs.shown, QStringList{QStringLiteral("Bitte zuerst das Band wählen, in das eingefügt werden soll.")});
}
