#include "platform/script/Intrinsics.h"

#include "platform/script/Errors.h"

#include <algorithm>
#include <cmath>

namespace script {

namespace {

ExprP lambda(std::vector<ExprP> kids, TypeP t, LambdaExpr::Fn fn)
{
    return std::make_unique<LambdaExpr>(std::move(kids), std::move(t), std::move(fn));
}

ExprP constant(Value v, TypeP t) { return std::make_unique<ConstExpr>(std::move(v), std::move(t)); }

double randomUnit()
{
    static uint64_t state = 0x9E3779B97F4A7C15ull;
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return double(state >> 11) / double(1ull << 53);
}

// SetLength of a dynamic array, one level of its dimensions after the other.
void resize(Value &v, const std::vector<TypeP> &levels, const std::vector<int64_t> &sizes, size_t level)
{
    std::shared_ptr<ArrayData> a;
    if (v.kind() == Kind::Array && v.rawArray()) {
        a = v.rawArray();
        if (a.use_count() > 2) // shared with another variable: this one gets its own copy, as Pascal does
            a = std::make_shared<ArrayData>(*a);
    } else {
        a = std::make_shared<ArrayData>();
    }
    const size_t n = size_t(sizes[level]);
    const TypeP &elem = levels[level]->element;
    const size_t old = a->items.size();
    a->items.resize(n);
    for (size_t i = old; i < n; ++i)
        a->items[i] = defaultValue(*elem);
    if (level + 1 < sizes.size())
        for (Value &item : a->items)
            resize(item, levels, sizes, level + 1);
    v = Value(a);
}

// Exit, Break and Continue are statements; as a value they are a mistake.
ExprP compileStatement(IntrinsicCall &c)
{
    c.fail(QStringLiteral("%1 ist eine Anweisung").arg(c.name));
}

ExprP compileLengthHighLow(IntrinsicCall &c)
{
    std::vector<ExprP> k;
    c.count(1, 1);
    k.push_back(c.value(*c.args[0]));
    const TypeKind t = k[0]->type->kind;
    if (t != TypeKind::String && t != TypeKind::Array && t != TypeKind::Variant && t != TypeKind::Char)
        c.fail(QStringLiteral("%1 braucht eine Zeichenkette oder ein Array").arg(c.name));
    const int which = c.name == QLatin1String("length") ? 0 : c.name == QLatin1String("high") ? 1 : 2;
    return lambda(std::move(k), Type::integer(), [which](Runtime &rt, std::vector<ExprP> &x) {
        const Value v = x[0]->eval(rt);
        if (v.kind() == Kind::Array) {
            const ArrayData &a = *v.rawArray();
            return Value(which == 0 ? int64_t(a.items.size()) : which == 1 ? a.high() : a.low);
        }
        const int64_t len = v.toString().size();
        return Value(which == 0 ? len : which == 1 ? len : int64_t(1));
    });
}

ExprP compileSetLength(IntrinsicCall &c)
{
    std::vector<ExprP> k;
    if (c.args.empty())
        c.count(2, 2);
    k.push_back(c.variable(*c.args[0]));
    const TypeP t = k[0]->type;
    if (t->kind == TypeKind::String) {
        c.count(2, 2);
        k.push_back(c.coerce(c.value(*c.args[1]), Type::integer(), *c.args[1]));
        return lambda(std::move(k), Type::voidType(), [](Runtime &rt, std::vector<ExprP> &x) {
            const int64_t len = x[1]->evalInt(rt);
            if (len < 0 || len > 100'000'000)
                throw ScriptException(QStringLiteral("ERangeError"), QStringLiteral("Ungültige Länge %1").arg(len));
            Value *p = x[0]->address(rt, nullptr);
            QString &s = p->rawString();
            const qsizetype old = s.size();
            s.resize(qsizetype(len));
            for (qsizetype i = old; i < s.size(); ++i)
                s[i] = QChar(u' ');
            return Value();
        });
    }
    if (t->kind != TypeKind::Array || !t->dynamic)
        c.fail(QStringLiteral("SetLength braucht ein dynamisches Array oder eine Zeichenkette"));
    std::vector<TypeP> levels;
    TypeP cur = t;
    for (size_t i = 1; i < c.args.size(); ++i) {
        if (!cur || cur->kind != TypeKind::Array || !cur->dynamic)
            c.fail(QStringLiteral("Zu viele Dimensionen für SetLength"));
        levels.push_back(cur);
        k.push_back(c.coerce(c.value(*c.args[i]), Type::integer(), *c.args[i]));
        cur = cur->element;
    }
    if (levels.empty())
        c.count(2, 2);
    return lambda(std::move(k), Type::voidType(), [levels](Runtime &rt, std::vector<ExprP> &x) {
        std::vector<int64_t> sizes;
        for (size_t i = 1; i < x.size(); ++i) {
            sizes.push_back(x[i]->evalInt(rt));
            if (sizes.back() < 0 || sizes.back() > 50'000'000)
                throw ScriptException(QStringLiteral("ERangeError"), QStringLiteral("Ungültige Länge %1").arg(sizes.back()));
        }
        Value holder;
        Value *p = x[0]->address(rt, &holder);
        resize(*p, levels, sizes, 0);
        return Value();
    });
}

ExprP compileIncDec(IntrinsicCall &c)
{
    std::vector<ExprP> k;
    c.count(1, 2);
    k.push_back(c.variable(*c.args[0]));
    const TypeKind t = k[0]->type->kind;
    if (t != TypeKind::Integer && t != TypeKind::Char && t != TypeKind::Variant)
        c.fail(QStringLiteral("%1 braucht eine ganzzahlige Variable").arg(c.name));
    k.push_back(c.args.size() == 2 ? c.coerce(c.value(*c.args[1]), Type::integer(), *c.args[1]) : constant(Value(int64_t(1)), Type::integer()));
    const int64_t sign = c.name == QLatin1String("inc") ? 1 : -1;
    if (auto *lv = dynamic_cast<LocalVar *>(k[0].get()); lv && t == TypeKind::Integer) {
        const int slot = lv->slot;
        return lambda(std::move(k), Type::voidType(), [slot, sign](Runtime &rt, std::vector<ExprP> &x) {
            Value &v = rt.frame->cells[slot];
            v.setInt(int64_t(uint64_t(v.rawInt()) + uint64_t(sign * x[1]->evalInt(rt))));
            return Value();
        });
    }
    return lambda(std::move(k), Type::voidType(), [sign, t](Runtime &rt, std::vector<ExprP> &x) {
        const int64_t d = sign * x[1]->evalInt(rt);
        Value holder;
        Value *p = x[0]->address(rt, &holder);
        const int64_t v = int64_t(uint64_t(p->toInt()) + uint64_t(d));
        if (t == TypeKind::Char)
            *p = Value::character(char16_t(v));
        else
            *p = Value(v);
        return Value();
    });
}

ExprP compileOrd(IntrinsicCall &c)
{
    std::vector<ExprP> k;
    c.count(1, 1);
    k.push_back(c.value(*c.args[0]));
    if (!k[0]->type->isOrdinal() && k[0]->type->kind != TypeKind::Variant)
        c.fail(QStringLiteral("Ord braucht einen ordinalen Wert"));
    return lambda(std::move(k), Type::integer(), [](Runtime &rt, std::vector<ExprP> &x) {
        const Value v = x[0]->eval(rt);
        return Value(v.kind() == Kind::String ? int64_t(v.toChar()) : v.toInt());
    });
}

ExprP compileChr(IntrinsicCall &c)
{
    c.count(1, 1);
    return charFromCode(c.coerce(c.value(*c.args[0]), Type::integer(), *c.args[0]));
}

ExprP compileSuccPred(IntrinsicCall &c)
{
    std::vector<ExprP> k;
    c.count(1, 1);
    k.push_back(c.value(*c.args[0]));
    const TypeP t = k[0]->type;
    if (!t->isOrdinal())
        c.fail(QStringLiteral("%1 braucht einen ordinalen Wert").arg(c.name));
    const int64_t d = c.name == QLatin1String("succ") ? 1 : -1;
    return lambda(std::move(k), t, [d, t](Runtime &rt, std::vector<ExprP> &x) {
        const int64_t v = x[0]->evalInt(rt) + d;
        if (t->kind == TypeKind::Char)
            return Value::character(char16_t(v));
        if (t->kind == TypeKind::Boolean)
            return Value(v != 0);
        return Value(v);
    });
}

ExprP compileAssigned(IntrinsicCall &c)
{
    std::vector<ExprP> k;
    c.count(1, 1);
    k.push_back(c.value(*c.args[0]));
    return lambda(std::move(k), Type::boolean(), [](Runtime &rt, std::vector<ExprP> &x) {
        const Value v = x[0]->eval(rt);
        if (v.kind() == Kind::Array)
            return Value(!v.rawArray()->items.empty());
        return Value(v.kind() == Kind::Object && v.rawObject() && !v.rawObject()->isFreed());
    });
}

ExprP compileFreeAndNil(IntrinsicCall &c)
{
    std::vector<ExprP> k;
    c.count(1, 1);
    k.push_back(c.variable(*c.args[0]));
    return lambda(std::move(k), Type::voidType(), [](Runtime &rt, std::vector<ExprP> &x) {
        Value *p = x[0]->address(rt, nullptr);
        if (auto o = p->toObject())
            o->free();
        *p = Value::nil();
        return Value();
    });
}

ExprP compileCopy(IntrinsicCall &c)
{
    std::vector<ExprP> k;
    c.count(2, 3);
    k.push_back(c.value(*c.args[0]));
    if (k[0]->type->kind == TypeKind::Array) {
        const TypeP t = Type::dynamicArray(k[0]->type->element);
        k.push_back(c.coerce(c.value(*c.args[1]), Type::integer(), *c.args[1]));
        k.push_back(c.args.size() > 2 ? c.coerce(c.value(*c.args[2]), Type::integer(), *c.args[2]) : constant(Value(int64_t(INT32_MAX)), Type::integer()));
        return lambda(std::move(k), t, [](Runtime &rt, std::vector<ExprP> &x) {
            const auto src = x[0]->eval(rt).toArray();
            const int64_t from = std::clamp<int64_t>(x[1]->evalInt(rt), 0, int64_t(src->items.size()));
            const int64_t n = std::clamp<int64_t>(x[2]->evalInt(rt), 0, int64_t(src->items.size()) - from);
            auto a = std::make_shared<ArrayData>();
            a->items.assign(src->items.begin() + from, src->items.begin() + from + n);
            return Value(a);
        });
    }
    k[0] = c.coerce(std::move(k[0]), Type::string(), *c.args[0]);
    k.push_back(c.coerce(c.value(*c.args[1]), Type::integer(), *c.args[1]));
    k.push_back(c.args.size() > 2 ? c.coerce(c.value(*c.args[2]), Type::integer(), *c.args[2]) : constant(Value(int64_t(INT32_MAX)), Type::integer()));
    return lambda(std::move(k), Type::string(), [](Runtime &rt, std::vector<ExprP> &x) {
        const QString s = x[0]->eval(rt).toString();
        int64_t from = x[1]->evalInt(rt);
        int64_t count = x[2]->evalInt(rt);
        if (from < 1)
            from = 1;
        if (from > s.size() || count <= 0)
            return Value(QString());
        count = std::min<int64_t>(count, s.size() - from + 1);
        return Value(s.mid(qsizetype(from - 1), qsizetype(count)));
    });
}

ExprP compileDelete(IntrinsicCall &c)
{
    std::vector<ExprP> k;
    c.count(3, 3);
    k.push_back(c.variable(*c.args[0]));
    if (k[0]->type->kind != TypeKind::String)
        c.fail(QStringLiteral("Delete braucht eine Zeichenkette"));
    k.push_back(c.coerce(c.value(*c.args[1]), Type::integer(), *c.args[1]));
    k.push_back(c.coerce(c.value(*c.args[2]), Type::integer(), *c.args[2]));
    return lambda(std::move(k), Type::voidType(), [](Runtime &rt, std::vector<ExprP> &x) {
        const int64_t from = x[1]->evalInt(rt), count = x[2]->evalInt(rt);
        QString &s = x[0]->address(rt, nullptr)->rawString();
        if (from >= 1 && from <= s.size() && count > 0)
            s.remove(qsizetype(from - 1), qsizetype(std::min<int64_t>(count, s.size() - from + 1)));
        return Value();
    });
}

ExprP compileInsert(IntrinsicCall &c)
{
    std::vector<ExprP> k;
    c.count(3, 3);
    k.push_back(c.coerce(c.value(*c.args[0]), Type::string(), *c.args[0]));
    k.push_back(c.variable(*c.args[1]));
    if (k[1]->type->kind != TypeKind::String)
        c.fail(QStringLiteral("Insert braucht eine Zeichenkette"));
    k.push_back(c.coerce(c.value(*c.args[2]), Type::integer(), *c.args[2]));
    return lambda(std::move(k), Type::voidType(), [](Runtime &rt, std::vector<ExprP> &x) {
        const QString what = x[0]->eval(rt).toString();
        const int64_t at = x[2]->evalInt(rt);
        QString &s = x[1]->address(rt, nullptr)->rawString();
        s.insert(qsizetype(std::clamp<int64_t>(at, 1, s.size() + 1) - 1), what);
        return Value();
    });
}

ExprP compileIncludeExclude(IntrinsicCall &c)
{
    std::vector<ExprP> k;
    c.count(2, 2);
    k.push_back(c.variable(*c.args[0]));
    if (k[0]->type->kind != TypeKind::Set)
        c.fail(QStringLiteral("%1 braucht eine Menge").arg(c.name));
    k.push_back(c.value(*c.args[1]));
    const bool add = c.name == QLatin1String("include");
    return lambda(std::move(k), Type::voidType(), [add](Runtime &rt, std::vector<ExprP> &x) {
        const int64_t v = x[1]->evalInt(rt);
        if (v < 0 || v > 255)
            throw ScriptException(QStringLiteral("ERangeError"), QStringLiteral("Mengenelement %1 ungültig").arg(v));
        Value *p = x[0]->address(rt, nullptr);
        SetBits bits = p->toSet();
        bits.set(size_t(v), add);
        *p = Value::set(bits);
        return Value();
    });
}

ExprP compileWrite(IntrinsicCall &c)
{
    std::vector<ExprP> k;
    for (const Node *a : c.args)
        k.push_back(c.value(*a));
    // Write prints a line of its own as WriteLn does: the console has no partial lines.
    return lambda(std::move(k), Type::voidType(), [](Runtime &rt, std::vector<ExprP> &x) {
        QString line;
        for (auto &e : x)
            line += e->eval(rt).toString();
        rt.print(line);
        return Value();
    });
}

ExprP compileAbsSqr(IntrinsicCall &c)
{
    std::vector<ExprP> k;
    c.count(1, 1);
    k.push_back(c.value(*c.args[0]));
    const TypeKind t = k[0]->type->kind;
    const bool isAbs = c.name == QLatin1String("abs");
    if (t == TypeKind::Integer)
        return lambda(std::move(k), Type::integer(), [isAbs](Runtime &rt, std::vector<ExprP> &x) {
            const int64_t v = x[0]->evalInt(rt);
            return Value(isAbs ? (v < 0 ? int64_t(0 - uint64_t(v)) : v) : int64_t(uint64_t(v) * uint64_t(v)));
        });
    if (t != TypeKind::Float && t != TypeKind::Variant && t != TypeKind::DateTime)
        c.fail(QStringLiteral("%1 braucht eine Zahl").arg(c.name));
    return lambda(std::move(k), Type::floating(), [isAbs](Runtime &rt, std::vector<ExprP> &x) {
        const double v = x[0]->evalFloat(rt);
        return Value(isAbs ? std::fabs(v) : v * v);
    });
}

ExprP compileMinMax(IntrinsicCall &c)
{
    std::vector<ExprP> k;
    c.count(2, 2);
    k.push_back(c.value(*c.args[0]));
    k.push_back(c.value(*c.args[1]));
    const bool isMin = c.name == QLatin1String("min");
    if (k[0]->type->kind == TypeKind::Integer && k[1]->type->kind == TypeKind::Integer)
        return lambda(std::move(k), Type::integer(), [isMin](Runtime &rt, std::vector<ExprP> &x) {
            const int64_t a = x[0]->evalInt(rt), b = x[1]->evalInt(rt);
            return Value(isMin ? std::min(a, b) : std::max(a, b));
        });
    k[0] = c.coerce(std::move(k[0]), Type::floating(), *c.args[0]);
    k[1] = c.coerce(std::move(k[1]), Type::floating(), *c.args[1]);
    return lambda(std::move(k), Type::floating(), [isMin](Runtime &rt, std::vector<ExprP> &x) {
        const double a = x[0]->evalFloat(rt), b = x[1]->evalFloat(rt);
        return Value(isMin ? std::min(a, b) : std::max(a, b));
    });
}

ExprP compileRandom(IntrinsicCall &c)
{
    std::vector<ExprP> k;
    c.count(0, 1);
    if (c.args.empty())
        return lambda({}, Type::floating(), [](Runtime &, std::vector<ExprP> &) { return Value(randomUnit()); });
    k.push_back(c.coerce(c.value(*c.args[0]), Type::integer(), *c.args[0]));
    return lambda(std::move(k), Type::integer(), [](Runtime &rt, std::vector<ExprP> &x) {
        const int64_t range = x[0]->evalInt(rt);
        return Value(range <= 0 ? int64_t(0) : int64_t(randomUnit() * double(range)));
    });
}

} // namespace

ExprP charFromCode(ExprP code)
{
    std::vector<ExprP> kids;
    kids.push_back(std::move(code));
    return std::make_unique<LambdaExpr>(std::move(kids), Type::character(), [](Runtime &rt, std::vector<ExprP> &k) {
        const int64_t v = k[0]->evalInt(rt);
        if (v < 0 || v > 0xFFFF)
            throw ScriptException(QStringLiteral("ERangeError"), QStringLiteral("Zeichencode %1 ungültig").arg(v));
        return Value::character(char16_t(v));
    });
}

void IntrinsicCall::fail(const QString &message) const
{
    throw CompileError(scriptName_, node.line, node.column, message);
}

void IntrinsicCall::count(size_t required, size_t max)
{
    checkCount(args.size(), max, required);
}

const std::vector<Intrinsic> &intrinsics()
{
    static const std::vector<Intrinsic> table = {
        {"Length", "function Length(S) : Integer", compileLengthHighLow},
        {"High", "function High(A) : Integer", compileLengthHighLow},
        {"Low", "function Low(A) : Integer", compileLengthHighLow},
        {"SetLength", "procedure SetLength(var A; NewLength : Integer)", compileSetLength},
        {"Inc", "procedure Inc(var X; N : Integer = 1)", compileIncDec},
        {"Dec", "procedure Dec(var X; N : Integer = 1)", compileIncDec},
        {"Ord", "function Ord(X) : Integer", compileOrd},
        {"Chr", "function Chr(X : Integer) : Char", compileChr},
        {"Succ", "function Succ(X)", compileSuccPred},
        {"Pred", "function Pred(X)", compileSuccPred},
        {"Assigned", "function Assigned(P) : Boolean", compileAssigned},
        {"FreeAndNil", "procedure FreeAndNil(var Obj)", compileFreeAndNil},
        {"Copy", "function Copy(S : String; Index, Count : Integer) : String", compileCopy},
        {"Delete", "procedure Delete(var S : String; Index, Count : Integer)", compileDelete},
        {"Insert", "procedure Insert(Source : String; var S : String; Index : Integer)", compileInsert},
        {"Include", "procedure Include(var S; Element)", compileIncludeExclude},
        {"Exclude", "procedure Exclude(var S; Element)", compileIncludeExclude},
        {"WriteLn", "procedure WriteLn(...)", compileWrite},
        {"Write", "procedure Write(...)", compileWrite},
        {"Abs", "function Abs(X)", compileAbsSqr},
        {"Sqr", "function Sqr(X)", compileAbsSqr},
        {"Min", "function Min(A, B)", compileMinMax},
        {"Max", "function Max(A, B)", compileMinMax},
        {"Random", "function Random(Range : Integer = 0)", compileRandom},
        {"Exit", "procedure Exit(Result = nil)", compileStatement},
        {"Break", "procedure Break", compileStatement},
        {"Continue", "procedure Continue", compileStatement},
    };
    return table;
}

const Intrinsic *findIntrinsic(const QString &name)
{
    const auto &table = intrinsics();
    const auto found = std::find_if(table.begin(), table.end(), [&](const Intrinsic &intrinsic) {
        return name.compare(intrinsic.name, Qt::CaseInsensitive) == 0;
    });
    return found == table.end() ? nullptr : &*found;
}

} // namespace script
