// stufarium-cli run-script FILE: runs a script with the built-in library; ShowMessage, WriteLn and print
// write to stdout. Errors go to stderr as "line: message" with exit code 1.

#include "app/cli/CliCommand.h"
#include "platform/script/Interpreter.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

int runScript(const QStringList &args)
{
    QTextStream err(stderr);
    if (args.size() != 1) {
        err << "Aufruf: stufarium-cli run-script DATEI\n";
        return 2;
    }
    QFile file(args.first());
    if (!file.open(QIODevice::ReadOnly)) {
        err << "Datei kann nicht gelesen werden: " << args.first() << '\n';
        return 1;
    }
    QTextStream out(stdout);
    const auto print = [&out](const QString &text) {
        out << text << '\n';
        out.flush();
    };
    script::Interpreter in;
    in.setScriptName(QFileInfo(args.first()).fileName());
    in.setSource(QString::fromUtf8(file.readAll()));
    in.setMessageHandler(print);
    in.setOutputHandler(print);
    in.scope().addFunction("procedure print(const Value : Variant)", [&print](script::CallArgs &a) {
        print(a[0].toString());
        return script::Value();
    });
    try {
        in.compile();
        in.run();
    } catch (const script::CompileError &e) {
        err << e.line() << ": " << e.message() << '\n';
        return 1;
    } catch (const script::RuntimeError &e) {
        err << e.line() << ": " << e.message() << '\n';
        return 1;
    }
    return 0;
}

const CliCommand command{"run-script", "DATEI", "Pascal-Skript ausführen, Ausgaben auf stdout", runScript};

} // namespace
