#include "core/Forms.h"
#include "glossary/GlossaryData.h"
#include "glossary/QueryGlossar.h"
#include "glossary/uGlossar.h"
#include "glossary/uHelp.h"
#include "parts/DataGrid.h"
#include "platform/fb/SqlScript.h"
#include "platform/richtext/RichText.h"
#include "platform/richtext/RichTextEditor.h"
#include "platform/ui/DocumentPrinting.h"
#include "platform/ui/FileDialogs.h"
#include "resources/DemoData.h"
#include "tests/parts/WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <memory>

namespace {

// Types text as the keyboard does, umlauts and all.
void typeText(QWidget *widget, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
}

QByteArray rtfOf(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return richtext::toRtf(document);
}

class GlossaryWindow : public WindowFixture {
protected:
    void TearDown() override
    {
        ui::replaceFileDialogs({});
        ui::replaceDocumentPrinting({});
    }
    void addEntry(int id, const QString &caption, const QByteArray &content)
    {
        data.qryIB.setSql(QStringLiteral("insert into T_GLOSSAR (ID, CAPTION, CONTENT_RTF) values (:id, :caption, :content)"));
        data.qryIB.setParam(QStringLiteral("id"), id);
        data.qryIB.setParam(QStringLiteral("caption"), caption);
        data.qryIB.setParam(QStringLiteral("content"), content);
        data.qryIB.execute();
        data.Commit();
    }
    // The window as "Glossar verwalten" shows it.
    void open()
    {
        window = std::make_unique<TfrmGlossar>();
        ASSERT_TRUE(navigator::open(FormId::Glossar, GlossaryData::all(GlossaryData::Glossary)));
        // Shortcuts reach the active window only.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    QString editorText() const { return window->cxRichEdit1->textEdit()->toPlainText(); }
    QString storedText(int id)
    {
        QTextDocument document;
        richtext::loadDocument(document, scalar(QStringLiteral("select CONTENT_RTF from T_GLOSSAR where ID = %1").arg(id)).toByteArray());
        return document.toPlainText();
    }
    void typeIntoEditor(const QString &text)
    {
        QTextEdit *edit = window->cxRichEdit1->textEdit();
        edit->moveCursor(QTextCursor::End);
        typeText(edit, text);
    }
    QAction *toolAction(const char *name) const
    {
        return window->cxRichEdit1->toolBar()->findChild<QAction *>(QString::fromLatin1(name));
    }
    // Answers the file dialogs with these names in turn; records what was asked.
    void answerFiles(QStringList names)
    {
        ui::replaceFileDialogs([this, names](const ui::FileQuestion &question) mutable {
            fileQuestions.append(question);
            return names.isEmpty() ? QString() : names.takeFirst();
        });
    }
    void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::unique_ptr<TfrmGlossar> window;
    QList<ui::FileQuestion> fileQuestions;
};

TEST_F(GlossaryWindow, FirstEntryOfAnEmptyGlossaryGetsKeyOneAndItsDefaultTerm)
{
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Glossar"));
    EXPECT_FALSE(window->txtEintrag->isEnabled()) << "nothing to type into without an entry";
    EXPECT_FALSE(window->actOpen->isEnabled()) << "nothing to open into";
    window->cmdNew->click();
    EXPECT_TRUE(window->IsEditing());
    EXPECT_FALSE(window->cxGrid1->isEnabled());
    EXPECT_EQ(window->txtEintrag->text(), QStringLiteral("neuer Eintrag"));
    EXPECT_TRUE(editorText().isEmpty());
    // Each pair of buttons shares one place: never both visible.
    EXPECT_EQ(window->cmdNew->geometry(), window->cmdCancel->geometry());
    EXPECT_EQ(window->cmdDelete->geometry(), window->cmdSave->geometry());
    EXPECT_TRUE(window->cmdCancel->isVisible() && !window->cmdNew->isVisible());
    EXPECT_TRUE(window->cmdSave->isVisible() && !window->cmdDelete->isVisible());

    typeIntoEditor(QStringLiteral("Eine Erklärung."));
    window->cmdSave->click();
    EXPECT_FALSE(window->IsEditing());
    EXPECT_TRUE(window->cxGrid1->isEnabled());
    EXPECT_TRUE(window->cmdNew->isVisible() && window->cmdDelete->isVisible());
    EXPECT_EQ(scalar("select CAPTION from T_GLOSSAR where ID = 1").toString(), QStringLiteral("neuer Eintrag"));
    EXPECT_EQ(storedText(1), QStringLiteral("Eine Erklärung."));
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
}

TEST_F(GlossaryWindow, CancellingANewEntryOfAnEmptyGlossaryLeavesAnEmptyListAndEditor)
{
    open();
    window->cmdNew->click();
    typeIntoEditor(QStringLiteral("verworfen"));
    window->cmdCancel->click();
    EXPECT_FALSE(window->IsEditing());
    EXPECT_EQ(data.tGlossar.rowCount(), 0);
    EXPECT_TRUE(editorText().isEmpty());
    EXPECT_EQ(count("select count(*) from T_GLOSSAR"), 0);
}

TEST_F(GlossaryWindow, ListIsSortedWithCaseIgnoredAndTheEditorFollowsIt)
{
    addEntry(1, QStringLiteral("beryll"), richtext::plainTextToRtf(QStringLiteral("Text B")));
    addEntry(2, QStringLiteral("Calcit"), richtext::plainTextToRtf(QStringLiteral("Text C")));
    addEntry(3, QStringLiteral("Achat"), richtext::plainTextToRtf(QStringLiteral("Text A")));
    open();
    QStringList order;
    for (int row = 0; row < window->cxGrid1->model()->rowCount(); ++row)
        order << window->cxGrid1->model()->index(row, 0).data().toString();
    EXPECT_EQ(order, (QStringList{"Achat", "beryll", "Calcit"}));
    EXPECT_EQ(editorText(), QStringLiteral("Text A"));
    data.tGlossar.setCurrentRow(2);
    EXPECT_EQ(window->txtEintrag->text(), QStringLiteral("Calcit"));
    EXPECT_EQ(editorText(), QStringLiteral("Text C"));
}

TEST_F(GlossaryWindow, FormattingInTheEditorStartsTheEditAndIsStored)
{
    addEntry(1, QStringLiteral("Druse"), richtext::plainTextToRtf(QStringLiteral("Hohlraum")));
    open();
    window->cxRichEdit1->textEdit()->selectAll();
    toolAction("actionBold")->trigger();
    EXPECT_TRUE(window->IsEditing()) << "formatting is an edit";
    window->cmdSave->click();
    QTextDocument stored;
    richtext::loadDocument(stored, scalar("select CONTENT_RTF from T_GLOSSAR where ID = 1").toByteArray());
    EXPECT_EQ(stored.begin().begin().fragment().charFormat().fontWeight(), QFont::Bold);
}

TEST_F(GlossaryWindow, ToolbarButtonsFollowTheSelection)
{
    addEntry(1, QStringLiteral("Glanz"),
             rtfOf(QStringLiteral("<p>normal <b>fett</b> <i>kursiv</i> <u>unter</u></p><p align=center>Mitte</p>"
                                  "<ul><li>Punkt</li></ul>")));
    open();
    QTextEdit *edit = window->cxRichEdit1->textEdit();
    const auto moveInto = [edit](const QString &word) {
        ASSERT_TRUE(edit->find(word));
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(cursor.selectionStart() + 1);
        edit->setTextCursor(cursor);
    };
    const struct {
        const char *word;
        const char *checked;
    } cases[] = {{"fett", "actionBold"}, {"kursiv", "actionItalic"}, {"unter", "actionUnderline"},
                 {"Mitte", "actionAlignCenter"}, {"Punkt", "actionBullets"}};
    for (const auto &c : cases) {
        edit->moveCursor(QTextCursor::Start);
        moveInto(QString::fromLatin1(c.word));
        for (const char *action : {"actionBold", "actionItalic", "actionUnderline", "actionAlignCenter", "actionBullets"})
            EXPECT_EQ(toolAction(action)->isChecked(), qstrcmp(action, c.checked) == 0) << c.word << " " << action;
    }
    EXPECT_FALSE(window->IsEditing()) << "moving the cursor is no edit";
}

TEST_F(GlossaryWindow, ClipboardButtonsWork)
{
    addEntry(1, QStringLiteral("Stufe"), richtext::plainTextToRtf(QStringLiteral("Matrix")));
    open();
    QTextEdit *edit = window->cxRichEdit1->textEdit();
    EXPECT_FALSE(window->actCut->isEnabled()) << "nothing selected";
    edit->selectAll();
    EXPECT_TRUE(window->actCut->isEnabled());
    window->actCopy->trigger();
    edit->moveCursor(QTextCursor::End);
    window->actPaste->trigger();
    EXPECT_EQ(editorText(), QStringLiteral("MatrixMatrix"));
    edit->selectAll();
    window->actCut->trigger();
    EXPECT_TRUE(editorText().isEmpty());
    EXPECT_TRUE(window->IsEditing());
}

TEST_F(GlossaryWindow, CloseQuestionKeepsOrRestoresTheStoredText)
{
    addEntry(1, QStringLiteral("Geode"), richtext::plainTextToRtf(QStringLiteral("gespeichert")));
    open();
    typeIntoEditor(QStringLiteral(" und geändert"));
    ASSERT_TRUE(window->IsEditing());

    messages.answer(false);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(messages.questions, QStringList{engine.CloseQuestion});
    EXPECT_TRUE(window->IsEditing());
    EXPECT_EQ(editorText(), QStringLiteral("gespeichert und geändert"));

    messages.answer(true);
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->IsEditing());
    EXPECT_EQ(editorText(), QStringLiteral("gespeichert"));
    EXPECT_EQ(storedText(1), QStringLiteral("gespeichert"));
}

TEST_F(GlossaryWindow, DeleteAsksFirstAndDoesNothingOnAnEmptyList)
{
    open();
    window->cmdDelete->click();
    EXPECT_TRUE(messages.shown.isEmpty());

    addEntry(1, QStringLiteral("Gang"), richtext::plainTextToRtf(QStringLiteral("Spalte")));
    data.tGlossar.reopen();
    messages.answer(false);
    window->cmdDelete->click();
    EXPECT_EQ(messages.questions, QStringList{"Wollen Sie den ausgewählten Eintrag wirklich löschen?"});
    EXPECT_EQ(count("select count(*) from T_GLOSSAR"), 1);
    messages.answer(true);
    window->cmdDelete->click();
    EXPECT_EQ(count("select count(*) from T_GLOSSAR"), 0);
    EXPECT_TRUE(editorText().isEmpty());
}

TEST_F(GlossaryWindow, TermOutsideWindows1252IsRefusedAndTheEditStaysPending)
{
    addEntry(1, QStringLiteral("Quarz"), richtext::plainTextToRtf(QStringLiteral("SiO2")));
    open();
    window->txtEintrag->selectAll();
    typeText(window->txtEintrag, QStringLiteral("Quarz \u2192 Opal"));
    window->cmdSave->click();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(window->IsEditing());
    EXPECT_EQ(scalar("select CAPTION from T_GLOSSAR where ID = 1").toString(), QStringLiteral("Quarz"));
    EXPECT_EQ(window->txtEintrag->maxLength(), 100);
}

TEST_F(GlossaryWindow, OpenReplacesTheTextFromRtfAndTxtFiles)
{
    addEntry(1, QStringLiteral("Strich"), richtext::plainTextToRtf(QStringLiteral("alt")));
    writeFile(folder.file("strich.rtf"), rtfOf(QStringLiteral("<p>aus <b>RTF</b></p>")));
    writeFile(folder.file("strich.txt"), QStringLiteral("aus Text, größer").toUtf8());
    open();
    answerFiles({folder.file("strich.rtf"), folder.file("strich.txt")});
    QTest::keySequence(window.get(), QKeySequence(QStringLiteral("Ctrl+O")));
    ASSERT_EQ(fileQuestions.size(), 1) << "Ctrl+O opens the dialog";
    EXPECT_EQ(fileQuestions[0].filter, QStringLiteral("Rich Text Files (*.RTF *.rtf);;Text Files (*.TXT *.txt)"));
    EXPECT_TRUE(fileQuestions[0].proposedName.startsWith(QCoreApplication::applicationDirPath()));
    EXPECT_EQ(editorText(), QStringLiteral("aus RTF"));
    EXPECT_TRUE(window->IsEditing());
    window->actOpen->trigger();
    EXPECT_EQ(editorText(), QStringLiteral("aus Text, größer"));
    window->cmdSave->click();
    EXPECT_EQ(storedText(1), QStringLiteral("aus Text, größer"));
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
}

TEST_F(GlossaryWindow, UnreadableFileIsNamedAndLeavesTheEntryAsItWas)
{
    addEntry(1, QStringLiteral("Strich"), richtext::plainTextToRtf(QStringLiteral("alt")));
    open();
    answerFiles({folder.file("fehlt.rtf")});
    window->actOpen->trigger();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].contains(QStringLiteral("fehlt.rtf"))) << messages.shown[0].toStdString();
    EXPECT_TRUE(messages.shown[0].startsWith(QStringLiteral("Die Datei „")));
    EXPECT_EQ(editorText(), QStringLiteral("alt"));
    EXPECT_FALSE(window->IsEditing());
}

TEST_F(GlossaryWindow, SaveAsAsksBeforeOverwritingAndWritesOnlyOnYes)
{
    addEntry(1, QStringLiteral("Habitus"), rtfOf(QStringLiteral("<p>die <b>Gestalt</b></p>")));
    open();
    const QString existing = folder.file("vorhanden.txt");
    const QString other = folder.file("neu.rtf");
    const struct {
        ui::Answer answer;
        QStringList names;
        bool existingWritten;
        bool otherWritten;
        int dialogs;
    } cases[] = {
        {ui::Answer::Yes, {existing}, true, false, 1},
        {ui::Answer::No, {existing, other}, false, true, 2}, // No: another name
        {ui::Answer::Cancel, {existing, other}, false, false, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        writeFile(existing, "alt");
        QFile::remove(other);
        fileQuestions.clear();
        answerFiles(c.names);
        messages.answer(c.answer);
        window->actSaveAs->trigger();
        EXPECT_EQ(messages.questions.takeLast(), QStringLiteral("Wollen Sie die Datei wirklich überschreiben?"));
        EXPECT_EQ(fileQuestions.size(), c.dialogs);
        EXPECT_EQ(fileQuestions[0].purpose, ui::FileQuestion::Purpose::Save);
        EXPECT_FALSE(fileQuestions[0].confirmOverwrite) << "asked here, with three answers";
        const QByteArray written = c.existingWritten ? readFile(existing) : readFile(other);
        EXPECT_EQ(readFile(existing) == "alt", !c.existingWritten);
        EXPECT_EQ(QFile::exists(other), c.otherWritten);
        if (c.existingWritten || c.otherWritten) {
            EXPECT_TRUE(richtext::isRtf(written)) << "RTF whatever the name";
            EXPECT_TRUE(written.contains("Gestalt"));
        }
    }
    // A folder that does not exist: the file is named, nothing else happens.
    answerFiles({folder.file("fehlt/neu.rtf")});
    window->actSaveAs->trigger();
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_TRUE(messages.shown.last().contains(QStringLiteral("neu.rtf"))) << messages.shown.last().toStdString();
    EXPECT_FALSE(window->IsEditing());
}

TEST_F(GlossaryWindow, PrintGoesThroughTheSeam)
{
    addEntry(1, QStringLiteral("Bruch"), richtext::plainTextToRtf(QStringLiteral("muschelig")));
    open();
    QStringList printed;
    ui::replaceDocumentPrinting([&](const QTextDocument &document) {
        printed << document.toPlainText();
        return true;
    });
    QTest::keySequence(window.get(), QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_EQ(printed, QStringList{"muschelig"});
}

TEST_F(GlossaryWindow, DemoEntriesShowTheirFormatting)
{
    fb::runSqlScript(data.MinDB, resources::demoData(QStringLiteral("glossary.sql")));
    EXPECT_GE(count("select count(*) from T_GLOSSAR"), 60);
    open();
    const auto show = [this](const QString &term) {
        ASSERT_TRUE(data.tGlossar.locate(QStringLiteral("CAPTION"), term)) << term.toStdString();
    };
    show(QStringLiteral("Mohshärte"));
    QTextDocument *document = window->cxRichEdit1->textEdit()->document();
    QStringList items;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        if (block.textList())
            items << block.textList()->itemText(block) + block.text();
    EXPECT_EQ(items.size(), 10);
    EXPECT_EQ(items.value(0), QStringLiteral("1.Talk"));
    EXPECT_EQ(items.value(9), QStringLiteral("10.Diamant"));

    show(QStringLiteral("Formel"));
    QTextCursor cursor = window->cxRichEdit1->textEdit()->document()->find(QStringLiteral("SiO2"));
    ASSERT_FALSE(cursor.isNull()) << editorText().toStdString();
    cursor.setPosition(cursor.selectionEnd());
    EXPECT_EQ(cursor.charFormat().verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_FALSE(window->IsEditing());
}

TEST_F(GlossaryWindow, HelpTextsWindowKeepsItsEntriesInItsOwnTable)
{
    TfrmHelp help;
    TfrmQueryGlossar query;
    EXPECT_EQ(form(FormId::Help), &help);
    EXPECT_EQ(form(FormId::QueryGlossar), &query);
    EXPECT_EQ(help.windowTitle(), QStringLiteral("Help"));
    EXPECT_EQ(query.windowTitle(), QStringLiteral("Suchen im Glossar"));
    navigator::open(FormId::Help, GlossaryData::all(GlossaryData::HelpTexts));
    help.cmdNew->click();
    help.cmdSave->click();
    EXPECT_EQ(scalar("select CAPTION from T_HELP where ID = 1").toString(), QStringLiteral("neuer Eintrag"));
    EXPECT_EQ(count("select count(*) from T_GLOSSAR"), 0);

    engine.BorderColor = 0x00112233;
    engine.BackgroundColor = 0x00445566;
    help.ApplySkin();
    query.ApplySkin();
    EXPECT_EQ(help.pnlTop->palette().color(QPalette::Window), QColor(0x33, 0x22, 0x11));
    EXPECT_EQ(help.pnlEditor->palette().color(QPalette::Window), QColor(0x66, 0x55, 0x44));
    EXPECT_EQ(query.pnlClient->palette().color(QPalette::Window), QColor(0x66, 0x55, 0x44));
}

} // namespace
