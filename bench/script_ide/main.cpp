// "Run" in the script IDE (line hook installed, no breakpoints) against the same source run by a bare
// interpreter, and the time from a queued "Script reset" to the end of an endless loop.
// Goals: at most 2 times the bare run; the reset within 100 ms.
//
//   tools/build.sh bench_script_ide && QT_QPA_PLATFORM=offscreen build/bench/script_ide/bench_script_ide
//
// Times are the best of three runs.

#include "platform/script/Interpreter.h"
#include "platform/ui/MessageBoxes.h"
#include "reports/ScriptEditor.h"
#include "reports/uScriptIDE.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

namespace {

struct Program {
    const char *name;
    const char *source;
};

const Program programs[] = {
    {"Schleife (10^6)", "var i, s: Integer;\nbegin\n  s := 0;\n  for i := 1 to 1000000 do\n    s := (s + i) mod 1000;\nend.\n"},
    {"Rekursion fib(25)", "function Fib(n: Integer): Integer;\nbegin\n  if n < 2 then\n    Result := n\n  else\n"
                          "    Result := Fib(n - 1) + Fib(n - 2);\nend;\n\nbegin\n  Fib(25);\nend.\n"},
};

template <class F> double bestMs(F &&run)
{
    double best = 1e12;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::ConsoleMessageBoxes console;
    ui::setMessages(&console);
    TDebugForm ide;
    ide.show();
    for (const Program &p : programs) {
        script::Interpreter bare;
        bare.setSource(QString::fromUtf8(p.source));
        bare.compile();
        const double bareMs = bestMs([&] { bare.run(); });
        ide.editor->setText(QString::fromUtf8(p.source));
        ide.compile();
        const double ideMs = bestMs([&] { ide.actRun->trigger(); });
        std::printf("%-20s bare %8.1f ms   IDE %8.1f ms   ratio %.2f (goal <= 2)\n", p.name, bareMs, ideMs, ideMs / bareMs);
    }
    ide.editor->setText(QStringLiteral("var i: Integer;\nbegin\n  while True do\n    i := i + 1;\nend.\n"));
    double worst = 0;
    for (int i = 0; i < 3; ++i) {
        // Counted from the moment the reset is due, so the wait for the window's next look at its
        // events is included.
        QElapsedTimer sinceStart;
        sinceStart.start();
        QTimer::singleShot(200, &ide, [&] { ide.actReset->trigger(); });
        ide.actRun->trigger();
        worst = std::max(worst, double(sinceStart.nsecsElapsed()) / 1e6 - 200);
    }
    std::printf("Script reset in einer Endlosschleife: hoechstens %.1f ms (goal <= 100)\n", worst);
    ui::setMessages(nullptr);
    return 0;
}
