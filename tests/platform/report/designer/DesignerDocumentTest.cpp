#include "platform/report/LayoutFormat.h"
#include "platform/report/designer/DesignerActions.h"
#include "platform/report/designer/DesignerDocument.h"
#include "tests/platform/report/LayoutBuilder.h"

#include <gtest/gtest.h>

using namespace report;
using namespace report::designer;
using namespace reporttest;

namespace {
std::unique_ptr<Report> twoBands()
{
    auto r = newReport();
    addBand(firstPage(*r), BandKind::PageHeader, QStringLiteral("PageHeader1"), 10);
    Band &data = addBand(firstPage(*r), BandKind::MasterData, QStringLiteral("MasterData1"), 6, "frDBDataSetReportSQL1");
    addText(data, QStringLiteral("Memo1"), QStringLiteral("[frDBDataSetReportSQL1.\"NAME\"]"), {0, 0, 50, 5});
    return r;
}
} // namespace

TEST(DesignerDocument, UndoAndRedoRestoreWholeStatesAndSelection)
{
    DesignerDocument doc(twoBands());
    const QByteArray original = saveLayout(doc.report());
    doc.select({0, 1, 0});
    nudgeSelection(doc, 1, 0, 2.5, true);
    addBand(doc, BandKind::ReportSummary);
    const QByteArray changed = saveLayout(doc.report());
    EXPECT_EQ(doc.selection(), (Selection{0, 2, -1})) << "the new band is selected";

    doc.undoStack().undo();
    doc.undoStack().undo();
    EXPECT_EQ(saveLayout(doc.report()), original);
    EXPECT_EQ(doc.selection(), (Selection{0, 1, 0})) << "undo selects what the step worked on";
    EXPECT_FALSE(doc.isModified());
    doc.undoStack().redo();
    doc.undoStack().redo();
    EXPECT_EQ(saveLayout(doc.report()), changed);
    EXPECT_TRUE(doc.isModified());
}

TEST(DesignerDocument, AFailingEditLeavesTheLayoutAndHistoryAlone)
{
    DesignerDocument doc(twoBands());
    const QByteArray original = saveLayout(doc.report());
    EXPECT_THROW(doc.change(QStringLiteral("kaputt"),
                            [](Report &r, Selection &) {
                                r.pages.front()->bands.clear();
                                throw std::runtime_error("nein");
                            }),
                 std::runtime_error);
    EXPECT_EQ(saveLayout(doc.report()), original);
    EXPECT_EQ(doc.undoStack().count(), 0);
}

TEST(DesignerDocument, EditsOfOneValueMergeAndNoOpsLeaveNoStep)
{
    DesignerDocument doc(twoBands());
    doc.select({0, 1, 0});
    for (const char *text : {"A", "AB", "ABC"})
        doc.change(QStringLiteral("Text"), [text](Report &r, Selection &) {
            static_cast<TextObject *>(r.object("Memo1"))->text = QString::fromLatin1(text);
        }, QStringLiteral("text@0/1/0"));
    doc.change(QStringLiteral("nichts"), [](Report &, Selection &) {});
    EXPECT_EQ(doc.undoStack().count(), 1);
    doc.undoStack().undo();
    EXPECT_EQ(static_cast<TextObject *>(doc.report().object("Memo1"))->text, QStringLiteral("[frDBDataSetReportSQL1.\"NAME\"]"));
}

TEST(DesignerDocument, TheScriptSurvivesUndoOfLayoutSteps)
{
    DesignerDocument doc(twoBands());
    addBand(doc, BandKind::ReportTitle);
    doc.setScript(QStringLiteral("begin end."));
    EXPECT_TRUE(doc.isModified());
    doc.undoStack().undo();
    EXPECT_EQ(doc.report().script, QStringLiteral("begin end."));
    EXPECT_TRUE(doc.isModified()) << "the script is still unsaved";
    doc.markSaved();
    EXPECT_FALSE(doc.isModified());
}

TEST(DesignerDocument, KeyboardStepsAndBandsStayInPlace)
{
    DesignerDocument doc(twoBands());
    doc.select({0, 1, 0});
    nudgeSelection(doc, -1, -1, 2.5, true);
    EXPECT_EQ(doc.selectedObject()->geometry.topLeft(), QPointF(0, 0)) << "never left of or above its band";
    resizeSelection(doc, -1, 0, 0.1, false);
    EXPECT_NEAR(doc.selectedObject()->geometry.width(), 49.9, 1e-9);
    for (int i = 0; i < 600; ++i)
        resizeSelection(doc, -1, -1, 2.5, true);
    EXPECT_EQ(doc.selectedObject()->geometry.size(), QSizeF(0, 0)) << "a box never turns inside out";

    doc.select({0, 1, -1});
    nudgeSelection(doc, 0, -1, 2.5, true);
    EXPECT_EQ(doc.currentPage()->bands[0]->name, QStringLiteral("MasterData1")) << "a band moves in the page's order";
    EXPECT_EQ(doc.selection(), (Selection{0, 0, -1}));
    nudgeSelection(doc, 0, -1, 2.5, true);
    EXPECT_EQ(doc.currentPage()->bands[0]->name, QStringLiteral("MasterData1"));
    deleteSelection(doc);
    ASSERT_EQ(doc.currentPage()->bands.size(), 1u);
    EXPECT_EQ(doc.report().object("Memo1"), nullptr) << "a band goes with its objects";
}

TEST(DesignerDocument, PagesComeAndGoButOneStays)
{
    DesignerDocument doc(newReport());
    addPage(doc);
    EXPECT_EQ(doc.report().pages.back()->name, QStringLiteral("Page2"));
    EXPECT_EQ(doc.selection().page, 1);
    EXPECT_TRUE(deletePage(doc, 0));
    EXPECT_FALSE(deletePage(doc, 0));
    EXPECT_EQ(doc.report().pages.size(), 1u);
}
