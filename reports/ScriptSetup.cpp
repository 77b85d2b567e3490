/*
 * Supplies the program the IDE starts with, registers the print routine that writes to a console
 * callback, and works out hover hints. hoverHint checks a dotted name against the interpreter's
 * known names and then against each owner's members before it asks the debugger for a value. As a
 * result only variables, constants and properties are evaluated, and routines yield their
 * signature. isLocal looks at the paused routine's locals first, so a local name shadows a global
 * of the same spelling.
 */
#include "reports/ScriptSetup.h"

#include "platform/script/Interpreter.h"

#include <QRegularExpression>

namespace scriptide {

QString sampleProgram()
{
    return QStringLiteral(
        "// Beispielprogramm: Fakultät rekursiv, Summe in einer Schleife\n"
        "function Fakultaet(n: Integer): Integer;\n"
        "begin\n"
        "  if n <= 1 then\n"
        "    Result := 1\n"
        "  else\n"
        "    Result := n * Fakultaet(n - 1);\n"
        "end;\n"
        "\n"
        "function Summe(bis: Integer): Integer;\n"
        "var\n"
        "  i: Integer;\n"
        "begin\n"
        "  Result := 0;\n"
        "  for i := 1 to bis do\n"
        "    Result := Result + i;\n"
        "end;\n"
        "\n"
        "var\n"
        "  k: Integer;\n"
        "begin\n"
        "  for k := 1 to 5 do\n"
        "    print('Fakultät von ' + IntToStr(k) + ' = ' + IntToStr(Fakultaet(k)));\n"
        "  print('Summe von 1 bis 100 = ' + IntToStr(Summe(100)));\n"
        "  ShowMessage('Beispielprogramm beendet.');\n"
        "end.\n");
}

// The console callback is moved into the routine, which passes its first argument to it as text
// and returns an empty value; every compile clears the scope and calls this again.
void registerPrint(script::Interpreter &in, std::function<void(const QString &)> console)
{
    in.scope().addFunction(QStringLiteral("procedure print(const Value : Variant)"),
                           [console = std::move(console)](script::CallArgs &a) {
                               console(a[0].toString());
                               return script::Value();
                           });
}

namespace {

bool isRoutine(const QString &kind)
{
    return kind == QLatin1String("procedure") || kind == QLatin1String("function")
        || kind == QLatin1String("constructor");
}

// A local of the paused routine hides every outer name of the same spelling.
bool isLocal(script::Interpreter &in, const QString &name)
{
    const auto stack = in.debugger().callStack();
    if (stack.empty())
        return false;
    for (const auto &v : stack.front().locals)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    // Whenever a routine is paused, Result is treated as a local even if the locals list does not
    // contain it.
    return name.compare(QLatin1String("Result"), Qt::CaseInsensitive) == 0;
}

} // namespace

QString hoverHint(script::Interpreter &in, const QString &expression)
{
    static const QRegularExpression dotted(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)*$"));
    if (!dotted.match(expression).hasMatch())
        return {};
    // For "Q.SQL" the parts are Q and SQL. Q must be a local, a known variable or constant, or not
    // a known name at all. SQL must then be a property among the members of "Q", and only after
    // that is the debugger asked.
    const QStringList parts = expression.split(QLatin1Char('.'));
    // Every step of the chain must be a value, never a call: the head a variable or constant, each
    // member a property.
    if (!isLocal(in, parts.front()))
        for (const script::NameInfo &n : in.knownNames())
            if (n.name.compare(parts.front(), Qt::CaseInsensitive) == 0) {
                if (isRoutine(n.kind))
                    return parts.size() == 1 ? n.signature : QString();
                if (n.kind != QLatin1String("variable") && n.kind != QLatin1String("constant"))
                    return {};
                break;
            }
    for (int i = 1; i < parts.size(); ++i) {
        const QString owner = parts.mid(0, i).join(QLatin1Char('.'));
        QString kind;
        QString signature;
        // There is no break, so if several members match, the last one decides kind and signature;
        // an unmatched member leaves kind empty and ends in an empty hint.
        for (const script::NameInfo &m : in.membersOf(owner))
            if (m.name.compare(parts[i], Qt::CaseInsensitive) == 0) {
                kind = m.kind;
                signature = m.signature;
            }
        if (isRoutine(kind))
            return i == parts.size() - 1 ? signature : QString();
        if (kind != QLatin1String("property"))
            return {};
    }
    return in.debugger().hint(expression);
}

} // namespace scriptide
