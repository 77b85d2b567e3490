#pragma once
// Executable nodes the compiler produces. Every name is resolved already: variables are cells, calls point
// at their routine or host function. Typed nodes override the evalInt/evalFloat/evalBool fast paths so that
// integer and boolean code never builds a Value.

#include "platform/script/Errors.h"
#include "platform/script/Ops.h"
#include "platform/script/Registry.h"
#include "platform/script/Runtime.h"
#include "platform/script/Types.h"

#include <functional>

namespace script {

enum class Flow { Normal, Break, Continue, Exit };

struct Stmt {
    int line = 0;
    virtual ~Stmt() = default;
    virtual Flow exec(Runtime &rt) = 0;
};
using StmtP = std::unique_ptr<Stmt>;

inline void enter(Runtime &rt, const Stmt *s)
{
    if (rt.trap.load(std::memory_order_relaxed))
        rt.onStatement(s->line, s);
    else
        rt.frame->line = s->line;
}

struct Expr {
    TypeP type;
    virtual ~Expr() = default;
    virtual Value eval(Runtime &rt) = 0;
    virtual int64_t evalInt(Runtime &rt) { return eval(rt).toInt(); }
    virtual double evalFloat(Runtime &rt) { return eval(rt).toFloat(); }
    virtual bool evalBool(Runtime &rt) { return eval(rt).toBool(); }
    // Storage that var parameters and `:=` may write to; `keep` holds the array it lives in, if any.
    virtual Value *address(Runtime &, Value * /*keep*/) { return nullptr; }
    virtual bool assignable() const { return false; }
    virtual void assign(Runtime &rt, Value v)
    {
        Value *p = address(rt, nullptr);
        if (!p)
            throw ScriptException(QStringLiteral("Exception"), QStringLiteral("Zuweisung nicht möglich"));
        *p = std::move(v);
    }
    virtual bool pure() const { return false; } // no calls, no side effects
    virtual const Value *constant() const { return nullptr; }
};
using ExprP = std::unique_ptr<Expr>;

struct ParamInfo {
    QString name;
    TypeP type;
    ParamMode mode = ParamMode::Value;
    bool hasDefault = false;
    Value defaultValue;
};

struct LocalInfo {
    QString name;
    int slot = 0;
    TypeP type;
    bool byRef = false;
};

struct Routine {
    QString name;
    QString heading;
    int line = 0;
    bool isFunction = false;
    TypeP resultType;
    std::vector<ParamInfo> params;
    std::vector<TypeP> slotTypes; // [Result], params, locals, temporaries
    std::vector<LocalInfo> locals;
    StmtP body;
    int firstParamSlot() const { return isFunction ? 1 : 0; }
    // Initial slot values, copied on each call; static arrays are built fresh instead.
    std::vector<Value> initial;
    bool freshLocals = false;
    void prepareSlots()
    {
        initial.clear();
        freshLocals = false;
        for (const TypeP &t : slotTypes) {
            initial.push_back(defaultValue(*t));
            freshLocals = freshLocals || t->kind == TypeKind::Array;
        }
    }
};

// ---------------------------------------------------------------- values and variables

struct ConstExpr : Expr {
    Value v;
    ConstExpr(Value value, TypeP t) : v(std::move(value)) { type = std::move(t); }
    Value eval(Runtime &) override { return v; }
    int64_t evalInt(Runtime &) override { return v.kind() == Kind::Integer ? v.rawInt() : v.toInt(); }
    double evalFloat(Runtime &) override { return v.toFloat(); }
    bool evalBool(Runtime &) override { return v.toBool(); }
    bool pure() const override { return true; }
    const Value *constant() const override { return &v; }
};

struct LocalVar : Expr {
    int slot;
    LocalVar(int s, TypeP t) : slot(s) { type = std::move(t); }
    Value eval(Runtime &rt) override { return rt.frame->cells[slot]; }
    int64_t evalInt(Runtime &rt) override { return rt.frame->cells[slot].rawInt(); }
    double evalFloat(Runtime &rt) override
    {
        const Value &v = rt.frame->cells[slot];
        return v.kind() == Kind::Float ? v.rawFloat() : v.toFloat();
    }
    bool evalBool(Runtime &rt) override { return rt.frame->cells[slot].rawBool(); }
    Value *address(Runtime &rt, Value *) override { return &rt.frame->cells[slot]; }
    bool assignable() const override { return true; }
    bool pure() const override { return true; }
};

struct RefVar : Expr { // a var parameter: the slot holds a reference
    int slot;
    RefVar(int s, TypeP t) : slot(s) { type = std::move(t); }
    Value &target(Runtime &rt) const { return *rt.frame->cells[slot].rawRef(); }
    Value eval(Runtime &rt) override { return target(rt); }
    int64_t evalInt(Runtime &rt) override { return target(rt).toInt(); }
    Value *address(Runtime &rt, Value *) override { return &target(rt); }
    bool assignable() const override { return true; }
    bool pure() const override { return true; }
};

struct GlobalVar : Expr {
    int slot;
    GlobalVar(int s, TypeP t) : slot(s) { type = std::move(t); }
    Value eval(Runtime &rt) override { return rt.globals[size_t(slot)]; }
    int64_t evalInt(Runtime &rt) override { return rt.globals[size_t(slot)].rawInt(); }
    double evalFloat(Runtime &rt) override { return rt.globals[size_t(slot)].toFloat(); }
    bool evalBool(Runtime &rt) override { return rt.globals[size_t(slot)].rawBool(); }
    Value *address(Runtime &rt, Value *) override { return &rt.globals[size_t(slot)]; }
    bool assignable() const override { return true; }
    bool pure() const override { return true; }
};

struct CellVar : Expr { // a variable or object the host registered
    std::shared_ptr<Value> cell;
    CellVar(std::shared_ptr<Value> c, TypeP t) : cell(std::move(c)) { type = std::move(t); }
    Value eval(Runtime &) override { return *cell; }
    Value *address(Runtime &, Value *) override { return cell.get(); }
    bool assignable() const override { return true; }
    bool pure() const override { return true; }
};

// ---------------------------------------------------------------- conversions

struct IntToFloat : Expr {
    ExprP e;
    explicit IntToFloat(ExprP x) : e(std::move(x)) { type = Type::floating(); }
    Value eval(Runtime &rt) override { return Value(double(e->evalInt(rt))); }
    double evalFloat(Runtime &rt) override { return double(e->evalInt(rt)); }
    bool pure() const override { return e->pure(); }
};

struct Convert : Expr { // run-time conversion to the static type
    ExprP e;
    Convert(ExprP x, TypeP t) : e(std::move(x)) { type = std::move(t); }
    Value eval(Runtime &rt) override { return convertTo(e->eval(rt), *type); }
    int64_t evalInt(Runtime &rt) override { return e->eval(rt).toInt(); }
    double evalFloat(Runtime &rt) override { return e->eval(rt).toFloat(); }
    bool evalBool(Runtime &rt) override { return e->eval(rt).toBool(); }
    bool pure() const override { return e->pure(); }
};

// ---------------------------------------------------------------- operators

enum class Op { Add, Sub, Mul, Div, Mod, And, Or, Xor, Shl, Shr, Eq, Ne, Lt, Gt, Le, Ge };

template <Op O> inline int64_t intOp(int64_t a, int64_t b)
{
    if constexpr (O == Op::Add) return int64_t(uint64_t(a) + uint64_t(b));
    else if constexpr (O == Op::Sub) return int64_t(uint64_t(a) - uint64_t(b));
    else if constexpr (O == Op::Mul) return int64_t(uint64_t(a) * uint64_t(b));
    else if constexpr (O == Op::Div) return checkedDiv(a, b);
    else if constexpr (O == Op::Mod) return checkedMod(a, b);
    else if constexpr (O == Op::And) return a & b;
    else if constexpr (O == Op::Or) return a | b;
    else if constexpr (O == Op::Xor) return a ^ b;
    else if constexpr (O == Op::Shl) return int64_t(uint64_t(a) << (b & 63));
    else return int64_t(uint64_t(a) >> (b & 63));
}

template <Op O> struct IntBinary : Expr {
    ExprP l, r;
    IntBinary(ExprP a, ExprP b) : l(std::move(a)), r(std::move(b)) { type = Type::integer(); }
    int64_t evalInt(Runtime &rt) override
    {
        const int64_t a = l->evalInt(rt);
        return intOp<O>(a, r->evalInt(rt));
    }
    Value eval(Runtime &rt) override { return Value(evalInt(rt)); }
    double evalFloat(Runtime &rt) override { return double(evalInt(rt)); }
    bool pure() const override { return l->pure() && r->pure(); }
};

template <Op O> struct IntBinaryConst : Expr { // the right operand is a constant
    ExprP l;
    int64_t c;
    IntBinaryConst(ExprP a, int64_t k) : l(std::move(a)), c(k) { type = Type::integer(); }
    int64_t evalInt(Runtime &rt) override { return intOp<O>(l->evalInt(rt), c); }
    Value eval(Runtime &rt) override { return Value(evalInt(rt)); }
    double evalFloat(Runtime &rt) override { return double(evalInt(rt)); }
    bool pure() const override { return l->pure(); }
};

template <Op O, class T> inline bool compareOp(const T &a, const T &b)
{
    if constexpr (O == Op::Eq) return a == b;
    else if constexpr (O == Op::Ne) return a != b;
    else if constexpr (O == Op::Lt) return a < b;
    else if constexpr (O == Op::Gt) return a > b;
    else if constexpr (O == Op::Le) return a <= b;
    else return a >= b;
}

// A variable combined with a constant: the commonest shape in loops, read without a virtual call.
template <Op O, bool Global> struct IntVarConst : Expr {
    int slot;
    int64_t c;
    IntVarConst(int s, int64_t k) : slot(s), c(k) { type = Type::integer(); }
    int64_t evalInt(Runtime &rt) override
    {
        const Value &v = Global ? rt.globals[size_t(slot)] : rt.frame->cells[slot];
        return intOp<O>(v.rawInt(), c);
    }
    Value eval(Runtime &rt) override { return Value(evalInt(rt)); }
    double evalFloat(Runtime &rt) override { return double(evalInt(rt)); }
    bool pure() const override { return true; }
};

template <Op O, bool Global> struct CompareVarConst : Expr {
    int slot;
    int64_t c;
    CompareVarConst(int s, int64_t k) : slot(s), c(k) { type = Type::boolean(); }
    bool evalBool(Runtime &rt) override
    {
        const Value &v = Global ? rt.globals[size_t(slot)] : rt.frame->cells[slot];
        return compareOp<O>(v.rawInt(), c);
    }
    Value eval(Runtime &rt) override { return Value(evalBool(rt)); }
    bool pure() const override { return true; }
};

template <Op O> struct FloatBinary : Expr {
    ExprP l, r;
    FloatBinary(ExprP a, ExprP b) : l(std::move(a)), r(std::move(b)) { type = Type::floating(); }
    double evalFloat(Runtime &rt) override
    {
        const double a = l->evalFloat(rt);
        const double b = r->evalFloat(rt);
        if constexpr (O == Op::Add) return a + b;
        else if constexpr (O == Op::Sub) return a - b;
        else if constexpr (O == Op::Mul) return a * b;
        else {
            if (b == 0)
                throw ScriptException(QStringLiteral("EZeroDivide"), QStringLiteral("Division durch Null"));
            return a / b;
        }
    }
    Value eval(Runtime &rt) override { return Value(evalFloat(rt)); }
    bool pure() const override { return l->pure() && r->pure(); }
};


template <Op O> struct IntCompare : Expr {
    ExprP l, r;
    IntCompare(ExprP a, ExprP b) : l(std::move(a)), r(std::move(b)) { type = Type::boolean(); }
    bool evalBool(Runtime &rt) override
    {
        const int64_t a = l->evalInt(rt);
        return compareOp<O>(a, r->evalInt(rt));
    }
    Value eval(Runtime &rt) override { return Value(evalBool(rt)); }
    bool pure() const override { return l->pure() && r->pure(); }
};

template <Op O> struct FloatCompare : Expr {
    ExprP l, r;
    FloatCompare(ExprP a, ExprP b) : l(std::move(a)), r(std::move(b)) { type = Type::boolean(); }
    bool evalBool(Runtime &rt) override
    {
        const double a = l->evalFloat(rt);
        return compareOp<O>(a, r->evalFloat(rt));
    }
    Value eval(Runtime &rt) override { return Value(evalBool(rt)); }
    bool pure() const override { return l->pure() && r->pure(); }
};

template <Op O> struct StringCompare : Expr {
    ExprP l, r;
    StringCompare(ExprP a, ExprP b) : l(std::move(a)), r(std::move(b)) { type = Type::boolean(); }
    bool evalBool(Runtime &rt) override
    {
        const QString a = l->eval(rt).toString();
        const QString b = r->eval(rt).toString();
        return compareOp<O>(QString::compare(a, b, Qt::CaseSensitive), 0);
    }
    Value eval(Runtime &rt) override { return Value(evalBool(rt)); }
    bool pure() const override { return l->pure() && r->pure(); }
};

struct DynamicCompare : Expr {
    Tok op;
    ExprP l, r;
    DynamicCompare(Tok o, ExprP a, ExprP b) : op(o), l(std::move(a)), r(std::move(b)) { type = Type::boolean(); }
    bool evalBool(Runtime &rt) override
    {
        const Value a = l->eval(rt);
        return dynamicCompare(op, a, r->eval(rt));
    }
    Value eval(Runtime &rt) override { return Value(evalBool(rt)); }
    bool pure() const override { return l->pure() && r->pure(); }
};

struct DynamicArith : Expr {
    Tok op;
    ExprP l, r;
    DynamicArith(Tok o, ExprP a, ExprP b, TypeP t) : op(o), l(std::move(a)), r(std::move(b)) { type = std::move(t); }
    Value eval(Runtime &rt) override
    {
        const Value a = l->eval(rt);
        Value v = dynamicArith(op, a, r->eval(rt));
        return type->kind == TypeKind::Variant ? v : convertTo(v, *type);
    }
    bool pure() const override { return l->pure() && r->pure(); }
};

struct Concat : Expr {
    ExprP l, r;
    Concat(ExprP a, ExprP b) : l(std::move(a)), r(std::move(b)) { type = Type::string(); }
    Value eval(Runtime &rt) override
    {
        QString a = l->eval(rt).toString();
        a += r->eval(rt).toString();
        return Value(std::move(a));
    }
    bool pure() const override { return l->pure() && r->pure(); }
};

struct BoolAnd : Expr {
    ExprP l, r;
    BoolAnd(ExprP a, ExprP b) : l(std::move(a)), r(std::move(b)) { type = Type::boolean(); }
    bool evalBool(Runtime &rt) override { return l->evalBool(rt) && r->evalBool(rt); }
    Value eval(Runtime &rt) override { return Value(evalBool(rt)); }
    bool pure() const override { return l->pure() && r->pure(); }
};

struct BoolOr : Expr {
    ExprP l, r;
    BoolOr(ExprP a, ExprP b) : l(std::move(a)), r(std::move(b)) { type = Type::boolean(); }
    bool evalBool(Runtime &rt) override { return l->evalBool(rt) || r->evalBool(rt); }
    Value eval(Runtime &rt) override { return Value(evalBool(rt)); }
    bool pure() const override { return l->pure() && r->pure(); }
};

struct BoolXor : Expr {
    ExprP l, r;
    BoolXor(ExprP a, ExprP b) : l(std::move(a)), r(std::move(b)) { type = Type::boolean(); }
    bool evalBool(Runtime &rt) override
    {
        const bool a = l->evalBool(rt);
        return a != r->evalBool(rt);
    }
    Value eval(Runtime &rt) override { return Value(evalBool(rt)); }
    bool pure() const override { return l->pure() && r->pure(); }
};

struct BoolNot : Expr {
    ExprP e;
    explicit BoolNot(ExprP x) : e(std::move(x)) { type = Type::boolean(); }
    bool evalBool(Runtime &rt) override { return !e->evalBool(rt); }
    Value eval(Runtime &rt) override { return Value(evalBool(rt)); }
    bool pure() const override { return e->pure(); }
};

struct IntNeg : Expr {
    ExprP e;
    bool bitwise;
    IntNeg(ExprP x, bool notOp) : e(std::move(x)), bitwise(notOp) { type = Type::integer(); }
    int64_t evalInt(Runtime &rt) override
    {
        const int64_t v = e->evalInt(rt);
        return bitwise ? ~v : int64_t(0 - uint64_t(v));
    }
    Value eval(Runtime &rt) override { return Value(evalInt(rt)); }
    bool pure() const override { return e->pure(); }
};

struct FloatNeg : Expr {
    ExprP e;
    explicit FloatNeg(ExprP x) : e(std::move(x)) { type = Type::floating(); }
    double evalFloat(Runtime &rt) override { return -e->evalFloat(rt); }
    Value eval(Runtime &rt) override { return Value(evalFloat(rt)); }
    bool pure() const override { return e->pure(); }
};

struct DynamicUnary : Expr {
    Tok op;
    ExprP e;
    DynamicUnary(Tok o, ExprP x) : op(o), e(std::move(x)) { type = Type::variant(); }
    Value eval(Runtime &rt) override { return dynamicUnary(op, e->eval(rt)); }
    bool pure() const override { return e->pure(); }
};

// A generic node for the less frequent operations and built-ins: a function of the evaluated children.
struct LambdaExpr : Expr {
    using Fn = std::function<Value(Runtime &, std::vector<ExprP> &)>;
    std::vector<ExprP> kids;
    Fn fn;
    LambdaExpr(std::vector<ExprP> k, TypeP t, Fn f) : kids(std::move(k)), fn(std::move(f)) { type = std::move(t); }
    Value eval(Runtime &rt) override { return fn(rt, kids); }
};

// ---------------------------------------------------------------- arrays, strings, objects

std::shared_ptr<Object> liveObject(const Value &v); // raises on nil or freed objects
[[noreturn]] void objectUnusable(const Value &v);
inline Object *checkedObject(const Value &v)
{
    Object *o = v.kind() == Kind::Object ? v.rawObject().get() : nullptr;
    if (!o || o->isFreed())
        objectUnusable(v);
    return o;
}

struct ArrayIndex : Expr {
    ExprP base, index;
    ArrayIndex(ExprP b, ExprP i, TypeP t) : base(std::move(b)), index(std::move(i)) { type = std::move(t); }
    ArrayData &array(Runtime &rt, Value *keep)
    {
        if (Value *p = base->address(rt, keep)) {
            if (p->kind() != Kind::Array)
                throw ScriptException(QStringLiteral("ERangeError"), QStringLiteral("Kein Array"));
            if (keep)
                *keep = *p;
            return *p->rawArray();
        }
        Value v = base->eval(rt);
        auto a = v.toArray();
        if (keep)
            *keep = v;
        else
            throw ScriptException(QStringLiteral("Exception"), QStringLiteral("Array ist kein Variablenbezug"));
        return *a;
    }
    Value eval(Runtime &rt) override
    {
        Value holder;
        const int64_t i = index->evalInt(rt);
        return array(rt, &holder).at(i);
    }
    int64_t evalInt(Runtime &rt) override
    {
        Value holder;
        const int64_t i = index->evalInt(rt);
        const Value &v = array(rt, &holder).at(i);
        return v.kind() == Kind::Integer ? v.rawInt() : v.toInt();
    }
    Value *address(Runtime &rt, Value *keep) override
    {
        const int64_t i = index->evalInt(rt);
        return &array(rt, keep).at(i);
    }
    void assign(Runtime &rt, Value v) override
    {
        Value holder;
        const int64_t i = index->evalInt(rt);
        array(rt, &holder).at(i) = std::move(v);
    }
    bool assignable() const override { return base->assignable(); }
    bool pure() const override { return base->pure() && index->pure(); }
};

struct StringIndex : Expr {
    ExprP base, index;
    StringIndex(ExprP b, ExprP i) : base(std::move(b)), index(std::move(i)) { type = Type::character(); }
    static qsizetype checked(const QString &s, int64_t i)
    {
        if (i < 1 || i > s.size())
            throw ScriptException(QStringLiteral("ERangeError"),
                                  QStringLiteral("Zeichenindex %1 außerhalb des Bereichs (1..%2)").arg(i).arg(s.size()));
        return qsizetype(i - 1);
    }
    Value eval(Runtime &rt) override
    {
        const QString s = base->eval(rt).toString();
        return Value::character(s[checked(s, index->evalInt(rt))].unicode());
    }
    void assign(Runtime &rt, Value v) override
    {
        const char16_t c = v.toChar();
        const int64_t i = index->evalInt(rt);
        Value *p = base->address(rt, nullptr);
        if (!p || p->kind() != Kind::String)
            throw ScriptException(QStringLiteral("Exception"), QStringLiteral("Zuweisung nicht möglich"));
        QString &s = p->rawString();
        s[checked(s, i)] = QChar(c);
    }
    bool assignable() const override { return base->assignable(); }
    bool pure() const override { return base->pure() && index->pure(); }
};

// Calls into the host: arguments are evaluated into a small array; var parameters are written back.
struct HostArgs {
    std::vector<ExprP> args;
    std::vector<TypeP> types;
    std::vector<bool> byRef;

    template <class F> Value call(Runtime &rt, Object *self, F &&invoke, const Value *extra = nullptr)
    {
        const size_t n = args.size() + (extra ? 1 : 0);
        Value local[8];
        std::vector<Value> heap;
        Value *vals = local;
        if (n > 8) {
            heap.resize(n);
            vals = heap.data();
        }
        for (size_t i = 0; i < args.size(); ++i)
            vals[i] = args[i]->eval(rt);
        if (extra)
            vals[args.size()] = *extra;
        CallArgs ca(rt, self, vals, int(n));
        Value result = guarded(std::forward<F>(invoke), ca);
        for (size_t i = 0; i < args.size(); ++i)
            if (byRef[i])
                args[i]->assign(rt, types[i] ? convertTo(vals[i], *types[i]) : vals[i]);
        return result;
    }

    template <class F> static Value guarded(F &&invoke, CallArgs &ca)
    {
        try {
            return invoke(ca);
        } catch (const ScriptException &) {
            throw;
        } catch (const ScriptAborted &) {
            throw;
        } catch (const std::exception &e) {
            throw ScriptException(QStringLiteral("Exception"), QString::fromUtf8(e.what()));
        }
    }
};

// The result of a host call that yields an object gets the declared class if it has none yet.
inline Value typedResult(Value v, const TypeP &type)
{
    if (type && type->kind == TypeKind::Object && type->cls && v.kind() == Kind::Object && v.rawObject()
        && !v.rawObject()->scriptClass())
        v.rawObject()->setScriptClass(type->cls);
    if (type && type->kind != TypeKind::Variant && type->kind != TypeKind::Object && type->kind != TypeKind::Void)
        return convertTo(v, *type);
    return v;
}

struct NativeCall : Expr {
    std::shared_ptr<const FunctionDef> def;
    HostArgs args;
    NativeCall(std::shared_ptr<const FunctionDef> d, HostArgs a, TypeP t) : def(std::move(d)), args(std::move(a))
    {
        type = std::move(t);
    }
    Value eval(Runtime &rt) override
    {
        return typedResult(args.call(rt, nullptr, [this](CallArgs &ca) { return def->function(ca); }), type);
    }
};

struct MethodCall : Expr {
    ExprP self;
    const FunctionDef *def;
    std::shared_ptr<const ClassDef> keepClass;
    HostArgs args;
    MethodCall(ExprP s, const FunctionDef *d, std::shared_ptr<const ClassDef> cls, HostArgs a, TypeP t)
        : self(std::move(s)), def(d), keepClass(std::move(cls)), args(std::move(a))
    {
        type = std::move(t);
    }
    Value eval(Runtime &rt) override
    {
        const Value holder = self->eval(rt); // keeps the object alive during the call
        Object *obj = checkedObject(holder);
        return typedResult(args.call(rt, obj, [this](CallArgs &ca) { return def->function(ca); }), type);
    }
};

struct PropertyAccess : Expr {
    ExprP self;
    const PropertyDef *def;
    std::shared_ptr<const ClassDef> keepClass;
    HostArgs index;
    TypeP valueType;
    PropertyAccess(ExprP s, const PropertyDef *d, std::shared_ptr<const ClassDef> cls, HostArgs i, TypeP t)
        : self(std::move(s)), def(d), keepClass(std::move(cls)), index(std::move(i)), valueType(t)
    {
        type = std::move(t);
    }
    Value eval(Runtime &rt) override
    {
        const auto obj = liveObject(self->eval(rt));
        if (!def->getter)
            throw ScriptException(QStringLiteral("Exception"),
                                  QStringLiteral("Eigenschaft %1 kann nicht gelesen werden").arg(def->signature.name));
        return typedResult(index.call(rt, obj.get(), [this](CallArgs &ca) { return def->getter(ca); }), type);
    }
    bool assignable() const override { return bool(def->setter); }
    void assign(Runtime &rt, Value v) override
    {
        const auto obj = liveObject(self->eval(rt));
        if (!def->setter)
            throw ScriptException(QStringLiteral("Exception"),
                                  QStringLiteral("Eigenschaft %1 ist schreibgeschützt").arg(def->signature.name));
        index.call(rt, obj.get(), [this](CallArgs &ca) { return def->setter(ca); }, &v);
    }
};

// Members of objects whose class is known only at run time (variants, untyped with-objects).
struct DynamicMember : Expr {
    ExprP self;
    QString name;
    std::vector<ExprP> args;
    bool isCall;
    DynamicMember(ExprP s, QString n, std::vector<ExprP> a, bool call)
        : self(std::move(s)), name(std::move(n)), args(std::move(a)), isCall(call)
    {
        type = Type::variant();
    }
    Value eval(Runtime &rt) override;
    bool assignable() const override { return true; }
    void assign(Runtime &rt, Value v) override;
};

struct ScriptCall : Expr {
    const Routine *routine;
    std::vector<ExprP> args;
    std::vector<bool> byRef;
    bool keepsArrays = false; // some var argument is an array element
    ScriptCall(const Routine *r, std::vector<ExprP> a, std::vector<bool> refs, TypeP t)
        : routine(r), args(std::move(a)), byRef(std::move(refs))
    {
        type = std::move(t);
    }
    Value eval(Runtime &rt) override;
    int64_t evalInt(Runtime &rt) override
    {
        const Value v = eval(rt);
        return v.kind() == Kind::Integer ? v.rawInt() : v.toInt();
    }
};

// Runs a routine with prepared argument values (Interpreter::call, debugger).
Value invokeRoutine(Runtime &rt, const Routine &r, std::vector<Value> args);

// ---------------------------------------------------------------- statements

struct ExprStmt : Stmt {
    ExprP e;
    Flow exec(Runtime &rt) override
    {
        enter(rt, this);
        e->eval(rt);
        return Flow::Normal;
    }
};

struct AssignStmt : Stmt {
    ExprP target, value;
    Flow exec(Runtime &rt) override
    {
        enter(rt, this);
        target->assign(rt, value->eval(rt));
        return Flow::Normal;
    }
};

struct AssignLocalInt : Stmt {
    int slot;
    ExprP value;
    Flow exec(Runtime &rt) override
    {
        enter(rt, this);
        const int64_t v = value->evalInt(rt);
        rt.frame->cells[slot].setInt(v);
        return Flow::Normal;
    }
};

struct AssignGlobalInt : Stmt {
    int slot;
    ExprP value;
    Flow exec(Runtime &rt) override
    {
        enter(rt, this);
        const int64_t v = value->evalInt(rt);
        rt.globals[size_t(slot)].setInt(v);
        return Flow::Normal;
    }
};

struct AppendString : Stmt { // s := s + x, growing the string in place
    ExprP target, value;
    Flow exec(Runtime &rt) override
    {
        enter(rt, this);
        const Value v = value->eval(rt);
        Value *p = target->address(rt, nullptr);
        if (v.kind() == Kind::Char)
            p->rawString() += QChar(char16_t(v.rawInt()));
        else
            p->rawString() += v.toString();
        return Flow::Normal;
    }
};

struct Block : Stmt {
    std::vector<StmtP> body;
    Flow exec(Runtime &rt) override
    {
        for (auto &s : body) {
            const Flow f = s->exec(rt);
            if (f != Flow::Normal)
                return f;
        }
        return Flow::Normal;
    }
};

struct IfStmt : Stmt {
    ExprP cond;
    StmtP then, otherwise;
    Flow exec(Runtime &rt) override
    {
        enter(rt, this);
        if (cond->evalBool(rt))
            return then ? then->exec(rt) : Flow::Normal;
        return otherwise ? otherwise->exec(rt) : Flow::Normal;
    }
};

struct WhileStmt : Stmt {
    ExprP cond;
    StmtP body;
    Flow exec(Runtime &rt) override
    {
        enter(rt, this);
        while (cond->evalBool(rt)) {
            if (rt.trap.load(std::memory_order_relaxed))
                rt.poll();
            const Flow f = body ? body->exec(rt) : Flow::Normal;
            if (f == Flow::Break)
                break;
            if (f == Flow::Exit)
                return f;
        }
        return Flow::Normal;
    }
};

struct RepeatStmt : Stmt {
    std::unique_ptr<Block> body;
    ExprP cond;
    Flow exec(Runtime &rt) override
    {
        enter(rt, this);
        do {
            if (rt.trap.load(std::memory_order_relaxed))
                rt.poll();
            const Flow f = body->exec(rt);
            if (f == Flow::Break)
                break;
            if (f == Flow::Exit)
                return f;
        } while (!cond->evalBool(rt));
        return Flow::Normal;
    }
};

struct ForStmt : Stmt {
    ExprP var; // an addressable Integer or Char variable
    ExprP from, to;
    bool down = false;
    bool isChar = false;
    StmtP body;
    Flow exec(Runtime &rt) override
    {
        enter(rt, this);
        const int64_t a = from->evalInt(rt);
        const int64_t b = to->evalInt(rt);
        if (down ? a < b : a > b)
            return Flow::Normal;
        Value *p = var->address(rt, nullptr); // variable slots do not move while the loop runs
        for (int64_t i = a;; down ? --i : ++i) {
            if (isChar)
                *p = Value::character(char16_t(i));
            else
                p->setInt(i);
            if (rt.trap.load(std::memory_order_relaxed))
                rt.poll();
            const Flow f = body ? body->exec(rt) : Flow::Normal;
            if (f == Flow::Break || i == b)
                break;
            if (f == Flow::Exit)
                return f;
        }
        return Flow::Normal;
    }
};

struct CaseStmt : Stmt {
    struct Branch {
        std::vector<std::pair<Value, Value>> ranges; // inclusive low, high
        StmtP body;
    };
    ExprP selector;
    bool isString = false;
    std::vector<Branch> branches;
    StmtP otherwise;
    Flow exec(Runtime &rt) override
    {
        enter(rt, this);
        const Value v = selector->eval(rt);
        for (auto &b : branches)
            for (auto &[lo, hi] : b.ranges) {
                const bool hit = isString ? v.toString() == lo.rawString()
                                          : (v.toInt() >= lo.rawInt() && v.toInt() <= hi.rawInt());
                if (hit)
                    return b.body ? b.body->exec(rt) : Flow::Normal;
            }
        return otherwise ? otherwise->exec(rt) : Flow::Normal;
    }
};

struct FlowStmt : Stmt { // break, continue, exit
    Flow flow = Flow::Normal;
    Flow exec(Runtime &rt) override
    {
        enter(rt, this);
        return flow;
    }
};

struct TryExceptStmt : Stmt {
    struct Handler {
        std::shared_ptr<const ClassDef> cls; // null: any exception
        int slot = -1;                        // the `on E:` variable
        StmtP body;
    };
    std::unique_ptr<Block> body;
    std::vector<Handler> handlers;
    StmtP catchAll;
    bool hasCatchAll = false;
    Flow exec(Runtime &rt) override;
};

struct TryFinallyStmt : Stmt {
    std::unique_ptr<Block> body, cleanup;
    Flow exec(Runtime &rt) override
    {
        Flow f;
        try {
            f = body->exec(rt);
        } catch (const ScriptAborted &) {
            throw;
        } catch (...) {
            cleanup->exec(rt);
            throw;
        }
        const Flow g = cleanup->exec(rt);
        return g != Flow::Normal ? g : f;
    }
};

struct RaiseStmt : Stmt {
    ExprP exception; // null: re-raise the exception being handled
    Flow exec(Runtime &rt) override;
};

} // namespace script
