#include "tests/support/TestSupport.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct Result {
    int exitCode;
    QString out;
    QString err;
};

const QByteArray kScript = "function Twice(x: Integer): Integer;\n" // 1
                           "begin\n"                                // 2
                           "  Result := x * 2;\n"                   // 3
                           "end;\n"                                 // 4
                           "\n"                                     // 5
                           "var\n"                                  // 6
                           "  i, s: Integer;\n"                     // 7
                           "begin\n"                                // 8
                           "  s := 0;\n"                            // 9
                           "  for i := 1 to 2 do\n"                 // 10
                           "    s := s + Twice(i);\n"               // 11
                           "  // \xE4nderung\n"                     // 12 (Windows-1252)
                           "  print('s=' + IntToStr(s) + ' \xFC');\n" // 13
                           "end.\n";                                // 14

class ScriptIdeDebugCommand : public ::testing::Test {
protected:
    Result run(const QByteArray &source, const QStringList &options)
    {
        folder.write(QStringLiteral("t.psc"), source);
        QProcess process;
        process.start(QStringLiteral(STUFARIUM_CLI), QStringList{"debug-script", folder.file(QStringLiteral("t.psc"))} + options);
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    // Path of the script file that `run` writes, used to check that error messages begin with it.
    QString file() const { return folder.file(QStringLiteral("t.psc")); }

    testsupport::TempFolder folder;
};

TEST_F(ScriptIdeDebugCommand, StopsAtEachBreakpointWithItsWatchesAndRefusesLinesWithoutAStatement)
{
    const Result r = run(kScript, {"--break", "11,12,3", "--watch", "s", "--watch", "x", "--watch", "Twice("});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, QStringLiteral("keine Haltestelle: 12\n"));
    EXPECT_EQ(r.out, QStringLiteral("stop 11\ns\tvalue = 0: integer\nx\t\nTwice(\t\n"
                                    "stop 3\ns\tvalue = 0: integer\nx\tvalue = 1: integer\nTwice(\t\n"
                                    "stop 11\ns\tvalue = 2: integer\nx\t\nTwice(\t\n"
                                    "stop 3\ns\tvalue = 2: integer\nx\tvalue = 2: integer\nTwice(\t\n"
                                    "out: s=6 ü\n"));
}

TEST_F(ScriptIdeDebugCommand, ErrorsNameFileLineAndColumnAndBadUsageExitsWith2)
{
    Result r = run("begin\n  y := 1;\nend.\n", {});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith(file() + QStringLiteral(":2:3: "))) << r.err.toStdString();
    EXPECT_EQ(r.out, QString());

    // A division by zero at run time: output printed before the fault is kept, and the error names
    // the line without a column.
    r = run("var a: Integer;\nbegin\n  print('vor');\n  a := 1 div (a - a);\nend.\n", {});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QStringLiteral("out: vor\n"));
    EXPECT_TRUE(r.err.startsWith(file() + QStringLiteral(":4: "))) << r.err.toStdString();

    // A non-numeric breakpoint list is a usage error: exit code 2 and the usage text.
    r = run(kScript, {"--break", "x"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("Aufruf: "))) << r.err.toStdString();
}

} // namespace
