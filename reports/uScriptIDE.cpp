/*
 * Implements the script IDE window: it builds actions, menus, toolbar and status bar, wires the
 * editor to the interpreter and drives debug sessions. Every debugger command goes through
 * command. It checks the state, recompiles through precheck when needed and arms the debugger. It
 * then either starts runSession or, when paused, ends the nested loop in onPause so the
 * interpreter continues. command, resetScript and onPause share state_, chosen_ and pauseLoop_,
 * while onLine throttles window refreshes during free runs. File actions go through scriptfile and
 * show its exceptions as messages.
 */
#include "reports/uScriptIDE.h"

#include "core/Forms.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/LockKeys.h"
#include "platform/ui/MessageBoxes.h"
#include "reports/ScriptEditor.h"
#include "reports/ScriptFile.h"
#include "reports/ScriptSetup.h"
#include "reports/ScriptWatchList.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>
#include <QVBoxLayout>

namespace {
const QString kModifiedQuestion = QStringLiteral("Script source has been modified. Start again?");
const QString kCloseQuestion = QStringLiteral("Script debug session in progress. Terminate?");
// While the script runs freely the window is refreshed this often, not on every line.
constexpr qint64 kRefreshMs = 20;
}

TDebugForm::TDebugForm(QWidget *parent) : QDialog(parent, Qt::Window)
{
    setObjectName(QStringLiteral("DebugForm"));
    setWindowTitle(QStringLiteral("Scripter Studio IDE"));
    resize(1000, 660);
    registerForm(FormId::DebugForm, this);

    editor = new ScriptEditor(in_, this);
    console = new QPlainTextEdit(this);
    console->setObjectName(QStringLiteral("console"));
    console->setReadOnly(true);
    console->setFont(editor->font());
    // The watch list has to exist before buildMenus, which adds the debug actions to it.
    watchList = new ScriptWatchList(this);

    // Actions come first because buildMenus puts them into menus, toolbar and context menu, and
    // buildMenus also creates toolBar, which the layout adds below.
    buildActions();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    buildMenus();
    // buildMenus makes the menus direct children of the form; all of them except the context menu
    // go onto the menu bar in child order.
    for (QMenu *menu : findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly))
        if (menu != contextMenu)
            menuBar->addMenu(menu);
    layout->addWidget(toolBar);
    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(editor);
    split->addWidget(console);
    split->setStretchFactor(0, 4);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);
    auto *bar = new QStatusBar(this);
    buildStatusBar(bar);
    layout->addWidget(bar);

    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(editor, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { contextMenu->popup(editor->mapToGlobal(at)); });
    connect(editor, &ScriptEditor::gutterClicked, this, &TDebugForm::toggleBreakpoint);
    // Any edit marks the source as changed and forgets an earlier No to the restart question, so
    // precheck asks again.
    connect(editor, &QsciScintilla::textChanged, this, [this] {
        modified_ = true;
        answeredNo_ = false;
    });
    connect(editor, &QsciScintilla::cursorPositionChanged, this, [this] { updateStatus(); });
    connect(editor, &ScriptEditor::mouseRests, this, [this](int position, const QPoint &where) {
        // Hints appear only while paused, and an empty hint shows no tooltip.
        const QString hint = hintAt(position);
        if (!hint.isEmpty())
            QToolTip::showText(editor->viewport()->mapToGlobal(where), hint, editor);
    });

    in_.setScriptName(QStringLiteral("Script"));
    in_.setMessageHandler([](const QString &text) { ui::showMessage(text); });
    in_.setOutputHandler([this](const QString &text) { appendConsole(text); });
    // Both hooks call back into this window and are installed before the first compile and run.
    in_.debugger().setLineHook([this](int line) { onLine(line); });
    in_.debugger().setPauseHandler([this](int line) { onPause(line); });

    // setText fires textChanged and so sets modified_, but compile clears it again; compiling here
    // also puts the stop-line marks on the sample.
    editor->setText(scriptide::sampleProgram());
    editor->setModified(false);
    compile();
    updateActions();
}

TDebugForm::~TDebugForm()
{
    // The interpreter goes with the window; its hooks must not call into a half-destroyed window.
    in_.debugger().setLineHook({});
    in_.debugger().setPauseHandler({});
    unregisterForm(FormId::DebugForm, this);
}

void TDebugForm::buildActions()
{
    // Each action is added to the form with a window-wide shortcut context, so its key works
    // anywhere in the window and not only through a menu.
    const auto action = [this](const QString &text, const QKeySequence &key, auto handler) {
        auto *a = new QAction(text, this);
        if (!key.isEmpty())
            a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, handler);
        addAction(a);
        return a;
    };
    actNew = action(QStringLiteral("New"), {}, [this] { fileNew(); });
    actOpen = action(QStringLiteral("Open"), {}, [this] { fileOpen(); });
    actSave = action(QStringLiteral("Save"), {}, [this] { fileSave(); });
    // The editor's own commands; its key bindings do the same while it has the focus.
    actUndo = action(QStringLiteral("Undo"), {}, [this] { editor->undo(); });
    actRedo = action(QStringLiteral("Redo"), {}, [this] { editor->redo(); });
    actCut = action(QStringLiteral("Cut"), {}, [this] { editor->cut(); });
    actCopy = action(QStringLiteral("Copy"), {}, [this] { editor->copy(); });
    actPaste = action(QStringLiteral("Paste"), {}, [this] { editor->paste(); });
    actConsole = action(QStringLiteral("Console"), {}, [this](bool on) { console->setVisible(on); });
    actConsole->setCheckable(true);
    actConsole->setChecked(true);
    actClearConsole = action(QStringLiteral("Clear console"), {}, [this] { console->clear(); });
    actRun = action(QStringLiteral("Run"), Qt::Key_F9, [this] { command(Command::Run); });
    // Pause only asks the debugger to stop; while the script runs, this action can be triggered at
    // all only because onLine calls processEvents.
    actPause = action(QStringLiteral("Pause"), Qt::SHIFT | Qt::Key_F9, [this] { in_.debugger().pause(); });
    actShowExecutionPoint = action(QStringLiteral("Show execution point"), {},
                                   [this] { editor->showExecutionPoint(in_.debugger().currentLine()); });
    actReset = action(QStringLiteral("Script reset"), Qt::CTRL | Qt::Key_F2, [this] { resetScript(); });
    actStepOver = action(QStringLiteral("Step over"), Qt::Key_F8, [this] { command(Command::StepOver); });
    actTraceInto = action(QStringLiteral("Trace into"), Qt::Key_F7, [this] { command(Command::TraceInto); });
    actRunUntilReturn = action(QStringLiteral("Run until return"), Qt::SHIFT | Qt::Key_F11,
                               [this] { command(Command::RunUntilReturn); });
    actRunToCursor = action(QStringLiteral("Run to cursor"), Qt::Key_F4, [this] { command(Command::RunToCursor); });
    actToggleBreakpoint = action(QStringLiteral("Toggle breakpoint"), Qt::Key_F5,
                                 [this] { toggleBreakpoint(editor->cursorLine()); });
    actAddWatch = action(QStringLiteral("Add watch"), Qt::CTRL | Qt::Key_F5, [this] {
        watchList->show();
        watchList->addWatch();
    });
    actViewWatches = action(QStringLiteral("View watches"), Qt::CTRL | Qt::ALT | Qt::Key_W, [this] {
        watchList->show();
        watchList->raise();
    });
    actAbout = action(QStringLiteral("About"), {}, [] {
        ui::showMessage(QStringLiteral("Scripter Studio IDE\n\nSkripte schreiben und Schritt für Schritt prüfen.\n"
                                       "Skript-Engine: die eigene Pascal-Skript-Engine von Stufarium."),
                        QStringLiteral("About"));
    });
}

void TDebugForm::buildMenus()
{
    auto *file = new QMenu(QStringLiteral("File"), this);
    file->addActions({actNew, actOpen, actSave});
    auto *edit = new QMenu(QStringLiteral("Edit"), this);
    edit->addActions({actUndo, actRedo});
    edit->addSeparator();
    edit->addActions({actCut, actCopy, actPaste});
    auto *view = new QMenu(QStringLiteral("View"), this);
    view->addActions({actConsole, actClearConsole});
    auto *debug = new QMenu(QStringLiteral("&Debug"), this);
    // The same list fills the Debug menu, the watch list's shortcuts and the context menu.
    const QList<QAction *> debugActions{actRun,       actPause,          actShowExecutionPoint, actReset,
                                        actStepOver,  actTraceInto,      actRunUntilReturn,     actRunToCursor,
                                        actToggleBreakpoint, actAddWatch, actViewWatches};
    debug->addActions(debugActions);
    // The keys of the debugger also work while the watch list is in front.
    watchList->addActions(debugActions);
    auto *help = new QMenu(QStringLiteral("Help"), this);
    help->addAction(actAbout);

    contextMenu = new QMenu(this);
    contextMenu->addActions(debugActions);
    contextMenu->addSeparator();
    contextMenu->addActions({actUndo, actRedo, actCut, actCopy, actPaste});

    toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addActions({actNew, actOpen, actSave});
    toolBar->addSeparator();
    toolBar->addActions({actUndo, actRedo, actCut, actCopy, actPaste});
    toolBar->addSeparator();
    toolBar->addActions({actRun, actPause, actReset, actTraceInto, actStepOver, actRunUntilReturn, actRunToCursor,
                         actToggleBreakpoint});
}

void TDebugForm::buildStatusBar(QStatusBar *status)
{
    // Six panels in the order statusPanels expects: position, mode, time and three lock keys, with
    // minimum widths in pixels.
    for (int width : {80, 80, 140, 45, 45, 45}) {
        auto *panel = new QLabel(status);
        panel->setMinimumWidth(width);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        status->addWidget(panel);
        statusPanels << panel;
    }
    clock_ = new QTimer(this);
    // The time and lock-key panels are redrawn every 200 ms, while cursor moves redraw them at
    // once.
    clock_->setInterval(200);
    connect(clock_, &QTimer::timeout, this, [this] { updateStatus(); });
    clock_->start();
    updateStatus();
}

void TDebugForm::updateStatus()
{
    int line = 0;
    int index = 0;
    editor->getCursorPosition(&line, &index);
    statusPanels[0]->setText(QStringLiteral("%1: %2").arg(line + 1).arg(index + 1));
    statusPanels[1]->setText(editor->overwriteMode() ? QStringLiteral("Overwrite") : QStringLiteral("Insert"));
    statusPanels[2]->setText(QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss dd.MM.yyyy")));
    const ui::LockKeys keys = ui::lockKeys();
    statusPanels[3]->setText(keys.num ? QStringLiteral("NUM") : QString());
    statusPanels[4]->setText(keys.caps ? QStringLiteral("CAP") : QString());
    statusPanels[5]->setText(keys.scroll ? QStringLiteral("SCRL") : QString());
}

QString TDebugForm::EditModal(const QString &text)
{
    // An unchanged text is not replaced, so no undo step is added. exec blocks until the window
    // closes, and the editor's text at that point is returned however the window was closed.
    if (!text.isEmpty() && text != editor->text())
        editor->replaceAll(text);
    exec();
    return editor->text();
}

bool TDebugForm::compile()
{
    // Clearing the scope also removes print, so print is registered again before every compile.
    in_.scope().clear();
    scriptide::registerPrint(in_, [this](const QString &text) { appendConsole(text); });
    in_.setSource(editor->text());
    editor->clearMarks(ScriptEditor::ExecutionPoint);
    editor->clearMarks(ScriptEditor::StopLine);
    modified_ = false;
    try {
        in_.compile();
    } catch (const script::CompileError &e) {
        ui::showError(e.message());
        // The cursor is placed at the error's line and column.
        editor->moveCursorTo(e.line(), e.column());
        editor->setFocus();
        return false;
    }
    // Gutter breakpoints are handed to the freshly compiled program, and a line the debugger
    // refuses loses its mark.
    in_.debugger().clearBreakpoints();
    for (int line : editor->linesWith(ScriptEditor::Breakpoint))
        if (!in_.debugger().setBreakpoint(line, true))
            editor->setMark(line, ScriptEditor::Breakpoint, false);
    for (int line : in_.debugger().executableLines())
        editor->setMark(line, ScriptEditor::StopLine, true);
    return true;
}

bool TDebugForm::precheck()
{
    // Unchanged and compiled: go on. No session: just recompile. During a session an edited source
    // asks whether to restart. Yes resets the session and drops this command, No is remembered
    // until the next edit, and Cancel drops the command.
    if (!modified_ && in_.isCompiled())
        return true;
    if (state_ == State::NoSession)
        return compile();
    if (answeredNo_)
        return true;
    switch (ui::askYesNoCancel(kModifiedQuestion)) {
    case ui::Answer::Cancel: return false;
    case ui::Answer::Yes: resetScript(); return false;
    case ui::Answer::No: answeredNo_ = true; return true;
    }
    return false;
}

void TDebugForm::arm(Command c)
{
    script::Debugger &debugger = in_.debugger();
    switch (c) {
    case Command::Run: debugger.resume(); break;
    case Command::TraceInto: debugger.stepInto(); break;
    case Command::StepOver: debugger.stepOver(); break;
    case Command::RunUntilReturn: debugger.stepOut(); break;
    // cursorLine already counts from 1, like all script lines here.
    case Command::RunToCursor: debugger.runToLine(editor->cursorLine()); break;
    }
}

void TDebugForm::command(Command c)
{
    // Nothing happens during a free run, and Run until return is accepted only while paused, as
    // updateActions also shows.
    if (state_ == State::Running || (c == Command::RunUntilReturn && state_ != State::Paused))
        return;
    if (!precheck())
        return;
    arm(c);
    // When paused, the armed debugger continues simply because onPause's nested loop ends; chosen_
    // tells onPause that a command ended it. If a pausedAt handler chose the command before the
    // loop started, chosen_ makes onPause skip the loop.
    if (state_ == State::Paused) {
        chosen_ = true;
        if (pauseLoop_)
            pauseLoop_->quit();
        return;
    }
    runSession();
}

void TDebugForm::runSession()
{
    state_ = State::Running;
    updateActions();
    sinceRefresh_.start();
    lineTicks_ = 0;
    // The whole run, pauses included, happens inside in_.run(), which calls onLine and onPause
    // from within.
    try {
        in_.run();
        editor->clearMarks(ScriptEditor::ExecutionPoint);
    } catch (const script::ScriptAborted &) {
        editor->clearMarks(ScriptEditor::ExecutionPoint);
    } catch (const script::RuntimeError &e) {
        // The failing line is marked and the state reset before the modal message, so the window
        // does not offer Pause while the message is shown.
        editor->showExecutionPoint(e.line());
        editor->moveCursorTo(e.line(), 1);
        state_ = State::NoSession;
        updateActions();
        ui::showError(QStringLiteral("Laufzeitfehler in Zeile %1: %2").arg(e.line()).arg(e.message()));
    }
    state_ = State::NoSession;
    // With no paused script the watch values are blanked.
    watchList->refresh({});
    updateActions();
}

void TDebugForm::resetScript()
{
    if (state_ == State::NoSession)
        return;
    // Setting chosen_ marks the loop exit as deliberate, so onPause does not stop the interpreter
    // a second time.
    in_.stop();
    chosen_ = true;
    if (pauseLoop_)
        pauseLoop_->quit();
}

void TDebugForm::onLine(int line)
{
    // Called for every statement: only now and then is the window brought up to date.
    if ((++lineTicks_ & 0xFF) != 0 || sinceRefresh_.elapsed() < kRefreshMs)
        return;
    sinceRefresh_.restart();
    editor->showExecutionPoint(line);
    // Lets clicks such as Pause or Reset be handled while the script holds the GUI thread.
    QApplication::processEvents();
}

void TDebugForm::onPause(int line)
{
    state_ = State::Paused;
    editor->showExecutionPoint(line);
    refreshWatches();
    updateActions();
    // Cleared before emitting, so a slot on pausedAt can choose a command synchronously through
    // command, and then no loop runs.
    chosen_ = false;
    emit pausedAt(line);
    if (!chosen_) {
        QEventLoop loop;
        // pauseLoop_ lets command and resetScript quit this local loop; it is cleared before the
        // loop object goes out of scope.
        pauseLoop_ = &loop;
        loop.exec();
        pauseLoop_ = nullptr;
    }
    // A loop ended by someone else (the program quits) must not let the script run on unseen.
    if (!chosen_)
        in_.stop();
    chosen_ = false;
    // Only a state still set to Paused goes back to Running, and the interpreter then continues
    // with whatever the debugger was armed to do.
    if (state_ == State::Paused)
        state_ = State::Running;
    sinceRefresh_.restart();
    updateActions();
}

void TDebugForm::toggleBreakpoint(int line)
{
    // The mark follows the debugger: if it refuses the line, the gutter stays as it was.
    const bool on = !in_.debugger().hasBreakpoint(line);
    if (!in_.debugger().setBreakpoint(line, on))
        return;
    editor->setMark(line, ScriptEditor::Breakpoint, on);
}

void TDebugForm::updateActions()
{
    const bool running = state_ == State::Running;
    const bool paused = state_ == State::Paused;
    const bool session = state_ != State::NoSession;
    // The stepping commands start a session when none exists, so they stay enabled except during a
    // free run.
    for (QAction *a : {actRun, actStepOver, actTraceInto, actRunToCursor})
        a->setEnabled(!running);
    actPause->setEnabled(running);
    actRunUntilReturn->setEnabled(paused);
    actShowExecutionPoint->setEnabled(paused);
    actReset->setEnabled(session);
    for (QAction *a : {actAddWatch, actViewWatches, actToggleBreakpoint})
        a->setEnabled(true);
}

void TDebugForm::refreshWatches()
{
    // The watch list keeps this evaluator, so watches added during the pause are evaluated with it
    // as well.
    watchList->refresh([this](const QString &expression) { return in_.debugger().hint(expression); });
}

QString TDebugForm::hintAt(int position)
{
    if (state_ != State::Paused)
        return {};
    const QString name = editor->nameAt(position);
    // A dotted name such as "Q.SQL" under the mouse goes through hoverHint's checks before
    // anything is evaluated.
    return name.isEmpty() ? QString() : scriptide::hoverHint(in_, name);
}

void TDebugForm::appendConsole(const QString &text) { console->appendPlainText(text); }

void TDebugForm::closeEvent(QCloseEvent *event)
{
    if (state_ != State::NoSession) {
        // No or Cancel keeps the window open; Yes stops the interpreter and quits any pause loop
        // before the window closes.
        if (ui::askYesNoCancel(kCloseQuestion) != ui::Answer::Yes) {
            event->ignore();
            return;
        }
        resetScript();
    }
    // The watch list is its own dialog window and would otherwise stay visible.
    watchList->hide();
    QDialog::closeEvent(event);
}

// replaceAll with an empty text clears the editor as one undoable step.
void TDebugForm::fileNew() { editor->replaceAll(QString()); }

namespace {
ui::FileQuestion scriptFileQuestion(ui::FileQuestion::Purpose purpose)
{
    ui::FileQuestion q;
    q.purpose = purpose;
    q.filter = QString::fromLatin1(scriptfile::kFilter);
    q.defaultSuffix = QStringLiteral("psc");
    return q;
}
}

void TDebugForm::fileOpen()
{
    const QString path = ui::askFileName(this, scriptFileQuestion(ui::FileQuestion::Purpose::Open));
    if (path.isEmpty())
        return;
    try {
        // If the file cannot be read, the editor keeps its text and the message from scriptfile is
        // shown.
        editor->replaceAll(scriptfile::read(path));
    } catch (const std::runtime_error &e) {
        ui::showError(QString::fromUtf8(e.what()));
    }
}

void TDebugForm::fileSave()
{
    // Each save asks for a path again, since no path is kept between saves.
    const QString path = ui::askFileName(this, scriptFileQuestion(ui::FileQuestion::Purpose::Save));
    if (path.isEmpty())
        return;
    try {
        scriptfile::write(path, editor->text());
    } catch (const std::runtime_error &e) {
        ui::showError(QString::fromUtf8(e.what()));
    }
}
