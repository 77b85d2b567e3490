// stufarium-cli debug-script FILE [--break L1,L2,...] [--watch EXPR]...: runs a script with the script
// IDE's set-up. "print" writes "out: TEXT"; at each breakpoint "stop LINE" and, per watch, the
// expression, a tab and its hint text; then the run goes on.

#include "app/cli/CliCommand.h"
#include "platform/script/Interpreter.h"
#include "reports/ScriptFile.h"
#include "reports/ScriptSetup.h"

#include <QTextStream>

namespace {

struct Options {
    QString file;
    QList<int> breaks;
    QStringList watches;
};

bool parse(const QStringList &args, Options &o)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if ((a == QLatin1String("--break") || a == QLatin1String("--watch")) && i + 1 < args.size()) {
            const QString value = args[++i];
            if (a == QLatin1String("--watch")) {
                o.watches << value;
                continue;
            }
            for (const QString &part : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                bool ok = false;
                const int line = part.trimmed().toInt(&ok);
                if (!ok || line <= 0)
                    return false;
                o.breaks << line;
            }
        } else if (!a.startsWith(QLatin1String("--")) && o.file.isEmpty()) {
            o.file = a;
        } else {
            return false;
        }
    }
    return !o.file.isEmpty();
}

int debugScript(const QStringList &args)
{
    QTextStream err(stderr);
    QTextStream out(stdout);
    Options o;
    if (!parse(args, o)) {
        err << "Aufruf: stufarium-cli debug-script DATEI [--break Z1,Z2,...] [--watch AUSDRUCK]...\n";
        return 2;
    }
    QString source;
    try {
        source = scriptfile::read(o.file);
    } catch (const std::runtime_error &e) {
        err << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
    const auto line = [&out](const QString &prefix, const QString &text) {
        out << prefix << text << '\n';
        out.flush();
    };
    script::Interpreter in;
    in.setScriptName(o.file);
    in.setSource(source);
    in.setOutputHandler([&](const QString &text) { line(QStringLiteral("out: "), text); });
    in.setMessageHandler([&](const QString &text) { line(QStringLiteral("message: "), text); });
    scriptide::registerPrint(in, [&](const QString &text) { line(QStringLiteral("out: "), text); });
    try {
        in.compile();
    } catch (const script::CompileError &e) {
        err << o.file << ':' << e.line() << ':' << e.column() << ": " << e.message() << '\n';
        return 1;
    }
    script::Debugger &debugger = in.debugger();
    for (int b : o.breaks)
        if (!debugger.setBreakpoint(b, true))
            err << "keine Haltestelle: " << b << '\n';
    err.flush();
    debugger.setPauseHandler([&](int at) {
        line(QStringLiteral("stop "), QString::number(at));
        for (const QString &w : o.watches)
            line(w + QLatin1Char('\t'), debugger.hint(w));
    });
    try {
        in.run();
    } catch (const script::RuntimeError &e) {
        err << o.file << ':' << e.line() << ": " << e.message() << '\n';
        return 1;
    }
    return 0;
}

const CliCommand command{"debug-script", "DATEI [--break Z1,Z2,...] [--watch AUSDRUCK]...",
                         "Pascal-Skript mit Haltepunkten und Überwachungen ausführen", debugScript};

} // namespace
