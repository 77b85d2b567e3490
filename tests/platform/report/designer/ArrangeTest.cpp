#include "platform/report/LayoutFormat.h"
#include "platform/report/designer/Arrange.h"
#include "platform/report/designer/DesignerActions.h"
#include "platform/report/designer/DesignerDocument.h"
#include "tests/platform/report/LayoutBuilder.h"

#include <gtest/gtest.h>

using namespace report;
using namespace report::designer;
using namespace reporttest;

namespace {

// A header with one shape, a data band with three texts; A4 with 10 mm margins: bands 190 mm wide.
std::unique_ptr<Report> groupLayout()
{
    auto r = newReport();
    Band &header = addBand(firstPage(*r), BandKind::PageHeader, QStringLiteral("PageHeader1"), 10);
    addObject<ShapeObject>(header, QStringLiteral("Shape1"), {20, 2, 30, 6});
    Band &data = addBand(firstPage(*r), BandKind::MasterData, QStringLiteral("MasterData1"), 20);
    addText(data, QStringLiteral("A"), QStringLiteral("a"), {10, 0, 20, 5});
    addText(data, QStringLiteral("B"), QStringLiteral("b"), {30, 2, 10, 5});
    addText(data, QStringLiteral("C"), QStringLiteral("c"), {5, 8, 40, 3});
    return r;
}

QStringList namesIn(const Band &band)
{
    QStringList names;
    for (const auto &o : band.objects)
        names << o->name;
    return names;
}

const Band &dataBand(const DesignerDocument &doc) { return *doc.report().pages.front()->bands[1]; }

} // namespace

struct AlignmentCase {
    Alignment alignment;
    std::vector<QRectF> before, after;
};

TEST(Arrange, AlignsToTheFirstGeometryAndKeepsEverythingInsideItsBand)
{
    const std::vector<QRectF> group{{10, 0, 20, 5}, {30, 2, 10, 5}, {5, 8, 40, 3}};
    const AlignmentCase cases[] = {
        {Alignment::Lefts, group, {{10, 0, 20, 5}, {10, 2, 10, 5}, {10, 8, 40, 3}}},
        // C would reach left of the band: it stops at its edge.
        {Alignment::Rights, group, {{10, 0, 20, 5}, {20, 2, 10, 5}, {0, 8, 40, 3}}},
        {Alignment::Tops, group, {{10, 0, 20, 5}, {30, 0, 10, 5}, {5, 0, 40, 3}}},
        {Alignment::Bottoms, group, {{10, 0, 20, 5}, {30, 0, 10, 5}, {5, 2, 40, 3}}},
        {Alignment::HorizontalCentres, group, {{10, 0, 20, 5}, {15, 2, 10, 5}, {0, 8, 40, 3}}},
        {Alignment::VerticalCentres, group, {{10, 0, 20, 5}, {30, 0, 10, 5}, {5, 1, 40, 3}}},
        {Alignment::SameWidth, group, {{10, 0, 20, 5}, {30, 2, 20, 5}, {5, 8, 20, 3}}},
        {Alignment::SameHeight, group, {{10, 0, 20, 5}, {30, 2, 10, 5}, {5, 8, 40, 5}}},
        {Alignment::CentreInBand, group, {{85, 0, 20, 5}, {90, 2, 10, 5}, {75, 8, 40, 3}}},
        // A line drawn leftwards (negative width) is aligned by its box and keeps its direction.
        {Alignment::Lefts, {{10, 0, 20, 5}, {40, 4, -20, 0}}, {{10, 0, 20, 5}, {30, 4, -20, 0}}},
        {Alignment::SameWidth, {{10, 0, 20, 5}, {40, 4, -5, 0}}, {{10, 0, 20, 5}, {40, 4, -20, 0}}},
        {Alignment::Tops, {{10, 3, 20, 5}}, {{10, 3, 20, 5}}},
    };
    for (const AlignmentCase &c : cases) {
        const std::vector<QRectF> result = aligned(c.alignment, c.before, 190);
        ASSERT_EQ(result.size(), c.after.size());
        for (size_t i = 0; i < result.size(); ++i)
            EXPECT_EQ(result[i], c.after[i]) << alignmentCaption(c.alignment).toStdString() << ", object " << i;
    }
}

TEST(Arrange, AlignmentIsOneStepOnTheSelectedObjects)
{
    DesignerDocument doc(groupLayout());
    const QByteArray original = saveLayout(doc.report());
    doc.select({0, 1, 1});
    EXPECT_FALSE(canAlign(doc, Alignment::Lefts)) << "one object has nothing to align to";
    EXPECT_TRUE(canAlign(doc, Alignment::CentreInBand));

    // B first, then A and the header's shape: B leads, the shape keeps its own band.
    doc.select({0, 1, 1, {{1, 0}, {0, 0}}});
    alignSelection(doc, Alignment::Lefts);
    EXPECT_EQ(doc.report().object(QStringLiteral("A"))->geometry, QRectF(30, 0, 20, 5));
    EXPECT_EQ(doc.report().object(QStringLiteral("Shape1"))->geometry, QRectF(30, 2, 30, 6));
    EXPECT_EQ(doc.report().object(QStringLiteral("C"))->geometry, QRectF(5, 8, 40, 3)) << "not selected";
    EXPECT_EQ(doc.undoStack().count(), 1);
    EXPECT_EQ(doc.undoStack().text(0), QStringLiteral("Linke Kanten ausrichten"));

    doc.undoStack().undo();
    EXPECT_EQ(saveLayout(doc.report()), original);
    EXPECT_EQ(doc.selection(), (Selection{0, 1, 1, {{1, 0}, {0, 0}}})) << "undo keeps the group";
}

TEST(Arrange, OrderDecidesWhatIsOnTopAndIsKeptInTheLayout)
{
    DesignerDocument doc(groupLayout());
    doc.select({0, 1, 0, {{1, 1}}}); // A and B
    bringToFront(doc);
    EXPECT_EQ(namesIn(dataBand(doc)), QStringList({"C", "A", "B"}));
    EXPECT_EQ(doc.selection(), (Selection{0, 1, 1, {{1, 2}}})) << "the selection follows the objects";
    EXPECT_EQ(doc.selectedObject()->name, QStringLiteral("A"));

    doc.select({0, 1, 2}); // B
    sendToBack(doc);
    EXPECT_EQ(namesIn(dataBand(doc)), QStringList({"B", "C", "A"}));
    EXPECT_EQ(doc.selection(), (Selection{0, 1, 0}));
    sendToBack(doc);
    EXPECT_EQ(doc.undoStack().count(), 2) << "already at the back: no step";

    const auto back = loadLayout(saveLayout(doc.report()));
    EXPECT_EQ(namesIn(*back->pages.front()->bands[1]), QStringList({"B", "C", "A"}));

    doc.undoStack().undo();
    doc.undoStack().undo();
    EXPECT_EQ(namesIn(dataBand(doc)), QStringList({"A", "B", "C"}));
    EXPECT_EQ(doc.selection(), (Selection{0, 1, 0, {{1, 1}}}));
}

TEST(MultipleSelection, TheSelectionDropsWhatNoLongerExistsAndKeepsTheRestInOrder)
{
    DesignerDocument doc(groupLayout());
    doc.select({0, 1, 7, {{1, 2}, {1, 2}, {4, 0}, {0, 0}}});
    EXPECT_EQ(doc.selection(), (Selection{0, 1, 2, {{0, 0}}})) << "the first one still there leads";
    doc.select({0, 1, 9});
    EXPECT_EQ(doc.selection(), (Selection{0, 1, -1})) << "no object left: its band";
}

TEST(MultipleSelection, ToggleSelectAllAndRubberBandResults)
{
    DesignerDocument doc(groupLayout());
    doc.select({0, 1, 0});
    toggleObject(doc, {1, 2});
    toggleObject(doc, {0, 0});
    EXPECT_EQ(doc.selection(), (Selection{0, 1, 0, {{1, 2}, {0, 0}}}));
    toggleObject(doc, {1, 0});
    EXPECT_EQ(doc.selection(), (Selection{0, 1, 2, {{0, 0}}})) << "taking out the first makes the next one lead";
    toggleObject(doc, {1, 2});
    toggleObject(doc, {0, 0});
    EXPECT_EQ(doc.selection(), (Selection{0, 0, -1})) << "the last one out leaves its band selected";

    selectAllObjects(doc);
    EXPECT_EQ(doc.selection().objects(), (std::vector<ObjectRef>{{0, 0}, {1, 0}, {1, 1}, {1, 2}}));

    doc.select({0, 1, 1});
    selectObjects(doc, {{1, 1}, {1, 2}}, true);
    EXPECT_EQ(doc.selection(), (Selection{0, 1, 1, {{1, 2}}}));
    selectObjects(doc, {}, false);
    EXPECT_EQ(doc.selection(), (Selection{0, 1, 1, {{1, 2}}})) << "touching nothing changes nothing";
    EXPECT_EQ(doc.undoStack().count(), 0) << "selecting is no step";
}

TEST(MultipleSelection, ArrowsMoveTheGroupByItsFirstObjectsGridStep)
{
    DesignerDocument doc(groupLayout());
    doc.select({0, 1, 1, {{1, 0}}}); // B at 30/2 leads, A at 10/0
    nudgeSelection(doc, 1, 1, 2.5, true);
    EXPECT_EQ(doc.report().object(QStringLiteral("B"))->geometry.topLeft(), QPointF(32.5, 2.5));
    EXPECT_EQ(doc.report().object(QStringLiteral("A"))->geometry.topLeft(), QPointF(12.5, 0.5)) << "the same distance";
    nudgeSelection(doc, 0, -1, 2.5, true);
    EXPECT_EQ(doc.report().object(QStringLiteral("B"))->geometry.topLeft(), QPointF(32.5, 2)) << "A stops the group at the band's top";
    EXPECT_EQ(doc.report().object(QStringLiteral("A"))->geometry.topLeft(), QPointF(12.5, 0));
    resizeSelection(doc, 1, 0, 2.5, true);
    EXPECT_EQ(doc.report().object(QStringLiteral("A"))->geometry.width(), 22.5) << "each grows to its next grid line";
    EXPECT_EQ(doc.report().object(QStringLiteral("B"))->geometry.width(), 12.5);
    EXPECT_EQ(doc.undoStack().count(), 3);
}

TEST(MultipleSelection, DeleteCopyAndPasteTakeTheWholeGroupAsOneStep)
{
    DesignerDocument doc(groupLayout());
    doc.select({0, 1, 2, {{0, 0}, {1, 0}}}); // C, Shape1, A
    const QByteArray copied = copySelection(doc);
    deleteSelection(doc);
    EXPECT_EQ(namesIn(dataBand(doc)), QStringList({"B"}));
    EXPECT_TRUE(doc.report().pages.front()->bands[0]->objects.empty());
    EXPECT_EQ(doc.selection(), (Selection{0, 1, -1}));
    EXPECT_EQ(doc.undoStack().count(), 1);

    ASSERT_TRUE(pasteObjects(doc, copied, 2.5));
    EXPECT_EQ(namesIn(dataBand(doc)), QStringList({"B", "Shape1", "A", "C"})) << "in page order, with their names free again";
    EXPECT_EQ(doc.report().object(QStringLiteral("Shape1"))->geometry, QRectF(22.5, 4.5, 30, 6));
    EXPECT_EQ(doc.selection().objects(), (std::vector<ObjectRef>{{1, 1}, {1, 2}, {1, 3}})) << "what was pasted is selected";

    ASSERT_TRUE(pasteObjects(doc, copied, 2.5));
    EXPECT_EQ(namesIn(dataBand(doc)).mid(4), QStringList({"Shape2", "Memo1", "Memo2"})) << "taken names get new ones";
    EXPECT_EQ(doc.report().object(QStringLiteral("Shape2"))->geometry, QRectF(25, 7, 30, 6)) << "not on the first copy";

    doc.undoStack().undo();
    doc.undoStack().undo();
    doc.undoStack().undo();
    EXPECT_EQ(namesIn(dataBand(doc)), QStringList({"A", "B", "C"}));
    EXPECT_EQ(doc.selection(), (Selection{0, 1, 2, {{0, 0}, {1, 0}}})) << "undo brings the group back selected";
}

TEST(MultipleSelection, DraggedGroupsLandWithTheFirstObjectOnTheGrid)
{
    DesignerDocument doc(groupLayout());
    doc.select({0, 1, 1, {{1, 0}}}); // B leads
    // Band areas: header from 15 to 25 mm, data band from 30 mm on the drawn page.
    const std::vector<Placement> places = plannedMove(*doc.currentPage(), doc.selection(), {1.2, 0.9}, 2.5);
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0].band, 1);
    EXPECT_EQ(places[0].geometry, QRectF(30, 2.5, 10, 5)) << "B onto the grid";
    EXPECT_EQ(places[1].geometry, QRectF(10, 0.5, 20, 5)) << "A as far as B went";

    moveSelection(doc, {0, -14.5}, 2.5); // up into the header
    EXPECT_EQ(namesIn(*doc.currentPage()->bands[0]), QStringList({"Shape1", "B", "A"}));
    EXPECT_EQ(doc.report().object(QStringLiteral("B"))->geometry.topLeft(), QPointF(30, 2.5));
    EXPECT_EQ(doc.report().object(QStringLiteral("A"))->geometry.topLeft(), QPointF(10, 0.5));
    EXPECT_EQ(doc.selection(), (Selection{0, 0, 1, {{0, 2}}}));
    EXPECT_EQ(doc.undoStack().count(), 1);
}
