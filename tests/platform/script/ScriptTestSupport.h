#pragma once
// Runs a script and collects what it prints (WriteLn, print, ShowMessage), one line per call.

#include "platform/script/Interpreter.h"

#include <QString>
#include <QStringList>

namespace scripttest {

struct Outcome {
    QString output;  // printed lines joined with '\n'
    QString error;   // "line: message" of a compile or runtime error, empty on success
};

inline void capture(script::Interpreter &in, QStringList &lines)
{
    const auto add = [&lines](const QString &t) { lines << t; };
    in.setOutputHandler(add);
    in.setMessageHandler([&lines](const QString &t) { lines << QStringLiteral("[msg] ") + t; });
}

inline Outcome runScript(const QString &source)
{
    script::Interpreter in;
    QStringList lines;
    capture(in, lines);
    in.setSource(source);
    Outcome o;
    try {
        in.compile();
        in.run();
    } catch (const script::CompileError &e) {
        o.error = QStringLiteral("%1: %2").arg(e.line()).arg(e.message());
    } catch (const script::RuntimeError &e) {
        o.error = QStringLiteral("%1: %2").arg(e.line()).arg(e.message());
    }
    o.output = lines.join(u'\n');
    return o;
}

// Wraps statements into a program: "begin <body> end."
inline Outcome runBody(const QString &body) { return runScript(QStringLiteral("begin\n") + body + QStringLiteral("\nend.")); }

} // namespace scripttest
