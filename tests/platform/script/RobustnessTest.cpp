// Mutated scripts must end in a compile error, a script error or a normal end: never a crash or a hang.
// Fixed seed and a bounded number of inputs; the ASan build (STUFARIUM_ASAN) runs the same test.

#include "platform/script/Interpreter.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace script;

namespace {

const char *seeds[] = {
    "function Fak(n : Integer) : Integer;\nbegin if n <= 1 then Result := 1 else Result := n * Fak(n - 1); end;\n"
    "var a : array of Integer; i : Integer; s : string;\nbegin SetLength(a, 5); for i := 0 to High(a) do a[i] := Fak(i);\n"
    "s := Format('%d-%s', [a[4], 'x']); while Length(s) < 20 do s := s + '.'; WriteLn(Copy(s, 2, 5)); end.",
    "var l : TStringList; v : Variant; e : Integer;\nbegin l := TStringList.Create; try l.Add('a'); v := l.Count;\n"
    "case v of 1: e := 1 div (v - 1); end; except on E: Exception do WriteLn(E.Message); end; l.Free; end.",
    "type TDrei = array[1..3] of string;\nconst C = 3;\nvar t : TDrei; d : TDateTime; st : set of 0..9;\nbegin st := [1..C]; t[C] := 'x';\n"
    "d := EncodeDate(2020, 1, 1); with TStringList.Create do begin Text := t[3]; Free; end;\n"
    "repeat d := d + 1 until FormatDateTime('d', d) = '5'; if 2 in st then WriteLn(DateToStr(d)); end."};

QString mutate(QString s, QRandomGenerator &rng)
{
    static const QStringList pieces = {"begin", "end", ";", "(", ")", "[", "]", "'", "{", "*)", ":=", "..", ".", ",",
                                       "0", "-1", "nil", "if", "then", "else", "try", "except", "finally", "raise",
                                       "for", "to", "do", "while", "repeat", "until", "case", "of", "var", "x",
                                       "function", "procedure", "Result", "Exit", "Break", "#", "$", "1e999", "''"};
    const int edits = 1 + int(rng.bounded(2));
    for (int e = 0; e < edits && !s.isEmpty(); ++e) {
        const qsizetype pos = qsizetype(rng.bounded(int(s.size())));
        switch (rng.bounded(4)) {
        case 0: s.remove(pos, qsizetype(1 + rng.bounded(6))); break;
        case 1: s.insert(pos, pieces[int(rng.bounded(int(pieces.size())))]); break;
        case 2: s.insert(pos, s.mid(qsizetype(rng.bounded(int(s.size()))), qsizetype(rng.bounded(30)))); break;
        default: s[pos] = QChar(char16_t(32 + rng.bounded(95))); break;
        }
    }
    return s;
}

TEST(Robustness, SeedScriptsRunCleanly)
{
    for (const char *seed : seeds) {
        Interpreter in;
        in.setOutputHandler([](const QString &) {});
        in.setSource(QString::fromUtf8(seed));
        try {
            in.compile();
            in.run();
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST(Robustness, MutatedScriptsNeverCrashOrHang)
{
    QRandomGenerator rng(20240611);
    int compiled = 0, ran = 0;
    for (int i = 0; i < 1500; ++i) {
        const QString source = mutate(QString::fromUtf8(seeds[i % 3]), rng);
        Interpreter in;
        in.setOutputHandler([](const QString &) {});
        in.setMessageHandler([](const QString &) {});
        in.setSource(source);
        int statements = 0;
        in.debugger().setLineHook([&](int) {
            if (++statements > 20000) // a mutation may loop forever: the host stops it
                in.stop();
        });
        try {
            in.compile();
            ++compiled;
            in.run();
            ++ran;
        } catch (const CompileError &e) {
            EXPECT_GT(e.line(), 0) << source.toStdString();
        } catch (const RuntimeError &) {
        } catch (const ScriptAborted &) {
        }
    }
    EXPECT_GT(compiled, 30); // the mutations still reach the compiler and the runtime
    EXPECT_GT(ran, 15);
}

TEST(Robustness, DeeplyNestedInputIsAnError)
{
    Interpreter in;
    in.setSource("begin WriteLn(" + QString(5000, u'(') + "1" + QString(5000, u')') + "); end.");
    EXPECT_THROW(in.compile(), CompileError);
    in.setSource("begin " + QString("begin ").repeated(3000) + QString("end; ").repeated(3000) + "end.");
    EXPECT_THROW(in.compile(), CompileError);
}

TEST(Robustness, HugeAllocationsAreScriptErrors)
{
    Interpreter in;
    in.setSource("var a : array of Integer; s : string;\nbegin\n  SetLength(a, 2000000000);\nend.");
    in.compile();
    EXPECT_THROW(in.run(), RuntimeError);
    in.setSource("var a : array[1..2000000000] of Integer;\nbegin end.");
    EXPECT_THROW(in.compile(), CompileError);
}

} // namespace
