#pragma once
// The script IDE's editor: Pascal colouring, line numbers, a gutter of marks (breakpoints, the
// execution point, the lines the engine can stop on) whose clicks ask for a breakpoint, and completion
// lists and parameter hints from the names the interpreter knows.

#include <Qsci/qsciabstractapis.h>
#include <Qsci/qsciscintilla.h>
#include <set>

namespace script {
class Interpreter;
}

// Completion lists and parameter hints from the interpreter: its known names, and after a dot the
// members of the expression before it.
class ScriptNames : public QsciAbstractAPIs {
public:
    ScriptNames(QsciLexer *lexer, script::Interpreter &in) : QsciAbstractAPIs(lexer), in_(in) {}
    void updateAutoCompletionList(const QStringList &context, QStringList &list) override;
    QStringList callTips(const QStringList &context, int commas, QsciScintilla::CallTipsStyle style,
                         QList<int> &shifts) override;

private:
    script::Interpreter &in_;
};

class ScriptEditor : public QsciScintilla {
    Q_OBJECT
public:
    // Later marks are drawn over earlier ones.
    enum Mark { StopLine, Breakpoint, ExecutionPoint };

    ScriptEditor(script::Interpreter &in, QWidget *parent = nullptr);

    // Script lines count from 1.
    int cursorLine() const;
    bool hasMark(int line, Mark mark) const;
    void setMark(int line, Mark mark, bool on);
    void clearMarks(Mark mark);
    std::set<int> linesWith(Mark mark) const;
    void showExecutionPoint(int line);
    void moveCursorTo(int line, int column);
    // Replaces the whole text as one undoable step.
    void replaceAll(const QString &text);
    // The dotted name at a text position ("Q.SQL" for a position in "SQL"), or empty.
    QString nameAt(int position) const;

signals:
    // A click in the gutter of a line (script line).
    void gutterClicked(int line);
    // The mouse rests on position at (x, y) of the viewport.
    void mouseRests(int position, const QPoint &where);
};
