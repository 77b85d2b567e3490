// Runs the same four programs in our script interpreter and in Lua 5.4 and prints the time ratio.
// Goal: at most 3 times Lua on each program.
//
//   cmake --build build-script --target bench_script && ./build-script/bench/script/bench_script
//
// Needs the lua5.4 program (Debian package lua5.4). Times are the best of three runs; compiling the
// script and starting Lua are not counted (Lua measures itself with os.clock).

#include "platform/script/Interpreter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryFile>
#include <QTextStream>
#include <cstdio>

namespace {

struct Program {
    const char *name;
    const char *pascal;
    const char *lua;
};

const Program programs[] = {
    {"Ganzzahl-Schleife (10^7)",
     "var i, s : Integer;\nbegin\n  s := 0;\n  for i := 1 to 10000000 do\n    s := (s + i * 7) mod 1000003;\n  WriteLn(s);\nend.",
     "local s = 0\nfor i = 1, 10000000 do\n  s = (s + i * 7) % 1000003\nend\nprint(s)"},
    {"Zeichenketten (10^5 Anhaengen)",
     "var i : Integer; s : string;\nbegin\n  s := '';\n  for i := 1 to 100000 do\n    s := s + 'x';\n  WriteLn(Length(s));\nend.",
     "local s = ''\nfor i = 1, 100000 do\n  s = s .. 'x'\nend\nprint(#s)"},
    {"Rekursion fib(27)",
     "function Fib(n : Integer) : Integer;\nbegin\n  if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2);\nend;\n"
     "begin\n  WriteLn(Fib(27));\nend.",
     "local function fib(n)\n  if n < 2 then return n else return fib(n - 1) + fib(n - 2) end\nend\nprint(fib(27))"},
    {"Methodenaufrufe (10^6)",
     "var c : TZaehler; i : Integer;\nbegin\n  c := TZaehler.Create;\n  for i := 1 to 1000000 do\n    c.Add(i);\n  WriteLn(c.Total);\nend.",
     "local c = {total = 0}\nfunction c:add(n) self.total = self.total + n end\nfor i = 1, 1000000 do\n  c:add(i)\nend\nprint(c.total)"},
};

struct Counter : script::Object {
    int64_t total = 0;
};

double ourSeconds(const Program &p, QString &output)
{
    script::Interpreter in;
    in.scope().addClass("TZaehler")
        .constructor("constructor Create", [](script::CallArgs &) { return script::Value(std::shared_ptr<script::Object>(std::make_shared<Counter>())); })
        .method("procedure Add(n : Integer)", [](script::CallArgs &a) {
            a.selfAs<Counter>().total += a[0].rawInt();
            return script::Value();
        })
        .property("property Total : Integer", [](script::CallArgs &a) { return script::Value(a.selfAs<Counter>().total); });
    in.setOutputHandler([&output](const QString &t) { output = t; });
    in.setSource(QString::fromUtf8(p.pascal));
    in.compile();
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer timer;
        timer.start();
        in.run();
        best = std::min(best, timer.nsecsElapsed() / 1e9);
    }
    return best;
}

double luaSeconds(const Program &p, QString &output)
{
    QTemporaryFile file;
    if (!file.open())
        return -1;
    const QByteArray timed = QByteArray("local t0 = os.clock()\n") + p.lua
        + "\nio.stderr:write(string.format('%.6f', os.clock() - t0))\n";
    file.write(timed);
    file.flush();
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        QProcess lua;
        lua.start(QStringLiteral("lua5.4"), {file.fileName()});
        if (!lua.waitForFinished(120000) || lua.exitCode() != 0)
            return -1;
        output = QString::fromUtf8(lua.readAllStandardOutput()).trimmed();
        best = std::min(best, QString::fromUtf8(lua.readAllStandardError()).toDouble());
    }
    return best;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    out << QStringLiteral("%1 %2 %3 %4\n").arg("Programm", -32).arg("Skript ms", 10).arg("Lua ms", 10).arg("Faktor", 8);
    bool allWithinGoal = true;
    for (const Program &p : programs) {
        QString ours, theirs;
        const double a = ourSeconds(p, ours);
        const double b = luaSeconds(p, theirs);
        if (b <= 0) {
            out << p.name << ": lua5.4 nicht verfügbar\n";
            return 1;
        }
        const double ratio = a / b;
        allWithinGoal = allWithinGoal && ratio <= 3.0;
        out << QStringLiteral("%1 %2 %3 %4%5\n")
                   .arg(QString::fromUtf8(p.name), -32)
                   .arg(a * 1000, 10, 'f', 1)
                   .arg(b * 1000, 10, 'f', 1)
                   .arg(ratio, 8, 'f', 2)
                   .arg(ours == theirs ? QString() : QStringLiteral("  (Ergebnis weicht ab: %1 / %2)").arg(ours, theirs));
    }
    out << (allWithinGoal ? "Ziel erreicht: jedes Programm höchstens 3x Lua\n" : "Ziel verfehlt: mindestens ein Programm über 3x Lua\n");
    return 0;
}
