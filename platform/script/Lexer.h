#pragma once
// Splits script text into tokens. Names are case-insensitive: `lower` holds the folded form.

#include <QString>
#include <cstdint>
#include <vector>

namespace script {

enum class Tok {
    End, Ident, IntLit, FloatLit, StrLit,
    Plus, Minus, Star, Slash, Eq, NotEq, Less, Greater, LessEq, GreaterEq, Assign,
    LParen, RParen, LBracket, RBracket, Comma, Semicolon, Colon, Dot, DotDot, Caret, At,
    // keywords
    And, Array, As, Begin, Case, Const, Constructor, Div, Do, Downto, Else, EndKw, Except, Finally, For,
    Forward, Function, If, In, Is, Mod, Nil, Not, Of, Or, Out, Procedure, Program, Property, Raise, Repeat,
    Set, Shl, Shr, Then, To, Try, Type, Until, Uses, Var, While, With, Xor
};

struct Token {
    Tok type = Tok::End;
    QString text;   // identifiers as written, string literal contents
    QString lower;  // identifiers folded to lower case
    int64_t intValue = 0;
    double floatValue = 0;
    int line = 1;
    int column = 1;
};

// Throws CompileError on a malformed token (unterminated string or comment, stray character).
std::vector<Token> tokenize(const QString &source, const QString &scriptName = QString());

QString tokenName(Tok type);

} // namespace script
