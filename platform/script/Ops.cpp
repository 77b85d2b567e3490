#include "platform/script/Ops.h"

#include "platform/script/Errors.h"
#include "platform/script/Registry.h"
#include "platform/script/Text.h"

#include <cmath>

namespace script {

namespace {

[[noreturn]] void invalidOp(const Value &a, const Value &b)
{
    throw ScriptException(QStringLiteral("EVariantError"),
                          QStringLiteral("Ungültige Operation für %1 und %2").arg(a.kindName(), b.kindName()));
}

bool isText(const Value &v) { return v.kind() == Kind::String || v.kind() == Kind::Char; }
bool isIntegral(const Value &v)
{
    return v.kind() == Kind::Integer || v.kind() == Kind::Boolean || v.kind() == Kind::Empty;
}

} // namespace

void divisionByZero()
{
    throw ScriptException(QStringLiteral("EDivByZero"), QStringLiteral("Division durch Null"));
}

Value dynamicArith(Tok op, const Value &a, const Value &b)
{
    if (a.isNull() || b.isNull())
        return Value::null();
    if (a.kind() == Kind::Set && b.kind() == Kind::Set) {
        const SetBits x = a.toSet(), y = b.toSet();
        switch (op) {
        case Tok::Plus: return Value::set(x | y);
        case Tok::Minus: return Value::set(x & ~y);
        case Tok::Star: return Value::set(x & y);
        default: invalidOp(a, b);
        }
    }
    if (op == Tok::Plus && isText(a) && isText(b))
        return Value(a.toString() + b.toString());
    if (op == Tok::And || op == Tok::Or || op == Tok::Xor) {
        if (a.kind() == Kind::Boolean || b.kind() == Kind::Boolean) {
            const bool x = a.toBool(), y = b.toBool();
            return Value(op == Tok::And ? (x && y) : op == Tok::Or ? (x || y) : (x != y));
        }
        const int64_t x = a.toInt(), y = b.toInt();
        return Value(op == Tok::And ? (x & y) : op == Tok::Or ? (x | y) : (x ^ y));
    }
    if (op == Tok::Div || op == Tok::Mod || op == Tok::Shl || op == Tok::Shr) {
        const int64_t x = a.toInt(), y = b.toInt();
        switch (op) {
        case Tok::Div: return Value(checkedDiv(x, y));
        case Tok::Mod: return Value(checkedMod(x, y));
        case Tok::Shl: return Value(int64_t(uint64_t(x) << (y & 63)));
        default: return Value(int64_t(uint64_t(x) >> (y & 63)));
        }
    }
    if (a.kind() == Kind::Object || b.kind() == Kind::Object || a.kind() == Kind::Array || b.kind() == Kind::Array)
        invalidOp(a, b);
    if (op != Tok::Slash && isIntegral(a) && isIntegral(b)) {
        const int64_t x = a.toInt(), y = b.toInt();
        switch (op) {
        case Tok::Plus: return Value(int64_t(uint64_t(x) + uint64_t(y)));
        case Tok::Minus: return Value(int64_t(uint64_t(x) - uint64_t(y)));
        case Tok::Star: return Value(int64_t(uint64_t(x) * uint64_t(y)));
        default: invalidOp(a, b);
        }
    }
    const double x = a.toFloat(), y = b.toFloat();
    const bool date = (a.kind() == Kind::DateTime) != (b.kind() == Kind::DateTime);
    switch (op) {
    case Tok::Plus: return date ? Value::dateTime(x + y) : Value(x + y);
    case Tok::Minus: return date && a.kind() == Kind::DateTime ? Value::dateTime(x - y) : Value(x - y);
    case Tok::Star: return Value(x * y);
    case Tok::Slash:
        if (y == 0)
            throw ScriptException(QStringLiteral("EZeroDivide"), QStringLiteral("Division durch Null"));
        return Value(x / y);
    default: invalidOp(a, b);
    }
}

bool dynamicCompare(Tok op, const Value &a, const Value &b)
{
    int c = 0;
    if (a.isNull() || b.isNull() || a.isEmpty() || b.isEmpty()) {
        const bool an = a.isNull() || a.isEmpty(), bn = b.isNull() || b.isEmpty();
        if (an && bn) {
            c = 0;
        } else if (a.isEmpty() || b.isEmpty()) { // Unassigned compares like 0 or ''
            const Value &other = a.isEmpty() ? b : a;
            const Value zero = isText(other) ? Value(QString()) : Value(int64_t(0));
            return a.isEmpty() ? dynamicCompare(op, zero, b) : dynamicCompare(op, a, zero);
        } else {
            return op == Tok::NotEq;
        }
    } else if (a.kind() == Kind::Object || b.kind() == Kind::Object) {
        const bool same = a.toObject() == b.toObject();
        if (op == Tok::Eq)
            return same;
        if (op == Tok::NotEq)
            return !same;
        invalidOp(a, b);
    } else if (a.kind() == Kind::Set && b.kind() == Kind::Set) {
        const SetBits x = a.toSet(), y = b.toSet();
        switch (op) {
        case Tok::Eq: return x == y;
        case Tok::NotEq: return x != y;
        case Tok::LessEq: return (x & ~y).none();
        case Tok::GreaterEq: return (y & ~x).none();
        default: invalidOp(a, b);
        }
    } else if (isText(a) && isText(b)) {
        c = QString::compare(a.toString(), b.toString(), Qt::CaseSensitive);
    } else if (a.kind() == Kind::Boolean && b.kind() == Kind::Boolean) {
        c = int(a.rawBool()) - int(b.rawBool());
    } else if (a.kind() == Kind::Integer && b.kind() == Kind::Integer) {
        c = a.rawInt() < b.rawInt() ? -1 : a.rawInt() > b.rawInt() ? 1 : 0;
    } else {
        const double x = a.toFloat(), y = b.toFloat();
        c = x < y ? -1 : x > y ? 1 : 0;
    }
    switch (op) {
    case Tok::Eq: return c == 0;
    case Tok::NotEq: return c != 0;
    case Tok::Less: return c < 0;
    case Tok::Greater: return c > 0;
    case Tok::LessEq: return c <= 0;
    case Tok::GreaterEq: return c >= 0;
    default: invalidOp(a, b);
    }
}

Value dynamicUnary(Tok op, const Value &a)
{
    if (a.isNull())
        return a;
    if (op == Tok::Not) {
        if (a.kind() == Kind::Boolean)
            return Value(!a.rawBool());
        return Value(~a.toInt());
    }
    if (op == Tok::Minus) {
        if (a.kind() == Kind::Integer)
            return Value(int64_t(0 - uint64_t(a.rawInt())));
        return Value(-a.toFloat());
    }
    if (a.isNumeric())
        return a;
    return Value(a.toFloat());
}

Value convertTo(const Value &v, const Type &type)
{
    switch (type.kind) {
    case TypeKind::Variant:
    case TypeKind::Void: return v;
    case TypeKind::Integer: return v.kind() == Kind::Integer ? v : Value(v.toInt());
    case TypeKind::Float: return v.kind() == Kind::Float ? v : Value(v.toFloat());
    case TypeKind::DateTime: {
        if (v.kind() == Kind::String) {
            if (auto d = text::parseDateTime(v.rawString()))
                return Value::dateTime(*d);
        }
        return Value::dateTime(v.toFloat());
    }
    case TypeKind::Boolean: return Value(v.toBool());
    case TypeKind::Char: return Value::character(v.toChar());
    case TypeKind::String: return Value(v.toString());
    case TypeKind::Set: return Value::set(v.toSet());
    case TypeKind::Array: {
        if (v.isEmpty())
            return defaultValue(type);
        return Value(v.toArray());
    }
    case TypeKind::Object: {
        auto o = v.toObject();
        if (o && type.cls) {
            if (!o->scriptClass())
                o->setScriptClass(type.cls);
            else if (!o->scriptClass()->inheritsFrom(*type.cls))
                throw ScriptException(QStringLiteral("EInvalidCast"),
                                      QStringLiteral("%1 ist kein %2").arg(o->scriptClass()->name(), type.cls->name()));
        }
        return Value(o);
    }
    }
    return v;
}

} // namespace script
