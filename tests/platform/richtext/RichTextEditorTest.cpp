#include "platform/richtext/RichText.h"
#include "platform/richtext/RichTextEditor.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <gtest/gtest.h>

using richtext::RichTextEditor;

namespace {

const QByteArray kRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\qc\\f0\\fs24 Hallo \\b Welt\\b0\\par\\pard zwei}";

QAction *action(RichTextEditor &editor, const char *name)
{
    auto *found = editor.findChild<QAction *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

void select(RichTextEditor &editor, int from, int to)
{
    QTextCursor cursor = editor.textEdit()->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    editor.textEdit()->setTextCursor(cursor);
}

TEST(RichTextEditor, LoadsRtfUnmodifiedAndGivesItBack)
{
    RichTextEditor editor;
    QSignalSpy edited(&editor, &RichTextEditor::edited);
    editor.setRtf(kRtf);
    EXPECT_EQ(editor.textEdit()->toPlainText(), "Hallo Welt\nzwei");
    EXPECT_FALSE(editor.isModified());
    EXPECT_EQ(edited.count(), 0);
    EXPECT_FALSE(editor.textEdit()->document()->isUndoAvailable());

    QTextDocument copy;
    richtext::loadDocument(copy, editor.rtf());
    EXPECT_EQ(copy.toPlainText(), "Hallo Welt\nzwei");
    EXPECT_EQ(copy.firstBlock().blockFormat().alignment(), Qt::AlignHCenter);
}

TEST(RichTextEditor, TypingMarksItModifiedAndReportsTheEdit)
{
    RichTextEditor editor;
    editor.setRtf(kRtf);
    QSignalSpy edited(&editor, &RichTextEditor::edited);
    QSignalSpy modified(&editor, &RichTextEditor::modificationChanged);
    QTest::keyClicks(editor.textEdit(), "Neu ");
    EXPECT_TRUE(editor.isModified());
    EXPECT_GE(edited.count(), 1);
    ASSERT_EQ(modified.count(), 1);
    EXPECT_TRUE(modified.at(0).at(0).toBool());
    EXPECT_TRUE(editor.textEdit()->toPlainText().startsWith("Neu Hallo"));
    // What is typed at the start of the text takes the text's font, not the editor's.
    const QTextCharFormat typed = editor.textEdit()->document()->firstBlock().begin().fragment().charFormat();
    EXPECT_EQ(typed.fontFamilies().toStringList(), QStringList{"Arial"});
    EXPECT_EQ(typed.fontPointSize(), 12);

    action(editor, "actionUndo")->trigger();
    EXPECT_EQ(editor.textEdit()->toPlainText(), "Hallo Welt\nzwei");
    EXPECT_FALSE(editor.isModified());

    editor.setRtf(kRtf);
    editor.clear();
    EXPECT_TRUE(editor.textEdit()->document()->isEmpty());
    EXPECT_FALSE(editor.isModified());
}

TEST(RichTextEditor, ToolbarFormatsTheSelectionAndFollowsIt)
{
    RichTextEditor editor;
    editor.setRtf(kRtf);
    select(editor, 0, 5); // "Hallo"
    EXPECT_FALSE(action(editor, "actionBold")->isChecked());
    EXPECT_TRUE(action(editor, "actionAlignCenter")->isChecked());
    action(editor, "actionBold")->trigger();
    action(editor, "actionItalic")->trigger();
    action(editor, "actionUnderline")->trigger();
    editor.setTextColor(Qt::red);
    action(editor, "actionAlignRight")->trigger();
    EXPECT_TRUE(editor.isModified());

    QTextDocument copy;
    richtext::loadDocument(copy, editor.rtf());
    const QTextCharFormat hallo = copy.firstBlock().begin().fragment().charFormat();
    EXPECT_EQ(copy.firstBlock().begin().fragment().text(), "Hallo");
    EXPECT_EQ(hallo.fontWeight(), QFont::Bold);
    EXPECT_TRUE(hallo.fontItalic());
    EXPECT_TRUE(hallo.fontUnderline());
    EXPECT_EQ(hallo.foreground().color(), QColor(Qt::red));
    EXPECT_EQ(copy.firstBlock().blockFormat().alignment(), Qt::AlignRight);

    select(editor, 7, 9); // inside "Welt", bold from the start
    EXPECT_TRUE(action(editor, "actionBold")->isChecked());
    EXPECT_FALSE(action(editor, "actionItalic")->isChecked());
    EXPECT_TRUE(action(editor, "actionAlignRight")->isChecked());
}

TEST(RichTextEditor, BulletsButtonMakesAndEndsALists)
{
    RichTextEditor editor;
    editor.setRtf(kRtf);
    select(editor, 2, 13); // both paragraphs
    action(editor, "actionBullets")->trigger();
    QTextDocument *document = editor.textEdit()->document();
    ASSERT_NE(document->firstBlock().textList(), nullptr);
    EXPECT_EQ(document->firstBlock().textList(), document->lastBlock().textList());
    EXPECT_TRUE(action(editor, "actionBullets")->isChecked());

    QTextDocument copy;
    richtext::loadDocument(copy, editor.rtf());
    ASSERT_NE(copy.firstBlock().textList(), nullptr);
    EXPECT_EQ(copy.firstBlock().textList()->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(copy.firstBlock().textList()->count(), 2);

    action(editor, "actionBullets")->trigger();
    EXPECT_EQ(document->firstBlock().textList(), nullptr);
    EXPECT_FALSE(action(editor, "actionBullets")->isChecked());
}

TEST(RichTextEditor, ReadOnlyViewerHidesToolbarAndRefusesTyping)
{
    RichTextEditor editor;
    editor.setReadOnly(true);
    editor.show();
    editor.setRtf(kRtf);
    EXPECT_TRUE(editor.isReadOnly());
    EXPECT_FALSE(editor.toolBar()->isVisible());
    QTest::keyClicks(editor.textEdit(), "x");
    EXPECT_EQ(editor.textEdit()->toPlainText(), "Hallo Welt\nzwei");
    EXPECT_FALSE(editor.isModified());

    editor.setReadOnly(false);
    EXPECT_TRUE(editor.toolBar()->isVisible());
    QTest::keyClicks(editor.textEdit(), "x");
    EXPECT_TRUE(editor.isModified());
}

TEST(RichTextEditor, ShowsTextThatIsNotRtf)
{
    RichTextEditor editor;
    editor.setRtf("nur Text\nzweite Zeile");
    EXPECT_EQ(editor.textEdit()->toPlainText(), "nur Text\nzweite Zeile");
}

} // namespace
