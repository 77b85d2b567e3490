#include "reports/ScriptEditor.h"

#include "platform/script/Interpreter.h"

#include <Qsci/qscilexerpascal.h>
#include <QFontDatabase>
#include <QPainter>
#include <QPixmap>

namespace {

bool isRoutine(const QString &kind)
{
    return kind == QLatin1String("procedure") || kind == QLatin1String("function")
        || kind == QLatin1String("constructor");
}

// "function IntToStr(Value : Integer) : String" -> "IntToStr(Value : Integer) : String"
QString callTip(const QString &heading)
{
    QString tip = heading;
    for (const char *word : {"function ", "procedure ", "constructor "})
        if (tip.startsWith(QLatin1String(word), Qt::CaseInsensitive))
            tip.remove(0, int(qstrlen(word)));
    return tip;
}

// A small blue dot: the line can hold a breakpoint.
QPixmap stopLineDot()
{
    QPixmap dot(12, 12);
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 90, 200));
    painter.drawEllipse(QRectF(4, 4, 4, 4));
    return dot;
}

constexpr int kNumberMargin = 0;
// The background of the line being executed, set and cleared with the execution-point mark.
constexpr int kExecutionLine = ScriptEditor::ExecutionPoint + 1;
constexpr int kMarkMargin = 1;

} // namespace

void ScriptNames::updateAutoCompletionList(const QStringList &context, QStringList &list)
{
    if (context.isEmpty())
        return;
    const QString &partial = context.last();
    const auto names = context.size() == 1 ? in_.knownNames() : in_.membersOf(context.mid(0, context.size() - 1).join('.'));
    for (const script::NameInfo &n : names)
        if (n.name.startsWith(partial, Qt::CaseInsensitive))
            list << n.name;
}

QStringList ScriptNames::callTips(const QStringList &context, int, QsciScintilla::CallTipsStyle, QList<int> &)
{
    QStringList tips;
    QStringList words = context;
    while (!words.isEmpty() && words.last().isEmpty())
        words.removeLast();
    if (words.isEmpty())
        return tips;
    const QString name = words.last();
    const auto names = words.size() == 1 ? in_.knownNames() : in_.membersOf(words.mid(0, words.size() - 1).join('.'));
    for (const script::NameInfo &n : names)
        if (isRoutine(n.kind) && n.name.compare(name, Qt::CaseInsensitive) == 0)
            tips << callTip(n.signature);
    return tips;
}

ScriptEditor::ScriptEditor(script::Interpreter &in, QWidget *parent) : QsciScintilla(parent)
{
    setObjectName(QStringLiteral("editor"));
    setUtf8(true);
    auto *lexer = new QsciLexerPascal(this);
    const QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    lexer->setDefaultFont(mono);
    lexer->setFont(mono);
    QFont italic = mono;
    italic.setItalic(true);
    QFont bold = mono;
    bold.setBold(true);
    for (int style : {QsciLexerPascal::Comment, QsciLexerPascal::CommentParenthesis, QsciLexerPascal::CommentLine}) {
        lexer->setColor(QColor(0, 0, 128), style);
        lexer->setFont(italic, style);
    }
    for (int style : {QsciLexerPascal::Number, QsciLexerPascal::HexNumber}) {
        lexer->setColor(QColor(255, 0, 255), style);
        lexer->setFont(bold, style);
    }
    lexer->setFont(bold, QsciLexerPascal::Keyword);
    lexer->setColor(QColor(0, 0, 0), QsciLexerPascal::Keyword);
    setLexer(lexer);
    new ScriptNames(lexer, in); // the lexer owns it
    setAutoCompletionSource(AcsAPIs);
    setAutoCompletionThreshold(2);
    setAutoCompletionCaseSensitivity(false);
    setCallTipsStyle(CallTipsNoContext);
    setCallTipsVisible(0);

    setMarginType(kNumberMargin, NumberMargin);
    setMarginWidth(kNumberMargin, QStringLiteral("00000"));
    setMarginType(kMarkMargin, SymbolMargin);
    setMarginWidth(kMarkMargin, 18);
    setMarginSensitivity(kMarkMargin, true);
    setMarginSensitivity(kNumberMargin, true);
    setMarginMarkerMask(kMarkMargin, (1 << Breakpoint) | (1 << ExecutionPoint) | (1 << StopLine));
    setMarginMarkerMask(kNumberMargin, 0);
    markerDefine(Circle, Breakpoint);
    setMarkerBackgroundColor(QColor(220, 0, 0), Breakpoint);
    setMarkerForegroundColor(QColor(120, 0, 0), Breakpoint);
    markerDefine(RightArrow, ExecutionPoint);
    setMarkerBackgroundColor(QColor(0, 160, 0), ExecutionPoint);
    markerDefine(stopLineDot(), StopLine);
    markerDefine(Background, kExecutionLine);
    setMarkerBackgroundColor(QColor(255, 240, 160), kExecutionLine);
    connect(this, &QsciScintilla::marginClicked, this, [this](int, int line, Qt::KeyboardModifiers) {
        emit gutterClicked(line + 1);
    });

    setTabWidth(4);
    setIndentationsUseTabs(false);
    setAutoIndent(true);
    SendScintilla(SCI_SETUNDOCOLLECTION, 1); // Scintilla keeps every step, well beyond the 100 asked for
    setEdgeMode(EdgeLine);
    setEdgeColumn(80);
    setEdgeColor(QColor(192, 192, 192));
    setCaretLineVisible(false);
    SendScintilla(SCI_SETMOUSEDWELLTIME, 500);
    connect(this, &QsciScintillaBase::SCN_DWELLSTART, this, [this](int position, int x, int y) {
        if (position >= 0)
            emit mouseRests(position, QPoint(x, y));
    });
}

int ScriptEditor::cursorLine() const
{
    int line = 0;
    int index = 0;
    getCursorPosition(&line, &index);
    return line + 1;
}

bool ScriptEditor::hasMark(int line, Mark mark) const
{
    return line >= 1 && (const_cast<ScriptEditor *>(this)->markersAtLine(line - 1) & (1u << mark)) != 0;
}

void ScriptEditor::setMark(int line, Mark mark, bool on)
{
    if (line < 1 || line > lines())
        return;
    if (on && !hasMark(line, mark))
        markerAdd(line - 1, mark);
    else if (!on)
        markerDelete(line - 1, mark);
}

void ScriptEditor::clearMarks(Mark mark)
{
    markerDeleteAll(mark);
    if (mark == ExecutionPoint)
        markerDeleteAll(kExecutionLine);
}

std::set<int> ScriptEditor::linesWith(Mark mark) const
{
    std::set<int> out;
    auto *self = const_cast<ScriptEditor *>(this);
    for (int line = self->markerFindNext(0, 1 << mark); line >= 0; line = self->markerFindNext(line + 1, 1 << mark))
        out.insert(line + 1);
    return out;
}

void ScriptEditor::showExecutionPoint(int line)
{
    clearMarks(ExecutionPoint);
    if (line < 1)
        return;
    setMark(line, ExecutionPoint, true);
    markerAdd(line - 1, kExecutionLine);
    ensureLineVisible(line - 1);
}

void ScriptEditor::moveCursorTo(int line, int column)
{
    setCursorPosition(std::max(0, line - 1), std::max(0, column - 1));
    ensureCursorVisible();
}

void ScriptEditor::replaceAll(const QString &text)
{
    beginUndoAction();
    selectAll();
    if (text.isEmpty())
        removeSelectedText();
    else
        replaceSelectedText(text);
    endUndoAction();
    setCursorPosition(0, 0);
}

QString ScriptEditor::nameAt(int position) const
{
    auto *self = const_cast<ScriptEditor *>(this);
    const auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    const QString all = self->text();
    const QByteArray bytes = all.toUtf8();
    if (position < 0 || position > bytes.size())
        return {};
    int at = QString::fromUtf8(bytes.left(position)).size();
    int end = at;
    while (end < all.size() && isNameChar(all[end]))
        ++end;
    int start = at;
    while (start > 0 && (isNameChar(all[start - 1]) || all[start - 1] == QLatin1Char('.')))
        --start;
    while (start < end && !isNameChar(all[start]))
        ++start;
    return all.mid(start, end - start);
}
