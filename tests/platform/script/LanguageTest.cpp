#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

using scripttest::runBody;
using scripttest::runScript;

namespace {

struct Case {
    const char *name;
    const char *source; // statements of the main block
    const char *output;
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class Expressions : public ::testing::TestWithParam<Case> {};

TEST_P(Expressions, PrintExpectedOutput)
{
    const Case &c = GetParam();
    const auto o = runBody(QString::fromUtf8(c.source));
    EXPECT_EQ(o.error.toStdString(), "");
    EXPECT_EQ(o.output.toStdString(), c.output);
}

INSTANTIATE_TEST_SUITE_P(Language, Expressions, ::testing::Values(
    Case{"Precedence", "WriteLn(2 + 3 * 4 - 10 div 3); WriteLn((2 + 3) * 4); WriteLn(-2 * 3 + 7 mod 4)", "11\n20\n-3"},
    Case{"IntegerOps", "WriteLn(1 shl 4, ' ', 256 shr 2, ' ', 6 and 3, ' ', 6 or 3, ' ', 6 xor 3, ' ', not 0)", "16 64 2 7 5 -1"},
    Case{"FloatDivision", "WriteLn(7 / 2); WriteLn(1 / 3); WriteLn(2.5 * 2)", "3.5\n0.333333333333333\n5"},
    Case{"Booleans", "WriteLn(True and not False); WriteLn((1 < 2) or (1 / 0 > 0)); WriteLn(True xor True)", "True\nTrue\nFalse"},
    Case{"StringConcatAndCompare", "WriteLn('ab' + 'cd'); WriteLn('abc' < 'abd'); WriteLn('a' = 'a'); WriteLn('B' > 'a')", "abcd\nTrue\nTrue\nFalse"},
    Case{"StringEscapes", "WriteLn('it''s'); WriteLn(Length('a'#13#10'b')); WriteLn(Ord(#65), Chr(66))", "it's\n4\n65B"},
    Case{"StringIndexOneBased", "WriteLn('Quarz'[1], 'Quarz'[5])", "Qz"},
    Case{"CaseInsensitiveNames", "WRITELN(inttostr(42)); writeln(UPPERCASE('x'))", "42\nX"},
    Case{"Sets", "WriteLn(3 in [1..5]); WriteLn('x' in ['a'..'f']); WriteLn(7 in [1, 3, 7])", "True\nFalse\nTrue"},
    Case{"Comments", "// line\n{ block } (* old style *) WriteLn('ok') { after }", "ok"}));

} // namespace
