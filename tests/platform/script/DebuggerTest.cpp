// The debug interface as the script IDE drives it: breakpoints, stepping, call stack, watches.

#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

using namespace script;

namespace {

const char *program = "function Fak(n : Integer) : Integer;\n" // 1
                      "begin\n"                                // 2
                      "  if n <= 1 then\n"                     // 3
                      "    Result := 1\n"                      // 4
                      "  else\n"                               // 5
                      "    Result := n * Fak(n - 1);\n"        // 6
                      "end;\n"                                 // 7
                      "var x : Integer;\n"                     // 8
                      "begin\n"                                // 9
                      "  x := 3;\n"                            // 10
                      "  x := Fak(x);\n"                       // 11
                      "  WriteLn(x);\n"                        // 12
                      "end.";                                  // 13

struct Session {
    Interpreter in;
    QStringList out;
    std::vector<int> stops;
    std::function<void(int)> onPause;

    Session()
    {
        scripttest::capture(in, out);
        in.setSource(QString::fromUtf8(program));
        in.compile();
        in.debugger().setPauseHandler([this](int line) {
            stops.push_back(line);
            if (onPause)
                onPause(line);
        });
    }
};

TEST(Debugger, BreakpointsOnlyOnStatementLines)
{
    Session s;
    EXPECT_FALSE(s.in.debugger().setBreakpoint(2, true));  // "begin"
    EXPECT_FALSE(s.in.debugger().setBreakpoint(8, true));  // a declaration
    EXPECT_TRUE(s.in.debugger().setBreakpoint(4, true));
    EXPECT_EQ(s.in.debugger().breakpoints(), std::vector<int>{4});
    EXPECT_TRUE(s.in.debugger().executableLines().count(12));
}

TEST(Debugger, StopsAtBreakpointWithCallStackAndWatches)
{
    Session s;
    s.in.debugger().setBreakpoint(4, true);
    std::vector<Debugger::StackFrame> stack;
    QString watch, hint;
    s.onPause = [&](int) {
        stack = s.in.debugger().callStack();
        watch = s.in.debugger().evaluate("n * 10 + x").toString();
        hint = s.in.debugger().hint("n");
        EXPECT_TRUE(s.in.debugger().isPaused());
    };
    s.in.run();
    EXPECT_EQ(s.stops, std::vector<int>{4});
    ASSERT_EQ(stack.size(), 4u); // Fak(1), Fak(2), Fak(3), main
    EXPECT_EQ(stack[0].routine.toStdString(), "Fak");
    EXPECT_EQ(stack[0].line, 4);
    EXPECT_EQ(stack[1].line, 6);
    EXPECT_EQ(stack[3].line, 11);
    bool sawN = false;
    for (const auto &v : stack[1].locals)
        if (v.name == "n") {
            EXPECT_EQ(v.value.toStdString(), "2");
            sawN = true;
        }
    EXPECT_TRUE(sawN);
    EXPECT_EQ(watch.toStdString(), "13");
    EXPECT_EQ(hint.toStdString(), "value = 1: integer");
    EXPECT_EQ(s.out.join(',').toStdString(), "6");
}

TEST(Debugger, StepIntoOverAndOut)
{
    Session s;
    std::vector<std::function<void()>> plan = {
        [&] { s.in.debugger().stepOver(); }, // at 10 -> 11
        [&] { s.in.debugger().stepInto(); }, // at 11 -> 3 (inside Fak)
        [&] { s.in.debugger().stepOut(); },  // at 3 -> back in main, 12
        [&] { s.in.debugger().resume(); }};
    size_t next = 0;
    s.onPause = [&](int) {
        if (next < plan.size())
            plan[next++]();
    };
    s.in.debugger().stepInto(); // start paused on the first statement
    s.in.run();
    EXPECT_EQ(s.stops, (std::vector<int>{10, 11, 3, 12}));
}

TEST(Debugger, RunToLineAndPause)
{
    Session s;
    s.onPause = [&](int line) {
        if (line == 10)
            s.in.debugger().runToLine(6);
    };
    s.in.debugger().pause();
    s.in.run();
    EXPECT_EQ(s.stops, (std::vector<int>{10, 6}));
}

TEST(Debugger, LineHookSeesEveryStatement)
{
    Session s;
    std::vector<int> lines;
    s.in.debugger().setLineHook([&](int line) { lines.push_back(line); });
    s.in.run();
    EXPECT_EQ(lines, (std::vector<int>{10, 11, 3, 6, 3, 6, 3, 4, 12}));
}

TEST(Debugger, EvaluateErrorsAreReported)
{
    Session s;
    EXPECT_THROW(s.in.debugger().evaluate("unbekannt + 1"), CompileError);
    EXPECT_THROW(s.in.debugger().evaluate("1 div 0"), RuntimeError);
    EXPECT_EQ(s.in.debugger().hint("1 div 0").toStdString(), "");
    EXPECT_EQ(s.in.debugger().evaluate("Fak(4)").toInt(), 24);
}

} // namespace
