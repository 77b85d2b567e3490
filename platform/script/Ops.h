#pragma once
// Operators on values whose kinds are known only at run time (variants), and run-time conversion to a
// static type. Typed code never comes here.

#include "platform/script/Lexer.h"
#include "platform/script/Types.h"

namespace script {

Value dynamicArith(Tok op, const Value &a, const Value &b);
bool dynamicCompare(Tok op, const Value &a, const Value &b);
Value dynamicUnary(Tok op, const Value &a);
Value convertTo(const Value &v, const Type &type); // raises EConvertError when impossible
[[noreturn]] void divisionByZero();

inline int64_t checkedDiv(int64_t a, int64_t b)
{
    if (b == 0)
        divisionByZero();
    if (b == -1)
        return int64_t(0 - uint64_t(a)); // INT64_MIN div -1 wraps instead of trapping
    return a / b;
}

inline int64_t checkedMod(int64_t a, int64_t b)
{
    if (b == 0)
        divisionByZero();
    if (b == -1)
        return 0;
    return a % b;
}

} // namespace script
