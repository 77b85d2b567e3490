#include "platform/codec/Cp1252.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "reports/ScriptEditor.h"
#include "reports/ScriptSetup.h"
#include "reports/ScriptWatchList.h"
#include "reports/uScriptIDE.h"
#include "tests/support/TestSupport.h"

#include <Qsci/qscilexer.h>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <deque>
#include <gtest/gtest.h>

// Readable failures.
void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// Line numbers below are the script's own (from 1).
const QString kSteps = QStringLiteral(
    "var\n"                                   // 1
    "  n: Integer;\n"                         // 2
    "  total: Integer;\n"                     // 3
    "\n"                                      // 4
    "procedure Tell(what: string);\n"         // 5
    "begin\n"                                 // 6
    "  print(what);\n"                        // 7
    "end;\n"                                  // 8
    "\n"                                      // 9
    "function Twice(x: Integer): Integer;\n"  // 10
    "begin\n"                                 // 11
    "  Result := x * 2;\n"                    // 12
    "end;\n"                                  // 13
    "\n"                                      // 14
    "begin\n"                                 // 15
    "  n := 1;\n"                             // 16
    "  total := Twice(n);\n"                  // 17
    "  // a comment\n"                        // 18
    "  Tell('total ' + IntToStr(total));\n"   // 19
    "  total := total + 1;\n"                 // 20
    "end.\n");                                // 21

class ScriptIde : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<TDebugForm>();
        form->show();
        form->activateWindow();
        QApplication::setActiveWindow(form.get());
        form->editor->setFocus();
        QObject::connect(form.get(), &TDebugForm::pausedAt, form.get(), [this](int line) {
            stops.push_back(line);
            // The next step is chosen from inside the window's own loop, as a user would.
            QTimer::singleShot(0, form.get(), [this] {
                if (atPause.empty()) {
                    key(Qt::Key_F2, Qt::ControlModifier);
                    return;
                }
                auto next = std::move(atPause.front());
                atPause.pop_front();
                next();
            });
        });
        ui::replaceFileDialogs([this](const ui::FileQuestion &q) {
            asked.push_back(q);
            return chosenFile;
        });
    }
    void TearDown() override { ui::replaceFileDialogs({}); }

    void load(const QString &text) { form->editor->setText(text); }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(form->editor, Qt::Key(k), mods);
    }
    void cursorTo(int line) { form->editor->setCursorPosition(line - 1, 0); }
    // At the next pause: press k.
    void then(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        atPause.push_back([this, k, mods] { key(k, mods); });
    }
    void then(std::function<void()> action) { atPause.push_back(std::move(action)); }
    int position(int line, const QString &word)
    {
        const int index = int(form->editor->text(line - 1).toUtf8().indexOf(word.toUtf8()));
        return form->editor->positionFromLineIndex(line - 1, index);
    }
    QStringList enabledCommands() const
    {
        QStringList on;
        for (QAction *a : {form->actRun, form->actPause, form->actShowExecutionPoint, form->actReset,
                           form->actStepOver, form->actTraceInto, form->actRunUntilReturn, form->actRunToCursor,
                           form->actToggleBreakpoint, form->actAddWatch, form->actViewWatches})
            if (a->isEnabled())
                on << a->text();
        return on;
    }

    ui::RecordedMessages messages;
    std::unique_ptr<TDebugForm> form;
    std::vector<int> stops;
    std::deque<std::function<void()>> atPause;
    testsupport::TempFolder folder;
    std::vector<ui::FileQuestion> asked;
    QString chosenFile;
};

TEST_F(ScriptIde, TheSampleProgramIsCompiledAtOnceAndPrintsToTheConsole)
{
    EXPECT_FALSE(form->editor->linesWith(ScriptEditor::StopLine).empty());
    key(Qt::Key_F9);
    const QString out = form->console->toPlainText();
    EXPECT_TRUE(out.startsWith(QStringLiteral("Fakultät von 1 = 1\n"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Fakultät von 5 = 120\n")));
    EXPECT_TRUE(out.endsWith(QStringLiteral("Summe von 1 bis 100 = 5050")));
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Beispielprogramm beendet.")});
    EXPECT_EQ(form->state(), TDebugForm::State::NoSession);
}

TEST_F(ScriptIde, StepOverTraceIntoRunUntilReturnAndRunToCursorStopWhereTheySay)
{
    load(kSteps);
    then(Qt::Key_F8);                      // 16 -> 17
    then(Qt::Key_F8);                      // over Twice, past the comment -> 19
    then(Qt::Key_F7);                      // into Tell -> 7
    then(Qt::Key_F11, Qt::ShiftModifier);  // back in the caller -> 20
    key(Qt::Key_F7);
    EXPECT_EQ(stops, (std::vector<int>{16, 17, 19, 7, 20}));
    EXPECT_EQ(form->console->toPlainText(), QStringLiteral("total 2"));

    stops.clear();
    cursorTo(12);
    then(Qt::Key_F9);
    key(Qt::Key_F4);
    EXPECT_EQ(stops, std::vector<int>{12});
}

TEST_F(ScriptIde, BreakpointsOnlyOnLinesTheEngineStopsOnByKeyAndByGutterClick)
{
    load(kSteps);
    ASSERT_TRUE(form->compile());
    for (int refused : {4, 18}) {
        cursorTo(refused);
        key(Qt::Key_F5);
        EXPECT_FALSE(form->editor->hasMark(refused, ScriptEditor::Breakpoint)) << refused;
        EXPECT_FALSE(form->interpreter().debugger().hasBreakpoint(refused)) << refused;
    }
    cursorTo(19);
    key(Qt::Key_F5);
    EXPECT_TRUE(form->editor->hasMark(19, ScriptEditor::Breakpoint));

    // A click in the gutter of line 12.
    form->editor->ensureLineVisible(0);
    const int lineHeight = form->editor->textHeight(0);
    const QPoint gutter(form->editor->marginWidth(0) + 4, 11 * lineHeight + lineHeight / 2);
    QTest::mouseClick(form->editor->viewport(), Qt::LeftButton, {}, gutter);
    EXPECT_TRUE(form->editor->hasMark(12, ScriptEditor::Breakpoint));

    then(Qt::Key_F9);
    key(Qt::Key_F9);
    EXPECT_EQ(stops, (std::vector<int>{12, 19}));

    QTest::mouseClick(form->editor->viewport(), Qt::LeftButton, {}, gutter);
    EXPECT_FALSE(form->editor->hasMark(12, ScriptEditor::Breakpoint));
}

TEST_F(ScriptIde, CommandsAreAvailableAsTheDebugStateAllows)
{
    const QStringList always{"Toggle breakpoint", "Add watch", "View watches"};
    EXPECT_EQ(enabledCommands(), QStringList({"Run", "Step over", "Trace into", "Run to cursor"}) + always);

    load(QStringLiteral("var i: Integer;\nbegin\n  i := 0;\n  while True do\n    i := i + 1;\nend.\n"));
    QStringList running, paused;
    // While the endless loop runs, "Pause" stops it at once; then "Script reset" ends the session.
    QTimer::singleShot(50, form.get(), [&] {
        running = enabledCommands();
        key(Qt::Key_F9, Qt::ShiftModifier);
    });
    then([&] {
        paused = enabledCommands();
        key(Qt::Key_F2, Qt::ControlModifier);
    });
    key(Qt::Key_F9);
    EXPECT_EQ(running, QStringList({"Pause", "Script reset"}) + always);
    EXPECT_EQ(paused, QStringList({"Run", "Show execution point", "Script reset", "Step over", "Trace into",
                                   "Run until return", "Run to cursor"})
                          + always);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(form->state(), TDebugForm::State::NoSession);
    EXPECT_EQ(enabledCommands(), QStringList({"Run", "Step over", "Trace into", "Run to cursor"}) + always);
    EXPECT_TRUE(form->editor->linesWith(ScriptEditor::ExecutionPoint).empty());
}

TEST_F(ScriptIde, AModifiedSourceWhilePausedAsksWhetherToStartAgain)
{
    load(kSteps);
    const auto edit = [this] { form->editor->insertAt(QStringLiteral(" "), 20, 0); };
    // Cancel drops the step; No goes on with the old code and is remembered; Yes ends the session.
    then([&] {
        edit();
        messages.answer(ui::Answer::Cancel);
        key(Qt::Key_F8);
        EXPECT_EQ(form->state(), TDebugForm::State::Paused);
        messages.answer(ui::Answer::No);
        key(Qt::Key_F8);
    });
    then(Qt::Key_F8);
    then([&] {
        edit();
        messages.answer(ui::Answer::Yes);
        key(Qt::Key_F8);
    });
    key(Qt::Key_F7);
    EXPECT_EQ(stops, (std::vector<int>{16, 17, 19}));
    EXPECT_EQ(messages.questions, QStringList(3, QStringLiteral("Script source has been modified. Start again?")));
    EXPECT_EQ(form->state(), TDebugForm::State::NoSession);
    EXPECT_EQ(form->console->toPlainText(), QString());
}

TEST_F(ScriptIde, ACompileErrorIsShownAndTheCursorGoesToItsLineAndColumn)
{
    load(QStringLiteral("begin\n  print('a');\n  x := 1;\nend.\n"));
    key(Qt::Key_F9);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.first().contains(QStringLiteral("x"))) << messages.shown.first().toStdString();
    int line = 0, index = 0;
    form->editor->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 2);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(form->state(), TDebugForm::State::NoSession);
}

TEST_F(ScriptIde, ARuntimeErrorIsShownOnceWithItsLineAndEndsTheSession)
{
    load(QStringLiteral("var a, b: Integer;\nbegin\n  a := 1;\n  b := 0;\n  a := a div b;\n  print('never');\nend.\n"));
    key(Qt::Key_F9);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.first().startsWith(QStringLiteral("Laufzeitfehler in Zeile 5: ")));
    EXPECT_EQ(form->editor->linesWith(ScriptEditor::ExecutionPoint), std::set<int>{5});
    EXPECT_EQ(form->state(), TDebugForm::State::NoSession);
    EXPECT_EQ(form->console->toPlainText(), QString());
    key(Qt::Key_F9); // still usable
    EXPECT_EQ(messages.shown.size(), 2);
}

TEST_F(ScriptIde, HintsGiveValueAndTypeAndNeverRunARoutine)
{
    load(QStringLiteral("var\n"                                                    // 1
                        "  i: Integer; d: Double; s: string; b: Boolean;\n"        // 2
                        "  t: TDateTime; a: array[0..1] of Integer;\n"             // 3
                        "procedure Boom;\n"                                        // 4
                        "begin\n"                                                  // 5
                        "  print('Boom ran');\n"                                   // 6
                        "end;\n"                                                   // 7
                        "begin\n"                                                  // 8
                        "  i := 42; d := 1.5; s := 'Grün'; b := True;\n"           // 9
                        "  t := EncodeDate(2024, 1, 2); a[1] := 7;\n"              // 10
                        "  Boom;\n"                                                // 11
                        "end.\n"));                                                // 12
    cursorTo(11);
    std::vector<std::pair<QString, QString>> hints;
    then([&] {
        for (const auto &[line, word] : std::vector<std::pair<int, QString>>{
                 {9, " i "}, {9, " d "}, {9, " s "}, {9, " b "}, {10, " t "}, {10, " a["}, {11, "Boom"}, {10, "EncodeDate"}})
            hints.emplace_back(word.trimmed().remove('['), form->hintAt(position(line, word) + (word.startsWith(' ') ? 1 : 0)));
        key(Qt::Key_F2, Qt::ControlModifier);
    });
    key(Qt::Key_F4);
    const std::vector<std::pair<QString, QString>> expected{
        {"i", "value = 42: integer"},        {"d", "value = 1.5: double"},
        {"s", "value = Grün: string"},       {"b", "value = True: boolean"},
        {"t", "value = 02.01.2024: TDateTime"}, {"a", "value = (0, 7): array"},
        {"Boom", "procedure Boom()"},          {"EncodeDate", hints.back().second},
    };
    EXPECT_EQ(hints, expected);
    EXPECT_TRUE(hints.back().second.startsWith(QStringLiteral("function EncodeDate")));
    EXPECT_EQ(form->console->toPlainText(), QString()) << "a hover ran Boom";
}

TEST_F(ScriptIde, WatchesAreAddedByInputAndRefreshedAtEveryPause)
{
    load(kSteps);
    messages.answerInput(QStringLiteral("total"));
    messages.answerInput(QStringLiteral("nosuchname"));
    key(Qt::Key_F5, Qt::ControlModifier);
    key(Qt::Key_F5, Qt::ControlModifier);
    EXPECT_TRUE(form->watchList->isVisible());
    EXPECT_EQ(form->watchList->expressions(), QStringList({"total", "nosuchname"}));
    std::vector<QStringList> seen;
    then([&] { seen.push_back(form->watchList->values()); key(Qt::Key_F8); });
    then([&] { seen.push_back(form->watchList->values()); key(Qt::Key_F8); });
    then([&] { seen.push_back(form->watchList->values()); key(Qt::Key_F2, Qt::ControlModifier); });
    key(Qt::Key_F7);
    const std::vector<QStringList> expected{{"value = 0: integer", ""}, {"value = 0: integer", ""},
                                            {"value = 2: integer", ""}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(form->watchList->values(), QStringList({"", ""}));
}

TEST_F(ScriptIde, ClosingDuringASessionAsksAndOnlyYesEndsIt)
{
    load(kSteps);
    bool stayedOpen = false;
    then([&] {
        messages.answer(ui::Answer::Cancel);
        form->close();
        stayedOpen = form->isVisible() && form->state() == TDebugForm::State::Paused;
        messages.answer(ui::Answer::Yes);
        form->close();
    });
    key(Qt::Key_F7);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(messages.questions, QStringList(2, QStringLiteral("Script debug session in progress. Terminate?")));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->state(), TDebugForm::State::NoSession);
    EXPECT_EQ(form->console->toPlainText(), QString());
}

TEST_F(ScriptIde, ScriptFilesKeepUmlautsAndAreWrittenInWindows1252)
{
    load(QStringLiteral("begin\n  print('Grösse: Ähre');\nend.\n"));
    chosenFile = folder.file(QStringLiteral("umlaut.psc"));
    form->actSave->trigger();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].filter, QStringLiteral("Pascal Script files (*.psc);;All files (*.*)"));
    QFile saved(chosenFile);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("begin\n  print('Gr\xF6sse: \xC4hre');\nend.\n"));

    form->actNew->trigger();
    EXPECT_EQ(form->editor->text(), QString());
    form->actOpen->trigger();
    EXPECT_EQ(form->editor->text(), QStringLiteral("begin\n  print('Grösse: Ähre');\nend.\n"));
    folder.write(QStringLiteral("utf8.psc"), QStringLiteral("// Grün\n").toUtf8());
    chosenFile = folder.file(QStringLiteral("utf8.psc"));
    form->actOpen->trigger();
    EXPECT_EQ(form->editor->text(), QStringLiteral("// Grün\n"));
    form->editor->undo(); // open replaced the text in one step
    EXPECT_EQ(form->editor->text(), QStringLiteral("begin\n  print('Grösse: Ähre');\nend.\n"));
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(ScriptIde, AFileThatCannotBeReadOrTextThatCannotBeWrittenChangesNothing)
{
    load(QStringLiteral("// 𝄞 €\n"));
    chosenFile = folder.file(QStringLiteral("keep.psc"));
    folder.write(QStringLiteral("keep.psc"), "old");
    form->actSave->trigger();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].contains(QStringLiteral("U+1D11E"))) << messages.shown[0].toStdString();
    QFile kept(chosenFile);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old"));

    chosenFile = folder.file(QStringLiteral("missing.psc"));
    form->actOpen->trigger();
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_TRUE(messages.shown[1].startsWith(QStringLiteral("Die Datei"))) << messages.shown[1].toStdString();
    EXPECT_EQ(form->editor->text(), QStringLiteral("// 𝄞 €\n"));
}

TEST(ScriptIdeNames, CompletionOffersKnownNamesAndMembersAfterADot)
{
    script::Interpreter in;
    scriptide::registerPrint(in, [](const QString &) {});
    in.setSource(QStringLiteral("var L: TStringList;\nfunction Fakultaet(n: Integer): Integer;\nbegin\n  Result := 1;\nend;\n"
                                "begin\nend.\n"));
    in.compile();
    ScriptEditor editor(in);
    auto *names = static_cast<ScriptNames *>(editor.lexer()->apis());
    QStringList list;
    names->updateAutoCompletionList({"fak"}, list);
    EXPECT_EQ(list, QStringList{"Fakultaet"});
    list.clear();
    names->updateAutoCompletionList({"L", "Add"}, list);
    EXPECT_TRUE(list.contains(QStringLiteral("Add"))) << list.join(',').toStdString();
    QList<int> shifts;
    EXPECT_EQ(names->callTips({"print", ""}, 0, QsciScintilla::CallTipsNoContext, shifts),
              QStringList{"print(const Value : Variant)"});
}

} // namespace

namespace {

TEST(ScriptIdeHover, PropertiesAndVariablesAreEvaluatedRoutinesOnlyNamed)
{
    script::Interpreter in;
    scriptide::registerPrint(in, [](const QString &) {});
    in.setSource(QStringLiteral("var L: TStringList; n: Integer;\n"
                                "procedure Bump;\nbegin\n  n := n + 1;\nend;\n"
                                "begin\n  L := TStringList.Create;\n  L.Add('x');\n  Bump;\nend.\n"));
    in.compile();
    ASSERT_TRUE(in.debugger().setBreakpoint(9, true));
    std::vector<std::pair<QString, QString>> hints;
    in.debugger().setPauseHandler([&](int) {
        for (const char *name : {"L.Count", "L.Clear", "Bump", "n", "L.Count", "L.Nothing", "Bump.x"})
            hints.emplace_back(QString::fromLatin1(name), scriptide::hoverHint(in, QString::fromLatin1(name)));
    });
    in.run();
    const std::vector<std::pair<QString, QString>> expected{
        {"L.Count", "value = 1: integer"}, {"L.Clear", "procedure Clear()"},     {"Bump", "procedure Bump()"},
        {"n", "value = 0: integer"},       {"L.Count", "value = 1: integer"},    {"L.Nothing", ""},
        {"Bump.x", ""},
    };
    EXPECT_EQ(hints, expected);
    EXPECT_EQ(in.debugger().evaluate(QStringLiteral("n")).toString(), QStringLiteral("1")) << "Bump ran once, by the script";
}

} // namespace
