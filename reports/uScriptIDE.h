#pragma once
// "Scripter Studio IDE": where report authors write scripts and debug them (run, steps, breakpoints,
// watches, console). Report management opens it modally with a report's script and stores the text
// it holds when it closes. The script runs in the GUI thread; while it runs freely the line hook
// keeps the window responsive, and while it is paused the pause handler runs a nested event loop
// until the user chooses how to go on.

#include "parts/Navigator.h"
#include "platform/script/Interpreter.h"

#include <QDialog>
#include <QElapsedTimer>

class QAction;
class QEventLoop;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QStatusBar;
class QTimer;
class QToolBar;
class ScriptEditor;
class ScriptWatchList;

class TDebugForm : public QDialog, public TextWindow {
    Q_OBJECT
public:
    enum class State { NoSession, Running, Paused };

    explicit TDebugForm(QWidget *parent = nullptr);
    ~TDebugForm() override;

    // An empty text keeps what the editor holds.
    QString EditModal(const QString &text) override;

    State state() const { return state_; }
    script::Interpreter &interpreter() { return in_; }
    // The hint shown when the mouse rests on position (a byte position of the editor's text).
    QString hintAt(int position);
    // Compiles the editor text; false (after the message) when it does not compile.
    bool compile();

    ScriptEditor *editor;
    QPlainTextEdit *console;
    ScriptWatchList *watchList;
    QToolBar *toolBar;
    QMenu *contextMenu;
    QList<QLabel *> statusPanels; // position, insert mode, time, NUM, CAP, SCRL

    QAction *actNew, *actOpen, *actSave;
    QAction *actUndo, *actRedo, *actCut, *actCopy, *actPaste;
    QAction *actConsole, *actClearConsole;
    QAction *actRun, *actPause, *actShowExecutionPoint, *actReset, *actStepOver, *actTraceInto,
        *actRunUntilReturn, *actRunToCursor, *actToggleBreakpoint, *actAddWatch, *actViewWatches;
    QAction *actAbout;

signals:
    // The script stopped at line; the nested loop runs until a command is chosen.
    void pausedAt(int line);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    enum class Command { Run, TraceInto, StepOver, RunUntilReturn, RunToCursor };
    void buildActions();
    void buildMenus();
    void buildStatusBar(QStatusBar *status);
    void command(Command c);
    bool precheck();
    void arm(Command c);
    void runSession();
    void resetScript();
    void onLine(int line);
    void onPause(int line);
    void toggleBreakpoint(int line);
    void updateActions();
    void updateStatus();
    void refreshWatches();
    void appendConsole(const QString &text);
    void fileNew();
    void fileOpen();
    void fileSave();

    script::Interpreter in_;
    State state_ = State::NoSession;
    bool modified_ = false;
    bool answeredNo_ = false;
    bool chosen_ = false;
    QEventLoop *pauseLoop_ = nullptr;
    QElapsedTimer sinceRefresh_;
    unsigned lineTicks_ = 0;
    QTimer *clock_;
};
