/*
 * Translates a parsed syntax tree for a Pascal-like script language into a tree of executable
 * expression and statement nodes. Along the way it resolves names, checks types and picks
 * specialised nodes for common integer cases. The Compiler class works in passes: it declares
 * every global and routine heading, then compiles each routine body, then the main block. Its
 * symbol tables for globals, locals, local constants and local types, the current routine, the
 * with-statement stack and the loop depth are shared state that beginRoutine resets for each
 * routine. Expressions go through designator, which yields an Operand that may still be a class, a
 * callable or an indexed property; finish and call turn that into a value. compileProgram builds a
 * whole Program, compileExpression compiles one expression against an existing program, and any
 * error is thrown as CompileError.
 */
#include "platform/script/Compiler.h"

#include "platform/script/Intrinsics.h"
#include "platform/script/Text.h"

#include <QStringList>
#include <cmath>

namespace script {

namespace {

// Upper limit on the element count of one static array dimension; typeSpec rejects a range such as
// [1..10000001], which has 10,000,001 elements.
constexpr int64_t maxStaticArray = 10'000'000;

// ---------------------------------------------------------------- nodes only the compiler builds

struct ConstructorCall : Expr {
    // The class being built. eval stamps it onto the returned object, so later is-tests, which
    // read scriptClass(), see the script class.
    std::shared_ptr<const ClassDef> cls;
    // The constructor found on cls by findConstructor; eval only invokes its function member.
    const FunctionDef *def;
    HostArgs args;
    ConstructorCall(std::shared_ptr<const ClassDef> c, const FunctionDef *d, HostArgs a)
        : cls(std::move(c)), def(d), args(std::move(a))
    {
        // The call's static type is an object of exactly cls, so member access on the result
        // resolves against cls at compile time.
        type = Type::object(cls);
    }
    Value eval(Runtime &rt) override
    {
        // args.call evaluates the compiled arguments and hands them to the host constructor with
        // no receiver object (nullptr).
        Value v = args.call(rt, nullptr, [this](CallArgs &ca) { return def->function(ca); });
        auto obj = v.toObject();
        // A host constructor that yields no object raises a script exception of class Exception
        // instead of returning nil.
        if (!obj)
            throw ScriptException(QStringLiteral("Exception"),
                                  QStringLiteral("Konstruktor von %1 lieferte kein Objekt").arg(cls->name()));
        // Tag the fresh object with its script class and Script ownership before handing it to the
        // script.
        obj->setScriptClass(cls);
        obj->setOwnership(Ownership::Script);
        return Value(obj);
    }
};

// Marks expressions whose storage a var parameter may refer to.
bool addressable(const Expr *e)
{
    // Only plain variables and array elements qualify. Property accesses, string indexes, calls
    // and constants do not, so they cannot be passed to var parameters, used as for-loop variables
    // or grown in place.
    return dynamic_cast<const LocalVar *>(e) || dynamic_cast<const RefVar *>(e) || dynamic_cast<const GlobalVar *>(e)
        || dynamic_cast<const CellVar *>(e) || dynamic_cast<const ArrayIndex *>(e);
}

// Maps an operator token to its Op. Every token not listed, GreaterEq included, falls to Op::Ge,
// so callers pass only the operator tokens handled here.
Op opFor(Tok t)
{
    switch (t) {
    case Tok::Plus: return Op::Add;
    case Tok::Minus: return Op::Sub;
    case Tok::Star: return Op::Mul;
    case Tok::Div: return Op::Div;
    case Tok::Mod: return Op::Mod;
    case Tok::And: return Op::And;
    case Tok::Or: return Op::Or;
    case Tok::Xor: return Op::Xor;
    case Tok::Shl: return Op::Shl;
    case Tok::Shr: return Op::Shr;
    case Tok::Eq: return Op::Eq;
    case Tok::NotEq: return Op::Ne;
    case Tok::Less: return Op::Lt;
    case Tok::Greater: return Op::Gt;
    case Tok::LessEq: return Op::Le;
    default: return Op::Ge;
    }
}

// Builds Add, Sub or Mul nodes only; any other op becomes Mul. binary calls it only for +, - and
// *.
template <template <Op> class T> ExprP makeArith(Op op, ExprP l, ExprP r)
{
    switch (op) {
    case Op::Add: return std::make_unique<T<Op::Add>>(std::move(l), std::move(r));
    case Op::Sub: return std::make_unique<T<Op::Sub>>(std::move(l), std::move(r));
    default: return std::make_unique<T<Op::Mul>>(std::move(l), std::move(r));
    }
}

// Integer variables read straight from their slot when combined with a constant.
template <template <Op, bool> class T, Op O> ExprP varConstOf(const Expr *l, int64_t k)
{
    // Fusion applies only when the left operand's static type is Integer or Char. nullptr tells
    // the caller to fall back to a general node.
    if (l->type->kind != TypeKind::Integer && l->type->kind != TypeKind::Char)
        return nullptr;
    // The bool template argument selects the slot kind: false reads a local frame slot, true a
    // global slot.
    if (auto *v = dynamic_cast<const LocalVar *>(l))
        return std::make_unique<T<O, false>>(v->slot, k);
    if (auto *v = dynamic_cast<const GlobalVar *>(l))
        return std::make_unique<T<O, true>>(v->slot, k);
    return nullptr;
}

// Turns the run-time Op into a template argument. Ops with no fused form (And, Or, Xor, Shl, Shr)
// return nullptr.
template <template <Op, bool> class T> ExprP varConst(Op op, const Expr *l, int64_t k)
{
    switch (op) {
    case Op::Add: return varConstOf<T, Op::Add>(l, k);
    case Op::Sub: return varConstOf<T, Op::Sub>(l, k);
    case Op::Mul: return varConstOf<T, Op::Mul>(l, k);
    case Op::Div: return varConstOf<T, Op::Div>(l, k);
    case Op::Mod: return varConstOf<T, Op::Mod>(l, k);
    case Op::Eq: return varConstOf<T, Op::Eq>(l, k);
    case Op::Ne: return varConstOf<T, Op::Ne>(l, k);
    case Op::Lt: return varConstOf<T, Op::Lt>(l, k);
    case Op::Gt: return varConstOf<T, Op::Gt>(l, k);
    case Op::Le: return varConstOf<T, Op::Le>(l, k);
    case Op::Ge: return varConstOf<T, Op::Ge>(l, k);
    default: return nullptr;
    }
}

// Picks the cheapest integer node. With x a local integer, x + 1 becomes
// IntVarConst<Add,false>(slot, 1); (a*b) + 1 becomes IntBinaryConst<Add>; x + y and any
// And/Or/Xor/Shl/Shr become IntBinary.
ExprP makeIntOp(Op op, ExprP l, ExprP r)
{
    const Value *c = r->constant();
    const bool arith = op == Op::Add || op == Op::Sub || op == Op::Mul;
    // A constant divisor of 0 or -1 is left out of fusion. So x div 0 still reaches
    // IntBinary<Op::Div>, while x div 2 becomes IntVarConst or IntBinaryConst.
    const bool division = (op == Op::Div || op == Op::Mod) && c && c->kind() == Kind::Integer && c->rawInt() != 0
        && c->rawInt() != -1; // those two keep their run-time checks
    // Fusion needs an integer constant on the right. A constant on the left, as in 1 + x, is not
    // fused.
    if (c && c->kind() == Kind::Integer && (arith || division)) {
        const int64_t k = c->rawInt();
        if (ExprP fused = varConst<IntVarConst>(op, l.get(), k))
            return fused;
        switch (op) {
        case Op::Add: return std::make_unique<IntBinaryConst<Op::Add>>(std::move(l), k);
        case Op::Sub: return std::make_unique<IntBinaryConst<Op::Sub>>(std::move(l), k);
        case Op::Mul: return std::make_unique<IntBinaryConst<Op::Mul>>(std::move(l), k);
        case Op::Div: return std::make_unique<IntBinaryConst<Op::Div>>(std::move(l), k);
        case Op::Mod: return std::make_unique<IntBinaryConst<Op::Mod>>(std::move(l), k);
        default: break;
        }
    }
    // Any op not listed, Shr included, ends in the default branch.
    switch (op) {
    case Op::Add: return std::make_unique<IntBinary<Op::Add>>(std::move(l), std::move(r));
    case Op::Sub: return std::make_unique<IntBinary<Op::Sub>>(std::move(l), std::move(r));
    case Op::Mul: return std::make_unique<IntBinary<Op::Mul>>(std::move(l), std::move(r));
    case Op::Div: return std::make_unique<IntBinary<Op::Div>>(std::move(l), std::move(r));
    case Op::Mod: return std::make_unique<IntBinary<Op::Mod>>(std::move(l), std::move(r));
    case Op::And: return std::make_unique<IntBinary<Op::And>>(std::move(l), std::move(r));
    case Op::Or: return std::make_unique<IntBinary<Op::Or>>(std::move(l), std::move(r));
    case Op::Xor: return std::make_unique<IntBinary<Op::Xor>>(std::move(l), std::move(r));
    case Op::Shl: return std::make_unique<IntBinary<Op::Shl>>(std::move(l), std::move(r));
    default: return std::make_unique<IntBinary<Op::Shr>>(std::move(l), std::move(r));
    }
}

// Same mapping for comparison nodes; any op other than Eq, Ne, Lt, Gt or Le becomes Ge.
template <template <Op> class T> ExprP makeCompare(Op op, ExprP l, ExprP r)
{
    switch (op) {
    case Op::Eq: return std::make_unique<T<Op::Eq>>(std::move(l), std::move(r));
    case Op::Ne: return std::make_unique<T<Op::Ne>>(std::move(l), std::move(r));
    case Op::Lt: return std::make_unique<T<Op::Lt>>(std::move(l), std::move(r));
    case Op::Gt: return std::make_unique<T<Op::Gt>>(std::move(l), std::move(r));
    case Op::Le: return std::make_unique<T<Op::Le>>(std::move(l), std::move(r));
    default: return std::make_unique<T<Op::Ge>>(std::move(l), std::move(r));
    }
}

// Wraps an already computed value with its static type; constant() on the result lets later passes
// fold it.
ExprP constant(Value v, TypeP t) { return std::make_unique<ConstExpr>(std::move(v), std::move(t)); }

// Infers the static type of a constant that has no declared type. const N = 5 gets Integer. A set
// gets the full 0..255 range, an object the generic object type, and anything else Variant.
TypeP typeOfValue(const Value &v)
{
    switch (v.kind()) {
    case Kind::Integer: return Type::integer();
    case Kind::Float: return Type::floating();
    case Kind::DateTime: return Type::dateTime();
    case Kind::Boolean: return Type::boolean();
    case Kind::Char: return Type::character();
    case Kind::String: return Type::string();
    case Kind::Set: return Type::set(0, 255);
    case Kind::Object: return Type::anyObject();
    default: return Type::variant();
    }
}

// ---------------------------------------------------------------- the compiler

class Compiler {
public:
    // The compiler writes routines, globals and declared names into program; scope supplies host
    // classes, functions, variables and constants.
    Compiler(Program &program, const Scope &scope) : prog_(program), scope_(scope) {}

    // The root's last child is the main block; all earlier children are declarations. The order of
    // passes matters: every heading must exist before any body refers to it.
    void compile(const Node &root)
    {
        prog_.main = std::make_unique<Routine>();
        prog_.main->name = QStringLiteral("Hauptprogramm");
        // Declarations first (routine headings included), so that calls may come before the callee.
        for (size_t i = 0; i + 1 < root.kids.size(); ++i)
            declareGlobal(*root.kid(i));
        // Second pass: compile each routine body. declareRoutine has mapped each routine node to
        // its Routine in bodies_, and defineRoutine looks it up there.
        for (size_t i = 0; i + 1 < root.kids.size(); ++i)
            if (root.kid(i)->kind == N::Routine)
                defineRoutine(*root.kid(i));
        // A routine that got a heading but never a body, such as a forward declaration that was
        // never completed, is an error reported at its line, column 1.
        for (const auto &r : prog_.routines)
            if (!r->body)
                fail(r->line, 1, QStringLiteral("Routine %1 wird deklariert, aber nicht definiert").arg(r->name));
        // The main block is compiled last, so it sees every global and routine. An empty main
        // block becomes an empty Block.
        const Node *mainBlock = root.kids.back().get();
        beginRoutine(prog_.main.get());
        prog_.main->body = mainBlock->isEmpty() ? std::make_unique<Block>() : block(*mainBlock);
        prog_.main->line = mainBlock->line;
        endRoutine();
    }

    // Compiles one expression against an already compiled program. globals_ is rebuilt only from
    // the program's variables and routines, so script constants and types are not visible here.
    // When routine is given, its locals and slot types are copied into a scratch Routine so local
    // names resolve to the same slots.
    ExprP watch(const Node &expr, const Routine *routine)
    {
        for (const LocalInfo &g : prog_.globals)
            globals_.insert(g.name.toLower(), Sym{Sym::Var, g.slot, g.type, {}, nullptr});
        for (auto it = prog_.routineByName.begin(); it != prog_.routineByName.end(); ++it)
            globals_.insert(it.key(), Sym{Sym::Proc, 0, nullptr, {}, const_cast<Routine *>(it.value())});
        Routine scratch;
        if (routine) {
            scratch.slotTypes = routine->slotTypes;
            scratch.isFunction = routine->isFunction;
            scratch.name = routine->name;
            for (const LocalInfo &l : routine->locals)
                locals_.insert(l.name.toLower(), l);
        }
        // cur_ points at the scratch routine while compiling and is cleared before the size check.
        cur_ = &scratch;
        ExprP e = value(expr);
        cur_ = nullptr;
        // Compiling may append temporary slots. Such an expression is rejected because the scratch
        // copy, and with it those extra slots, is discarded after this call.
        if (scratch.slotTypes.size() != (routine ? routine->slotTypes.size() : 0))
            fail(expr.line, expr.column, QStringLiteral("Ausdruck ist zu komplex für eine Auswertung"));
        return e;
    }

private:
    // One entry in the global or local-constant tables. k selects the fields in use: slot and type
    // for Var, type and value for Const, type for TypeSym, routine for Proc.
    struct Sym {
        enum K { Var, Const, Proc, TypeSym } k;
        int slot = 0;
        TypeP type;
        Value value;
        Routine *routine = nullptr;
    };

    // Intermediate result of designator: what a name or member path denotes before it is turned
    // into a value. Each place that builds a Callable sets exactly one of castType, intrinsic,
    // dynamic, routine, native, method or ctor, and call checks them in that order. IndexedProp
    // keeps the receiver in expr until the index arrives.
    struct Operand {
        enum K { None, Val, Class, Callable, IndexedProp } k = None;
        ExprP expr;
        std::shared_ptr<const ClassDef> cls;
        TypeP castType;
        const Routine *routine = nullptr;
        std::shared_ptr<const FunctionDef> native;
        const FunctionDef *method = nullptr;
        const FunctionDef *ctor = nullptr;
        const PropertyDef *prop = nullptr;
        const Intrinsic *intrinsic = nullptr;
        QString dynName;
        bool dynamic = false;
    };

    // One object of an enclosing with-statement: slot is the temporary holding it. cls is null
    // when the object's static type has no class, and identifier then falls back to dynamic lookup
    // on it.
    struct WithEntry {
        int slot;
        std::shared_ptr<const ClassDef> cls;
    };

    // Every compile error goes out as CompileError carrying the program name. Because it never
    // returns, callers use it as the last statement of non-void functions.
    [[noreturn]] void fail(int line, int column, const QString &msg) const
    {
        throw CompileError(prog_.name, line, column, msg);
    }
    [[noreturn]] void fail(const Node &n, const QString &msg) const { fail(n.line, n.column, msg); }

    // ------------------------------------------------------------ types

    TypeP resolveTypeName(const QString &name, const Node *where, bool lenient)
    {
        // Lookup order: built-in types, local types, global type symbols, classes, then "array of
        // X" recursively. So a built-in name wins over a script type of the same name, and "array
        // of array of Integer" becomes dynamicArray(dynamicArray(integer)).
        if (TypeP t = Type::builtin(name))
            return t;
        const QString key = name.toLower();
        if (auto it = localTypes_.constFind(key); it != localTypes_.constEnd())
            return *it;
        if (auto it = globals_.constFind(key); it != globals_.constEnd() && it->k == Sym::TypeSym)
            return it->type;
        if (auto cls = findClass(name))
            return Type::object(cls);
        // mid(9) drops the nine characters of "array of " and resolves the rest as the element
        // type.
        if (key.startsWith(QLatin1String("array of ")))
            return Type::dynamicArray(resolveTypeName(name.mid(9).trimmed(), where, lenient));
        // Lenient mode, used for host signature types, turns an unknown name into Variant instead
        // of an error.
        if (lenient)
            return Type::variant();
        fail(*where, QStringLiteral("Unbekannter Typ '%1'").arg(name));
    }

    // The program's scope is searched before the built-in scope, so a scope class shadows a
    // built-in class with the same name.
    std::shared_ptr<const ClassDef> findClass(const QString &name) const
    {
        if (auto c = scope_.findClass(name))
            return c;
        return builtinScope().findClass(name);
    }

    TypeP typeSpec(const Node &t)
    {
        switch (t.kind) {
        case N::TypeName: return resolveTypeName(t.name, &t, false);
        case N::ArrayType: {
            TypeP elem = typeSpec(*t.kid(0));
            if (t.kids.size() == 1)
                return Type::dynamicArray(elem);
            // Dimensions are wrapped from the last to the first so the first index is outermost.
            // array[1..2, 0..4] of Integer becomes staticArray(staticArray(integer, 0, 4), 1, 2).
            // Here kids.size() is at least 2, so the loop stops at i == 1.
            for (size_t i = t.kids.size() - 1; i >= 1; --i) {
                const auto [lo, hi] = bounds(*t.kid(i));
                // An empty range such as [1..0], or one longer than maxStaticArray, is rejected.
                if (hi - lo + 1 > maxStaticArray || hi < lo)
                    fail(t, QStringLiteral("Ungültige Array-Grenzen"));
                elem = Type::staticArray(elem, lo, hi);
            }
            return elem;
        }
        case N::SetType: {
            const Node &e = *t.kid(0);
            // A subrange element keeps its own bounds: set of 1..10 becomes set(1, 10). Any other
            // ordinal element type, such as Char, gets the full 0..255.
            if (e.kind == N::Subrange) {
                const auto [lo, hi] = bounds(e);
                if (lo < 0 || hi > 255 || hi < lo)
                    fail(t, QStringLiteral("Mengen umfassen nur Werte von 0 bis 255"));
                return Type::set(lo, hi);
            }
            const TypeP el = typeSpec(e);
            if (!el->isOrdinal())
                fail(t, QStringLiteral("Mengen brauchen einen ordinalen Typ"));
            return Type::set(0, 255);
        }
        // A subrange type only checks that its bounds are constant; it then acts as plain Integer
        // with no range check.
        case N::Subrange: {
            bounds(t);
            return Type::integer();
        }
        default: fail(t, QStringLiteral("Typ erwartet"));
        }
    }

    // Both ends must be constant expressions; each is converted with toInt.
    std::pair<int64_t, int64_t> bounds(const Node &range)
    {
        return {constantValue(*range.kid(0)).toInt(), constantValue(*range.kid(1)).toInt()};
    }

    // ------------------------------------------------------------ constants

    Value constantValue(const Node &n)
    {
        // sawVariable_ is saved, cleared and restored so that a nested constant evaluation, such
        // as array bounds inside a declaration, does not disturb the caller's flag.
        const bool saved = sawVariable_;
        sawVariable_ = false;
        ExprP e = value(n);
        const bool variable = sawVariable_;
        sawVariable_ = saved;
        // A folded constant is returned directly. Otherwise an expression that touched no variable
        // or callable and is pure is evaluated once at compile time in a fresh Runtime. A call to
        // a function or intrinsic sets sawVariable_, so it is accepted only if it folded to a
        // constant.
        if (const Value *v = e->constant())
            return *v;
        if (variable || !e->pure())
            fail(n, QStringLiteral("Konstanter Ausdruck erwartet"));
        Runtime scratch;
        try {
            return e->eval(scratch);
        } catch (const ScriptException &ex) {
            // A run-time error during compile-time evaluation becomes a compile error at the
            // constant's node.
            fail(n, ex.message());
        }
    }

    // ------------------------------------------------------------ declarations

    void declareGlobal(const Node &d)
    {
        switch (d.kind) {
        case N::ConstDecl: {
            // The value is computed first and its type inferred from it. An explicit type replaces
            // the inferred one and converts the value: const X: Float = 1 stores 1 as a Float.
            Value v = constantValue(*d.kid(1));
            TypeP t = typeOfValue(v);
            if (!d.kid(0)->isEmpty()) {
                t = typeSpec(*d.kid(0));
                v = convertConstant(v, t, d);
            }
            defineGlobal(d, d.name, Sym{Sym::Const, 0, t, v, nullptr});
            // declaredNames records name, kind and a display text for every global declaration, in
            // source order.
            prog_.declaredNames.push_back({d.name, QStringLiteral("constant"), d.name + QStringLiteral(" = ") + v.describe()});
            break;
        }
        case N::VarDecl: {
            const TypeP t = typeSpec(*d.kid(0));
            for (const QString &name : d.names) {
                // Each name gets the next global slot. globalTypes and globals grow together, so a
                // slot number is the index into globalTypes.
                const int slot = int(prog_.globalTypes.size());
                prog_.globalTypes.push_back(t);
                prog_.globals.push_back(LocalInfo{name, slot, t, false});
                defineGlobal(d, name, Sym{Sym::Var, slot, t, {}, nullptr});
                prog_.declaredNames.push_back({name, QStringLiteral("variable"), name + QStringLiteral(" : ") + t->displayName()});
                // The initialiser is evaluated and converted separately for each name in the
                // group. The pairs are collected in globalInits_, which compileProgram moves into
                // the Program.
                if (!d.kid(1)->isEmpty())
                    globalInits_.push_back({slot, convertConstant(constantValue(*d.kid(1)), t, d)});
            }
            break;
        }
        case N::TypeDecl:
            defineGlobal(d, d.name, Sym{Sym::TypeSym, 0, typeSpec(*d.kid(0)), {}, nullptr});
            prog_.declaredNames.push_back({d.name, QStringLiteral("type"), d.name});
            break;
        case N::Routine: declareRoutine(d); break;
        default: break;
        }
    }

    Value convertConstant(const Value &v, const TypeP &t, const Node &where)
    {
        try {
            // Arrays and objects cannot have an initial value. A failed conversion is reported as
            // a compile error at where.
            if (t->kind == TypeKind::Array || t->kind == TypeKind::Object)
                fail(where, QStringLiteral("Für diesen Typ ist kein Anfangswert möglich"));
            return convertTo(v, *t);
        } catch (const ScriptException &e) {
            fail(where, e.message());
        }
    }

    void defineGlobal(const Node &where, const QString &name, Sym sym)
    {
        // Identifiers are case-insensitive: keys are lowercased, so Count and count collide as
        // duplicates.
        const QString key = name.toLower();
        if (globals_.contains(key))
            fail(where, QStringLiteral("Bezeichner '%1' ist bereits deklariert").arg(name));
        globals_.insert(key, std::move(sym));
    }

    // Builds the Routine for a heading, with its parameters, defaults and a display heading. The
    // heading string is also what a forward declaration is compared against.
    void declareRoutine(const Node &d)
    {
        auto r = std::make_unique<Routine>();
        r->name = d.name;
        r->line = d.line;
        r->isFunction = d.flag;
        r->resultType = d.flag ? typeSpec(*d.kid(1)) : Type::voidType();
        QStringList parts;
        for (const auto &g : d.kid(0)->kids) {
            // A parameter group without a type gets Variant parameters.
            const TypeP t = g->kid(0)->isEmpty() ? Type::variant() : typeSpec(*g->kid(0));
            for (const QString &name : g->names) {
                ParamInfo p;
                p.name = name;
                p.type = t;
                // out parameters are treated exactly like var parameters.
                p.mode = g->op == Tok::Var || g->op == Tok::Out ? ParamMode::Var
                    : g->op == Tok::Const                       ? ParamMode::Const
                                                                : ParamMode::Value;
                if (!g->kid(1)->isEmpty()) {
                    p.hasDefault = true;
                    // Defaults must be constant expressions and are converted to the parameter
                    // type here, once.
                    p.defaultValue = convertConstant(constantValue(*g->kid(1)), t, *g);
                }
                parts << (p.mode == ParamMode::Var ? QStringLiteral("var ") : p.mode == ParamMode::Const ? QStringLiteral("const ") : QString())
                        + name + QStringLiteral(" : ") + t->displayName();
                r->params.push_back(std::move(p));
            }
        }
        // The heading reads like function Max(a : Integer; b : Integer) : Integer, and var or
        // const prefixes appear only for those modes.
        r->heading = (d.flag ? QStringLiteral("function ") : QStringLiteral("procedure ")) + d.name + QLatin1Char('(')
            + parts.join(QStringLiteral("; ")) + QLatin1Char(')') + (d.flag ? QStringLiteral(" : ") + r->resultType->displayName() : QString());
        const QString key = d.name.toLower();
        // A second declaration of a name whose routine has no body yet and has not already been
        // completed counts as the definition of a forward declaration. Its heading must match
        // case-insensitively unless the definition omits the parameter list entirely. forwardDone_
        // makes any third declaration fall through to defineGlobal, which reports the duplicate.
        if (auto it = globals_.find(key); it != globals_.end() && it->k == Sym::Proc && !it->routine->body
            && !forwardDone_.contains(key)) {
            // the definition of a forward declaration
            if (it->routine->heading.compare(r->heading, Qt::CaseInsensitive) != 0 && !d.kid(0)->kids.empty())
                fail(d, QStringLiteral("Deklaration von %1 weicht von der forward-Deklaration ab").arg(d.name));
            forwardDone_.insert(key);
            // The definition node is mapped to the forward declaration's Routine; the Routine
            // built above is discarded.
            bodies_.insert(&d, it->routine);
            return;
        }
        Routine *raw = r.get();
        defineGlobal(d, d.name, Sym{Sym::Proc, 0, nullptr, {}, raw});
        prog_.routineByName.insert(key, raw);
        prog_.declaredNames.push_back({d.name, d.flag ? QStringLiteral("function") : QStringLiteral("procedure"), r->heading});
        prog_.routines.push_back(std::move(r));
        bodies_.insert(&d, raw);
    }

    // Frame layout: for functions, Result is slot 0, then come the parameters in order, then the
    // locals. Result, assignment to the function's name and Exit(value) all rely on Result being
    // slot 0.
    void defineRoutine(const Node &d)
    {
        // Forward-only nodes have no body. Their Routine is filled in when the matching definition
        // node is compiled.
        if (d.kid(3)->isEmpty())
            return; // forward
        Routine *r = bodies_.value(&d);
        beginRoutine(r);
        if (r->isFunction)
            addSlot(QStringLiteral("Result"), r->resultType, false, d);
        for (const ParamInfo &p : r->params)
            addSlot(p.name, p.type, p.mode == ParamMode::Var, d);
        for (const auto &decl : d.kid(2)->kids) {
            switch (decl->kind) {
            case N::VarDecl: {
                const TypeP t = typeSpec(*decl->kid(0));
                for (const QString &name : decl->names) {
                    const int slot = addSlot(name, t, false, *decl);
                    if (!decl->kid(1)->isEmpty())
                        localInits_.push_back({slot, convertConstant(constantValue(*decl->kid(1)), t, *decl)});
                }
                break;
            }
            case N::ConstDecl: {
                Value v = constantValue(*decl->kid(1));
                TypeP t = decl->kid(0)->isEmpty() ? typeOfValue(v) : typeSpec(*decl->kid(0));
                // Local constants are converted to their declared type. Unlike globals, they go
                // into localConsts_, which beginRoutine clears.
                localConsts_.insert(decl->name.toLower(), Sym{Sym::Const, 0, t, convertConstant(v, t, *decl), nullptr});
                break;
            }
            case N::TypeDecl: localTypes_.insert(decl->name.toLower(), typeSpec(*decl->kid(0))); break;
            default: break;
            }
        }
        // The body is compiled after all local declarations, so every local is visible throughout
        // it.
        auto body = block(*d.kid(3));
        // Initialised locals get assignment statements in front of the body, so they are set again
        // on each call.
        if (!localInits_.empty()) { // initialised locals: assignments before the body
            auto b = std::make_unique<Block>();
            for (auto &[slot, v] : localInits_) {
                auto s = std::make_unique<AssignStmt>();
                s->line = d.line;
                s->target = std::make_unique<LocalVar>(slot, r->slotTypes[size_t(slot)]);
                s->value = constant(v, r->slotTypes[size_t(slot)]);
                b->body.push_back(std::move(s));
            }
            b->body.push_back(std::move(body));
            r->body = std::move(b);
        } else {
            r->body = std::move(body);
        }
        endRoutine();
    }

    // Resets everything that is per routine. globals_, bodies_ and forwardDone_ persist across
    // routines.
    void beginRoutine(Routine *r)
    {
        cur_ = r;
        locals_.clear();
        localConsts_.clear();
        localTypes_.clear();
        localInits_.clear();
        withs_.clear();
        loopDepth_ = 0;
    }

    // prepareSlots runs only after every named slot and temporary has been added.
    void endRoutine()
    {
        cur_->prepareSlots();
        cur_ = nullptr;
    }

    // Appends a frame slot and returns its index. An empty name gives an anonymous slot that is
    // never registered. A by-reference slot is typed Variant while LocalInfo keeps the declared
    // type.
    int addSlot(const QString &name, const TypeP &t, bool byRef, const Node &where)
    {
        const QString key = name.toLower();
        if (!name.isEmpty() && locals_.contains(key))
            fail(where, QStringLiteral("Bezeichner '%1' ist bereits deklariert").arg(name));
        const int slot = int(cur_->slotTypes.size());
        cur_->slotTypes.push_back(byRef ? Type::variant() : t);
        if (!name.isEmpty()) {
            LocalInfo info{name, slot, t, byRef};
            locals_.insert(key, info);
            cur_->locals.push_back(info);
        }
        return slot;
    }

    // An unnamed slot not entered in locals_. with-statements and exception handlers use it to
    // hold their objects.
    int addTemp(const TypeP &t)
    {
        const int slot = int(cur_->slotTypes.size());
        cur_->slotTypes.push_back(t);
        return slot;
    }

public:
    // Initial values for global slots as (slot, value) pairs; public so compileProgram can move
    // them into the Program.
    std::vector<std::pair<int, Value>> globalInits_;

private:
    // ------------------------------------------------------------ statements

    StmtP block(const Node &b)
    {
        // Empty statements are dropped. A block left with one statement returns that statement
        // itself, so callers must not assume a Block.
        auto out = std::make_unique<Block>();
        out->line = b.line;
        for (const auto &s : b.kids)
            if (StmtP st = statement(*s))
                out->body.push_back(std::move(st));
        if (out->body.size() == 1) // a lone statement needs no block around it
            return std::move(out->body.front());
        return out;
    }

    std::unique_ptr<Block> blockOf(const Node &b)
    {
        // Unlike block, this always returns a Block, for repeat and try bodies whose fields hold a
        // Block.
        auto out = std::make_unique<Block>();
        out->line = b.line;
        for (const auto &s : b.kids)
            if (StmtP st = statement(*s))
                out->body.push_back(std::move(st));
        return out;
    }

    template <class T> std::unique_ptr<T> stmt(const Node &n)
    {
        auto s = std::make_unique<T>();
        s->line = n.line;
        // prog_.lines collects every line that starts a statement built through stmt. try
        // statements set their line directly and are not added.
        prog_.lines.insert(n.line);
        return s;
    }

    StmtP statement(const Node &n)
    {
        switch (n.kind) {
        case N::Empty: return nullptr;
        case N::Block: return block(n);
        case N::Assign: return assignment(n);
        case N::CallStmt: return callStatement(n);
        case N::If: {
            auto s = stmt<IfStmt>(n);
            s->cond = condition(*n.kid(0));
            // An empty then or else part compiles to nullptr.
            s->then = statement(*n.kid(1));
            s->otherwise = statement(*n.kid(2));
            return s;
        }
        case N::While: {
            auto s = stmt<WhileStmt>(n);
            s->cond = condition(*n.kid(0));
            // loopDepth_ is raised only around the loop body, so break and continue are accepted
            // there and nowhere else.
            ++loopDepth_;
            s->body = statement(*n.kid(1));
            --loopDepth_;
            return s;
        }
        case N::Repeat: {
            auto s = stmt<RepeatStmt>(n);
            ++loopDepth_;
            s->body = blockOf(*n.kid(0));
            --loopDepth_;
            // The repeat condition is compiled after loopDepth_ drops back, so it sits outside the
            // loop for break-checking.
            s->cond = condition(*n.kid(1));
            return s;
        }
        case N::For: return forStatement(n);
        case N::Case: return caseStatement(n);
        case N::With: return withStatement(n);
        case N::TryExcept: return tryExcept(n);
        case N::TryFinally: {
            auto s = std::make_unique<TryFinallyStmt>();
            s->line = n.line;
            s->body = blockOf(*n.kid(0));
            s->cleanup = blockOf(*n.kid(1));
            return s;
        }
        case N::Raise: {
            auto s = stmt<RaiseStmt>(n);
            // A bare raise has no exception expression. Otherwise the operand must be an object or
            // a Variant.
            if (!n.kid(0)->isEmpty()) {
                s->exception = value(*n.kid(0));
                if (s->exception->type->kind != TypeKind::Object && s->exception->type->kind != TypeKind::Variant)
                    fail(n, QStringLiteral("raise erwartet ein Exception-Objekt"));
            }
            return s;
        }
        default: fail(n, QStringLiteral("Anweisung erwartet"));
        }
    }

    ExprP condition(const Node &n)
    {
        ExprP e = value(n);
        // A condition must be Boolean; a Variant is converted at run time, and other types fail.
        return coerce(std::move(e), Type::boolean(), n);
    }

    bool isShadowed(const QString &name) const
    {
        const QString key = name.toLower();
        // Exit, Break and Continue act as flow statements only when no local, global or scope name
        // of the same spelling exists. The built-in scope is not checked.
        return locals_.contains(key) || globals_.contains(key) || scope_.find(name);
    }

    StmtP flowStatement(const Node &n, const QString &name, const Node *arg)
    {
        const QString key = name.toLower();
        // Exit(value) becomes a Block that assigns the value, coerced to the result type, to slot
        // 0 and then exits. Exit with a value outside a function fails.
        if (key == QLatin1String("exit")) {
            auto flow = stmt<FlowStmt>(n);
            flow->flow = Flow::Exit;
            if (!arg)
                return flow;
            if (!cur_->isFunction)
                fail(n, QStringLiteral("Exit mit Wert nur in Funktionen"));
            auto b = std::make_unique<Block>();
            auto set = stmt<AssignStmt>(n);
            set->target = std::make_unique<LocalVar>(0, cur_->resultType);
            set->value = coerce(value(*arg), cur_->resultType, *arg);
            b->body.push_back(std::move(set));
            b->body.push_back(std::move(flow));
            return b;
        }
        if (arg)
            fail(n, QStringLiteral("%1 hat keine Argumente").arg(name));
        // Break and Continue outside any loop of the current routine fail, because loopDepth_
        // starts at 0 for each routine.
        if (loopDepth_ == 0)
            fail(n, QStringLiteral("%1 ist nur in einer Schleife erlaubt").arg(name));
        auto flow = stmt<FlowStmt>(n);
        flow->flow = key == QLatin1String("break") ? Flow::Break : Flow::Continue;
        return flow;
    }

    static bool isFlowName(const QString &name)
    {
        const QString key = name.toLower();
        return key == QLatin1String("exit") || key == QLatin1String("break") || key == QLatin1String("continue");
    }

    StmtP callStatement(const Node &n)
    {
        const Node &e = *n.kid(0);
        if (e.kind == N::Ident && isFlowName(e.name) && !isShadowed(e.name))
            return flowStatement(n, e.name, nullptr);
        if (e.kind == N::Call && e.kid(0)->kind == N::Ident && isFlowName(e.kid(0)->name) && !isShadowed(e.kid(0)->name)) {
            // Exit(a, b) has two arguments and is rejected; Exit(a) has a callee plus one argument
            // node.
            if (e.kids.size() > 2)
                fail(n, QStringLiteral("Zu viele Argumente"));
            return flowStatement(n, e.kid(0)->name, e.kids.size() == 2 ? e.kid(1) : nullptr);
        }
        if (e.kind != N::Ident && e.kind != N::Member && e.kind != N::Call)
            fail(n, QStringLiteral("Anweisung erwartet"));
        Operand op = designator(e);
        // A bare value used as a statement, such as a property read or a variable, is rejected. A
        // method call, a dynamic member, or a callable finished without parentheses is still
        // accepted.
        if (op.k == Operand::Val && e.kind != N::Call && !dynamic_cast<DynamicMember *>(op.expr.get())
            && !dynamic_cast<MethodCall *>(op.expr.get()))
            fail(n, QStringLiteral("Anweisung erwartet"));
        auto s = stmt<ExprStmt>(n);
        s->e = finish(std::move(op), e);
        return s;
    }

    StmtP assignment(const Node &n)
    {
        const Node &target = *n.kid(0);
        const Node &rhs = *n.kid(1);
        ExprP t;
        // Inside function F, F := x assigns slot 0 unless a local named F exists.
        if (target.kind == N::Ident && cur_ && cur_->isFunction && target.name.compare(cur_->name, Qt::CaseInsensitive) == 0
            && !locals_.contains(target.name.toLower())) {
            t = std::make_unique<LocalVar>(0, cur_->resultType); // assignment to the function's name
        } else {
            Operand op = designator(target);
            // An indexed property used without its index cannot be assigned.
            if (op.k == Operand::IndexedProp)
                fail(target, QStringLiteral("Index erwartet"));
            if (op.k != Operand::Val)
                fail(target, QStringLiteral("Zuweisung an diesen Ausdruck nicht möglich"));
            t = std::move(op.expr);
        }
        // Whether a node can be written is decided by the node itself through assignable().
        if (!t->assignable())
            fail(target, QStringLiteral("Zuweisung an diesen Ausdruck nicht möglich"));
        if (isConstParam(target))
            fail(target, QStringLiteral("Konstante Parameter können nicht verändert werden"));
        // s := s + x grows s in place
        if (t->type->kind == TypeKind::String && target.kind == N::Ident && rhs.kind == N::Binary && rhs.op == Tok::Plus
            && rhs.kid(0)->kind == N::Ident && rhs.kid(0)->name.compare(target.name, Qt::CaseInsensitive) == 0
            && addressable(t.get())) {
            // s := s + x becomes AppendString only when s is a string variable and x is a pure
            // String or Char. An impure x, such as a call, takes the ordinary concatenation path
            // below.
            ExprP x = value(*rhs.kid(1));
            const TypeKind k = x->type->kind;
            if ((k == TypeKind::String || k == TypeKind::Char) && x->pure()) {
                auto s = stmt<AppendString>(n);
                s->target = std::move(t);
                s->value = std::move(x);
                return s;
            }
        }
        // Bracket syntax assigned to an array target, as in a := [1, 2, 3], builds an array rather
        // than a set.
        ExprP v = rhs.kind == N::SetCtor && t->type->kind == TypeKind::Array ? arrayConstructor(rhs, t->type)
                                                                              : value(rhs);
        v = coerce(std::move(v), t->type, rhs);
        // Integer local and global targets get dedicated statements that write the slot directly.
        if (t->type->kind == TypeKind::Integer) {
            if (auto *lv = dynamic_cast<LocalVar *>(t.get())) {
                auto s = stmt<AssignLocalInt>(n);
                s->slot = lv->slot;
                s->value = std::move(v);
                return s;
            }
            if (auto *gv = dynamic_cast<GlobalVar *>(t.get())) {
                auto s = stmt<AssignGlobalInt>(n);
                s->slot = gv->slot;
                s->value = std::move(v);
                return s;
            }
        }
        // Static arrays have value semantics, so the assigned value is deep-copied and the source
        // stays independent of the target.
        if (t->type->kind == TypeKind::Array && !t->type->dynamic)
            v = copyStaticArray(std::move(v));
        auto s = stmt<AssignStmt>(n);
        s->target = std::move(t);
        s->value = std::move(v);
        return s;
    }

    bool isConstParam(const Node &target) const
    {
        // True only for a plain identifier naming a const parameter of the current routine that is
        // still bound in locals_.
        if (target.kind != N::Ident || !cur_)
            return false;
        for (const ParamInfo &p : cur_->params)
            if (p.mode == ParamMode::Const && p.name.compare(target.name, Qt::CaseInsensitive) == 0)
                return locals_.contains(target.name.toLower());
        return false;
    }

    // Static arrays are values: assignment copies them, deeply.
    static Value deepCopy(const Value &v)
    {
        // Dynamic arrays and non-arrays are shared as they are. A static array is copied, and its
        // items are copied recursively: array[1..2] of array[1..3] copies both levels, while an
        // array of dynamic arrays keeps the inner arrays shared.
        if (v.kind() != Kind::Array || v.rawArray()->dynamic)
            return v;
        auto copy = std::make_shared<ArrayData>(*v.rawArray());
        for (Value &item : copy->items)
            item = deepCopy(item);
        return Value(copy);
    }

    ExprP copyStaticArray(ExprP e)
    {
        TypeP t = e->type;
        std::vector<ExprP> kids;
        kids.push_back(std::move(e));
        // Wraps e so each evaluation yields a fresh deep copy; the node keeps e's static type.
        return std::make_unique<LambdaExpr>(std::move(kids), t, [](Runtime &rt, std::vector<ExprP> &k) {
            return deepCopy(k[0]->eval(rt));
        });
    }

    StmtP forStatement(const Node &n)
    {
        auto s = stmt<ForStmt>(n);
        Operand op = designator(*n.kid(0));
        // The loop variable must be a plain variable. An array element is rejected even though it
        // is addressable.
        if (op.k != Operand::Val || !addressable(op.expr.get()) || dynamic_cast<ArrayIndex *>(op.expr.get()))
            fail(*n.kid(0), QStringLiteral("Schleifenvariable muss eine Variable sein"));
        const TypeKind k = op.expr->type->kind;
        if (k != TypeKind::Integer && k != TypeKind::Char)
            fail(*n.kid(0), QStringLiteral("Schleifenvariable muss ganzzahlig oder ein Zeichen sein"));
        s->isChar = k == TypeKind::Char;
        s->down = n.flag;
        // The bounds are compiled before the variable is moved into the node; ordinal decides how
        // each bound is typed.
        s->from = ordinal(*n.kid(1), op.expr->type);
        s->to = ordinal(*n.kid(2), op.expr->type);
        s->var = std::move(op.expr);
        // Only the body counts as inside the loop for break and continue.
        ++loopDepth_;
        s->body = statement(*n.kid(3));
        --loopDepth_;
        return s;
    }

    ExprP ordinal(const Node &n, const TypeP &t)
    {
        ExprP e = value(n);
        // For a Char loop variable a Char bound stays Char. Every other bound must coerce to
        // Integer, so a Char bound on an Integer loop fails.
        if (t->kind == TypeKind::Char && e->type->kind == TypeKind::Char)
            return e;
        return coerce(std::move(e), Type::integer(), n);
    }

    StmtP caseStatement(const Node &n)
    {
        auto s = stmt<CaseStmt>(n);
        // Child 0 is the selector, the middle children are branches and the last child is the else
        // part, which may be empty.
        s->selector = value(*n.kid(0));
        const TypeKind k = s->selector->type->kind;
        s->isString = k == TypeKind::String;
        // A Variant selector is accepted; because isString is false, its labels become integers.
        if (!s->isString && k != TypeKind::Integer && k != TypeKind::Char && k != TypeKind::Boolean && k != TypeKind::Variant)
            fail(*n.kid(0), QStringLiteral("case braucht einen ordinalen Wert oder eine Zeichenkette"));
        for (size_t i = 1; i + 1 < n.kids.size(); ++i) {
            const Node &br = *n.kid(i);
            CaseStmt::Branch b;
            for (const auto &label : br.kid(0)->kids) {
                if (label->kind == N::Range)
                    b.ranges.push_back({caseLabel(*label->kid(0), s->isString), caseLabel(*label->kid(1), s->isString)});
                else {
                    Value v = caseLabel(*label, s->isString);
                    b.ranges.push_back({v, v});
                }
            }
            b.body = statement(*br.kid(1));
            s->branches.push_back(std::move(b));
        }
        if (!n.kids.back()->isEmpty())
            s->otherwise = block(*n.kids.back());
        return s;
    }

    Value caseLabel(const Node &n, bool isString)
    {
        const Value v = constantValue(n);
        try {
            // Every label is a constant converted to a string for string selectors and to an
            // integer otherwise. A failed conversion is a compile error.
            return isString ? Value(v.toString()) : Value(v.toInt());
        } catch (const ScriptException &e) {
            fail(n, e.message());
        }
    }

    StmtP withStatement(const Node &n)
    {
        // Each object is evaluated once into a temporary slot by an assignment at the start of the
        // outer block. identifier searches withs_ from the innermost entry, so in with a, b do,
        // members of b win over members of a.
        auto outer = std::make_unique<Block>();
        const size_t before = withs_.size();
        for (size_t i = 0; i + 1 < n.kids.size(); ++i) {
            // Each object is compiled before its own entry is pushed but after earlier entries, so
            // with a, b do may name b through members of a.
            ExprP obj = value(*n.kid(i));
            if (obj->type->kind != TypeKind::Object && obj->type->kind != TypeKind::Variant)
                fail(*n.kid(i), QStringLiteral("with braucht ein Objekt"));
            const int slot = addTemp(obj->type);
            auto set = stmt<AssignStmt>(*n.kid(i));
            set->target = std::make_unique<LocalVar>(slot, obj->type);
            withs_.push_back(WithEntry{slot, obj->type->cls});
            set->value = std::move(obj);
            outer->body.push_back(std::move(set));
        }
        if (StmtP body = statement(*n.kids.back()))
            outer->body.push_back(std::move(body));
        // The with-entries are popped once the body is compiled; the temporary slots stay
        // allocated in the frame.
        withs_.resize(before);
        return outer;
    }

    StmtP tryExcept(const Node &n)
    {
        auto s = std::make_unique<TryExceptStmt>();
        s->line = n.line;
        s->body = blockOf(*n.kid(0));
        // Each handler names a class, which must be known. An optional variable gets a temporary
        // slot and is bound only while its body compiles; any earlier binding of that name is then
        // restored. It is still listed in cur_->locals.
        for (const auto &h : n.kid(1)->kids) {
            TryExceptStmt::Handler handler;
            handler.cls = findClass(h->names.value(0));
            if (!handler.cls)
                fail(*h, QStringLiteral("Unbekannte Klasse '%1'").arg(h->names.value(0)));
            if (!h->name.isEmpty()) {
                const QString key = h->name.toLower();
                const bool had = locals_.contains(key);
                const LocalInfo saved = locals_.value(key);
                handler.slot = addTemp(Type::object(handler.cls));
                locals_.insert(key, LocalInfo{h->name, handler.slot, Type::object(handler.cls), false});
                cur_->locals.push_back(LocalInfo{h->name, handler.slot, Type::object(handler.cls), false});
                handler.body = statement(*h->kid(0));
                if (had)
                    locals_.insert(key, saved);
                else
                    locals_.remove(key);
            } else {
                handler.body = statement(*h->kid(0));
            }
            s->handlers.push_back(std::move(handler));
        }
        // A non-empty else part becomes the catch-all handler.
        if (!n.kid(2)->isEmpty()) {
            s->hasCatchAll = true;
            s->catchAll = block(*n.kid(2));
        }
        return s;
    }

    // ------------------------------------------------------------ conversions

    [[noreturn]] void incompatible(const Type &from, const Type &to, const Node &where) const
    {
        // Reports both types by display name, source type first.
        fail(where, QStringLiteral("Inkompatible Typen: '%1' und '%2'").arg(from.displayName(), to.displayName()));
    }

    // The implicit conversions allowed on assignment, argument passing and conditions. A Variant
    // source always gets a run-time Convert, and Void never accepts anything. Integer widens to
    // Float and DateTime, but Float never narrows to Integer. Char accepts only a one-character
    // constant string. For objects an up-cast passes unchanged, a down-cast is checked at run time
    // and unrelated classes fail.
    ExprP coerce(ExprP e, const TypeP &to, const Node &where)
    {
        const TypeKind from = e->type->kind;
        switch (to->kind) {
        case TypeKind::Variant: return e;
        case TypeKind::Void: incompatible(*e->type, *to, where);
        case TypeKind::Integer:
            if (from == TypeKind::Integer)
                return e;
            if (from == TypeKind::Variant)
                return std::make_unique<Convert>(std::move(e), to);
            incompatible(*e->type, *to, where);
        case TypeKind::Float:
            if (from == TypeKind::Float)
                return e;
            if (from == TypeKind::Integer)
                return std::make_unique<IntToFloat>(std::move(e));
            if (from == TypeKind::DateTime || from == TypeKind::Variant)
                return std::make_unique<Convert>(std::move(e), to);
            incompatible(*e->type, *to, where);
        case TypeKind::DateTime:
            if (from == TypeKind::DateTime)
                return e;
            if (from == TypeKind::Float || from == TypeKind::Integer || from == TypeKind::Variant)
                return std::make_unique<Convert>(std::move(e), to);
            incompatible(*e->type, *to, where);
        case TypeKind::Boolean:
            if (from == TypeKind::Boolean)
                return e;
            if (from == TypeKind::Variant)
                return std::make_unique<Convert>(std::move(e), to);
            incompatible(*e->type, *to, where);
        case TypeKind::Char:
            if (from == TypeKind::Char)
                return e;
            if (from == TypeKind::Variant)
                return std::make_unique<Convert>(std::move(e), to);
            // Single-character literals are already Char (see value). This covers other constant
            // strings of length one, such as folded expressions.
            if (from == TypeKind::String) {
                if (const Value *c = e->constant(); c && c->rawString().size() == 1)
                    return constant(Value::character(c->rawString()[0].unicode()), to);
            }
            incompatible(*e->type, *to, where);
        case TypeKind::String:
            if (from == TypeKind::String)
                return e;
            if (from == TypeKind::Char || from == TypeKind::Variant)
                return std::make_unique<Convert>(std::move(e), to);
            incompatible(*e->type, *to, where);
        case TypeKind::Object:
            if (from == TypeKind::Variant)
                return std::make_unique<Convert>(std::move(e), to);
            if (from != TypeKind::Object)
                incompatible(*e->type, *to, where);
            // When either side has no class, as with nil or an untyped object, the expression
            // passes unchanged.
            if (to->cls && e->type->cls && !e->type->cls->inheritsFrom(*to->cls)) {
                if (to->cls->inheritsFrom(*e->type->cls))
                    return std::make_unique<Convert>(std::move(e), to); // down-cast, checked at run time
                incompatible(*e->type, *to, where);
            }
            return e;
        case TypeKind::Array:
            // Array to array is accepted without comparing element types or bounds.
            if (from == TypeKind::Array || from == TypeKind::Variant)
                return from == TypeKind::Variant ? std::make_unique<Convert>(std::move(e), to) : std::move(e);
            incompatible(*e->type, *to, where);
        case TypeKind::Set:
            if (from == TypeKind::Set)
                return e;
            if (from == TypeKind::Variant)
                return std::make_unique<Convert>(std::move(e), to);
            incompatible(*e->type, *to, where);
        }
        // Reached only for a target kind absent from the switch.
        return e;
    }

    // ------------------------------------------------------------ expressions

    ExprP value(const Node &n)
    {
        switch (n.kind) {
        case N::IntLit: return constant(n.value, Type::integer());
        case N::FloatLit: return constant(n.value, Type::floating());
        case N::StrLit:
            // A one-character string literal becomes a Char constant, so 'a' is Char and needs a
            // Convert wherever a String is expected.
            if (n.value.rawString().size() == 1)
                return constant(Value::character(n.value.rawString()[0].unicode()), Type::character());
            return constant(n.value, Type::string());
        // nil has the generic object type, so coerce accepts it for any class.
        case N::Nil: return constant(Value::nil(), Type::anyObject());
        case N::Unary: return unary(n);
        case N::Binary: return binary(n);
        case N::SetCtor: return setConstructor(n);
        case N::Ident:
        case N::Member:
        case N::Index:
        case N::Call: return finish(designator(n), n);
        default: fail(n, QStringLiteral("Ausdruck erwartet"));
        }
    }

    ExprP unary(const Node &n)
    {
        ExprP e = value(*n.kid(0));
        const TypeKind k = e->type->kind;
        // On a Boolean, not is logical negation. On an Integer it builds IntNeg with its flag set
        // to true, while unary minus below passes false.
        if (n.op == Tok::Not) {
            if (k == TypeKind::Boolean)
                return std::make_unique<BoolNot>(std::move(e));
            if (k == TypeKind::Integer)
                return std::make_unique<IntNeg>(std::move(e), true);
        } else if (n.op == Tok::Minus) {
            if (k == TypeKind::Integer) {
                // A constant is negated in unsigned arithmetic, which wraps modulo 2^64 instead of
                // overflowing. The most negative int64 therefore negates to itself.
                if (const Value *c = e->constant())
                    return constant(Value(int64_t(0 - uint64_t(c->rawInt()))), Type::integer());
                return std::make_unique<IntNeg>(std::move(e), false);
            }
            // Negating a Float or DateTime always yields a Float; a constant is folded.
            if (k == TypeKind::Float || k == TypeKind::DateTime) {
                if (const Value *c = e->constant())
                    return constant(Value(-c->toFloat()), Type::floating());
                return std::make_unique<FloatNeg>(coerce(std::move(e), Type::floating(), n));
            }
        } else if (n.op == Tok::Plus) {
            // Unary plus leaves any numeric operand unchanged.
            if (e->type->isNumeric())
                return e;
        }
        // A Variant operand defers the choice of operator to run time.
        if (k == TypeKind::Variant)
            return std::make_unique<DynamicUnary>(n.op, std::move(e));
        fail(n, QStringLiteral("Operator nicht anwendbar auf '%1'").arg(e->type->displayName()));
    }

    ExprP binary(const Node &n)
    {
        const Tok op = n.op;
        if (op == Tok::Is || op == Tok::As)
            return classTest(n);
        // Checks run in order: is/as, in, Variant operands, relational operators, arithmetic and
        // logic.
        ExprP l = value(*n.kid(0));
        ExprP r = n.kid(1)->kind == N::SetCtor && op == Tok::In ? setConstructor(*n.kid(1)) : value(*n.kid(1));
        const TypeKind a = l->type->kind, b = r->type->kind;
        // Always throws; the ExprP return type lets branches write return bad().
        const auto bad = [&]() -> ExprP {
            fail(n, QStringLiteral("Operator %1 nicht anwendbar auf '%2' und '%3'")
                        .arg(tokenName(op), l->type->displayName(), r->type->displayName()));
        };
        if (op == Tok::In) {
            if (b != TypeKind::Set && b != TypeKind::Variant)
                return bad();
            if (!l->type->isOrdinal() && a != TypeKind::Variant)
                return bad();
            std::vector<ExprP> kids;
            kids.push_back(std::move(l));
            kids.push_back(std::move(r));
            // The left operand is read as an integer. A value outside 0..255 yields false instead
            // of an error: 300 in [1..5] is false.
            return std::make_unique<LambdaExpr>(std::move(kids), Type::boolean(), [](Runtime &rt, std::vector<ExprP> &k) {
                const int64_t v = k[0]->evalInt(rt);
                const Value s = k[1]->eval(rt);
                return Value(v >= 0 && v < 256 && s.toSet().test(size_t(v)));
            });
        }
        const bool relational = op == Tok::Eq || op == Tok::NotEq || op == Tok::Less || op == Tok::Greater
            || op == Tok::LessEq || op == Tok::GreaterEq;
        // A Variant on either side forces dynamic nodes. The exception is and/or with a Boolean on
        // the other side, where both operands are coerced to Boolean.
        if (a == TypeKind::Variant || b == TypeKind::Variant) {
            if (relational)
                return std::make_unique<DynamicCompare>(op, std::move(l), std::move(r));
            if ((op == Tok::And || op == Tok::Or) && (a == TypeKind::Boolean || b == TypeKind::Boolean)) {
                l = coerce(std::move(l), Type::boolean(), n);
                r = coerce(std::move(r), Type::boolean(), n);
                if (op == Tok::And)
                    return std::make_unique<BoolAnd>(std::move(l), std::move(r));
                return std::make_unique<BoolOr>(std::move(l), std::move(r));
            }
            return std::make_unique<DynamicArith>(op, std::move(l), std::move(r), Type::variant());
        }
        const bool text = (a == TypeKind::String || a == TypeKind::Char) && (b == TypeKind::String || b == TypeKind::Char);
        const bool ints = (a == TypeKind::Integer && b == TypeKind::Integer);
        const bool nums = l->type->isNumeric() && r->type->isNumeric();
        if (relational) {
            // Char and Boolean comparisons reuse IntCompare. With i a local integer, i < 10 fuses
            // to CompareVarConst<Lt,false>(slot, 10).
            if (ints || (a == TypeKind::Char && b == TypeKind::Char) || (a == TypeKind::Boolean && b == TypeKind::Boolean)) {
                if (const Value *c = r->constant(); c && (c->kind() == Kind::Integer || c->kind() == Kind::Char))
                    if (ExprP fused = varConst<CompareVarConst>(opFor(op), l.get(), c->rawInt()))
                        return fused;
                return makeCompare<IntCompare>(opFor(op), std::move(l), std::move(r));
            }
            if (nums)
                return makeCompare<FloatCompare>(opFor(op), std::move(l), std::move(r));
            if (text)
                return makeCompare<StringCompare>(opFor(op), std::move(l), std::move(r));
            // Objects and sets compare dynamically; arrays only support = and <>.
            if ((a == TypeKind::Object && b == TypeKind::Object) || (a == TypeKind::Set && b == TypeKind::Set)
                || (a == TypeKind::Array && b == TypeKind::Array && (op == Tok::Eq || op == Tok::NotEq)))
                return std::make_unique<DynamicCompare>(op, std::move(l), std::move(r));
            return bad();
        }
        switch (op) {
        case Tok::Plus:
            // + on two text operands concatenates, and Char + Char gives a String. Any other +
            // continues with the arithmetic cases.
            if (text)
                return std::make_unique<Concat>(std::move(l), std::move(r));
            [[fallthrough]];
        case Tok::Minus:
        case Tok::Star:
            // Set operands go to DynamicArith, which keeps the left operand's set type.
            if (a == TypeKind::Set && b == TypeKind::Set)
                return std::make_unique<DynamicArith>(op, std::move(l), std::move(r), l->type);
            if (ints)
                return makeIntOp(opFor(op), std::move(l), std::move(r));
            if (nums) {
                if (a == TypeKind::DateTime || b == TypeKind::DateTime) {
                    // Result types: DateTime + Float, Float + DateTime and DateTime - Float give
                    // DateTime. Float - DateTime, DateTime - DateTime and any product give Float.
                    TypeP t = (op != Tok::Star && (a == TypeKind::DateTime) != (b == TypeKind::DateTime)
                               && (a == TypeKind::DateTime || op == Tok::Plus))
                        ? Type::dateTime()
                        : Type::floating();
                    return std::make_unique<DynamicArith>(op, std::move(l), std::move(r), t);
                }
                // Mixed Integer and Float operands are both widened to Float first: 2 * 1.5
                // becomes FloatBinary<Mul>.
                l = coerce(std::move(l), Type::floating(), n);
                r = coerce(std::move(r), Type::floating(), n);
                return makeArith<FloatBinary>(opFor(op), std::move(l), std::move(r));
            }
            return bad();
        case Tok::Slash:
            // / always divides as Float, even for two integers: 7 / 2 gives 3.5.
            if (!nums)
                return bad();
            l = coerce(std::move(l), Type::floating(), n);
            r = coerce(std::move(r), Type::floating(), n);
            return std::make_unique<FloatBinary<Op::Div>>(std::move(l), std::move(r));
        case Tok::Div:
        case Tok::Mod:
        case Tok::Shl:
        case Tok::Shr:
            // div, mod, shl and shr accept only Integer operands.
            if (!ints)
                return bad();
            return makeIntOp(opFor(op), std::move(l), std::move(r));
        case Tok::And:
        case Tok::Or:
        case Tok::Xor:
            // Two Booleans give logical nodes; two Integers give bitwise nodes through makeIntOp.
            if (a == TypeKind::Boolean && b == TypeKind::Boolean) {
                if (op == Tok::And)
                    return std::make_unique<BoolAnd>(std::move(l), std::move(r));
                if (op == Tok::Or)
                    return std::make_unique<BoolOr>(std::move(l), std::move(r));
                return std::make_unique<BoolXor>(std::move(l), std::move(r));
            }
            if (ints)
                return makeIntOp(opFor(op), std::move(l), std::move(r));
            return bad();
        default: return bad();
        }
    }

    ExprP classTest(const Node &n)
    {
        ExprP obj = value(*n.kid(0));
        Operand cls = designator(*n.kid(1));
        // The right side of is or as must name a class; a variable holding a class is not
        // accepted.
        if (cls.k != Operand::Class)
            fail(*n.kid(1), QStringLiteral("Klassenname erwartet"));
        if (obj->type->kind != TypeKind::Object && obj->type->kind != TypeKind::Variant)
            fail(*n.kid(0), QStringLiteral("Objekt erwartet"));
        std::vector<ExprP> kids;
        kids.push_back(std::move(obj));
        auto target = cls.cls;
        // is is false for nil and for objects with no script class; otherwise it tests the class
        // chain.
        if (n.op == Tok::Is)
            return std::make_unique<LambdaExpr>(std::move(kids), Type::boolean(), [target](Runtime &rt, std::vector<ExprP> &k) {
                const auto o = k[0]->eval(rt).toObject();
                return Value(o && o->scriptClass() && o->scriptClass()->inheritsFrom(*target));
            });
        const TypeP t = Type::object(target);
        // as converts at run time to the target class type and keeps that type statically.
        return std::make_unique<LambdaExpr>(std::move(kids), t, [t](Runtime &rt, std::vector<ExprP> &k) {
            return convertTo(k[0]->eval(rt), *t);
        });
    }

    ExprP setConstructor(const Node &n)
    {
        struct Part {
            ExprP lo, hi;
        };
        // parts sit in a shared_ptr so the lambda can capture them when the set is not constant.
        auto parts = std::make_shared<std::vector<Part>>();
        SetBits bits;
        bool allConstant = true;
        for (const auto &el : n.kids) {
            Part p;
            const Node &lo = el->kind == N::Range ? *el->kid(0) : *el;
            p.lo = value(lo);
            if (!p.lo->type->isOrdinal() && p.lo->type->kind != TypeKind::Variant)
                fail(lo, QStringLiteral("Mengenelemente müssen ordinal sein"));
            if (el->kind == N::Range)
                p.hi = value(*el->kid(1));
            const Value *c1 = p.lo->constant();
            const Value *c2 = p.hi ? p.hi->constant() : c1;
            // With both ends constant, the bits are set now. [1, 3..5] sets 1, 3, 4 and 5, and a
            // range with lo > hi adds nothing. Only a fully constant constructor becomes a
            // constant set value.
            if (c1 && c2) {
                const int64_t a = c1->toInt(), b = c2->toInt();
                if (a < 0 || b > 255)
                    fail(*el, QStringLiteral("Mengenelemente müssen zwischen 0 und 255 liegen"));
                for (int64_t i = a; i <= b; ++i)
                    bits.set(size_t(i));
            } else {
                allConstant = false;
            }
            parts->push_back(std::move(p));
        }
        const TypeP t = Type::set(0, 255);
        if (allConstant)
            return constant(Value::set(bits), t);
        return std::make_unique<LambdaExpr>(std::vector<ExprP>{}, t, [parts](Runtime &rt, std::vector<ExprP> &) {
            SetBits out;
            for (auto &p : *parts) {
                const int64_t a = p.lo->evalInt(rt);
                const int64_t b = p.hi ? p.hi->evalInt(rt) : a;
                // Non-constant elements are range-checked on each evaluation and raise ERangeError
                // outside 0..255.
                if (a < 0 || b > 255)
                    throw ScriptException(QStringLiteral("ERangeError"),
                                          QStringLiteral("Mengenelemente müssen zwischen 0 und 255 liegen"));
                for (int64_t i = a; i <= b; ++i)
                    out.set(size_t(i));
            }
            return Value::set(out);
        });
    }

    // [a, b, c] where an array is expected: a new dynamic array.
    ExprP arrayConstructor(const Node &n, const TypeP &arrayType)
    {
        // An array type without an element type takes Variant elements.
        const TypeP elem = arrayType->element ? arrayType->element : Type::variant();
        std::vector<ExprP> kids;
        for (const auto &el : n.kids) {
            if (el->kind == N::Range)
                fail(*el, QStringLiteral("Bereiche sind in Array-Konstanten nicht erlaubt"));
            kids.push_back(coerce(value(*el), elem, *el));
        }
        // Each evaluation builds a new dynamic array from the element values in order. A static
        // target is then deep-copied by assignment.
        return std::make_unique<LambdaExpr>(std::move(kids), Type::dynamicArray(elem), [](Runtime &rt, std::vector<ExprP> &k) {
            auto a = std::make_shared<ArrayData>();
            a->items.reserve(k.size());
            for (auto &e : k)
                a->items.push_back(e->eval(rt));
            return Value(a);
        });
    }

    // ------------------------------------------------------------ designators

    Operand val(ExprP e)
    {
        // Wraps a finished expression as a plain value operand.
        Operand o;
        o.k = Operand::Val;
        o.expr = std::move(e);
        return o;
    }

    Operand memberOf(ExprP self, const std::shared_ptr<const ClassDef> &cls, const QString &name, bool &found)
    {
        found = true;
        Operand o;
        // Properties win over methods of the same name. A name found in neither falls back to the
        // methods of the built-in TObject class.
        const PropertyDef *prop = cls->findProperty(name);
        const FunctionDef *method = prop ? nullptr : cls->findMethod(name);
        if (!prop && !method) {
            if (auto root = builtinScope().findClass(QStringLiteral("TObject")))
                method = root->findMethod(name);
        }
        if (prop) {
            // A property with parameters becomes IndexedProp and waits for its index; a plain
            // property is read through PropertyAccess with a leniently resolved type.
            if (!prop->signature.params.empty()) {
                o.k = Operand::IndexedProp;
                o.expr = std::move(self);
                o.prop = prop;
                o.cls = cls;
                return o;
            }
            auto access = std::make_unique<PropertyAccess>(std::move(self), prop, cls, HostArgs{},
                                                           resolveTypeName(prop->signature.resultType, nullptr, true));
            return val(std::move(access));
        }
        if (method) {
            o.k = Operand::Callable;
            o.expr = std::move(self);
            o.method = method;
            o.cls = cls;
            return o;
        }
        // found reports whether the name matched; the caller decides whether a miss is an error.
        found = false;
        return o;
    }

    Operand dynamicMember(ExprP self, const QString &name)
    {
        // The member is looked up by name at run time; call wraps it in a DynamicMember.
        Operand o;
        o.k = Operand::Callable;
        o.expr = std::move(self);
        o.dynName = name;
        o.dynamic = true;
        return o;
    }

    Operand designator(const Node &n)
    {
        switch (n.kind) {
        case N::Ident: return identifier(n);
        case N::Member: {
            Operand base = designator(*n.kid(0));
            // Class.Name names a constructor; it fails when the class has none of that name.
            if (base.k == Operand::Class) {
                const FunctionDef *ctor = base.cls->findConstructor(n.name);
                if (!ctor)
                    fail(n, QStringLiteral("%1 hat keinen Konstruktor %2").arg(base.cls->name(), n.name));
                Operand o;
                o.k = Operand::Callable;
                o.ctor = ctor;
                o.cls = base.cls;
                return o;
            }
            // The base is finished first, so in GetObj.Name a parameterless function GetObj is
            // called before Name is looked up.
            ExprP self = finish(std::move(base), *n.kid(0));
            const TypeP t = self->type;
            if (t->kind == TypeKind::Object && t->cls) {
                bool found = false;
                Operand o = memberOf(std::move(self), t->cls, n.name, found);
                if (!found)
                    fail(n, QStringLiteral("'%1' ist kein Element von %2").arg(n.name, t->cls->name()));
                return o;
            }
            // An object without a class or a Variant falls back to run-time member lookup.
            if (t->kind == TypeKind::Object || t->kind == TypeKind::Variant)
                return dynamicMember(std::move(self), n.name);
            fail(n, QStringLiteral("'%1' ist kein Objekt").arg(t->displayName()));
        }
        case N::Index: {
            Operand base = designator(*n.kid(0));
            std::vector<const Node *> idx;
            for (size_t i = 1; i < n.kids.size(); ++i)
                idx.push_back(n.kid(i));
            // An indexed property takes all indices at once. Otherwise each index is applied in
            // turn, so a[i, j] means a[i][j].
            if (base.k == Operand::IndexedProp)
                return val(propertyWithIndex(std::move(base.expr), base.prop, base.cls, idx, n));
            ExprP e = finish(std::move(base), *n.kid(0));
            for (const Node *i : idx)
                e = indexed(std::move(e), *i, n);
            return val(std::move(e));
        }
        case N::Call: {
            Operand callee = designator(*n.kid(0));
            std::vector<const Node *> args;
            for (size_t i = 1; i < n.kids.size(); ++i)
                args.push_back(n.kid(i));
            if (callee.k == Operand::Class) { // a type cast: TStringList(x)
                if (args.size() != 1)
                    fail(n, QStringLiteral("Typumwandlung braucht genau ein Argument"));
                return val(coerceCast(value(*args[0]), Type::object(callee.cls), n));
            }
            // Only callables can take arguments; calling a plain value fails.
            if (callee.k != Operand::Callable)
                fail(n, QStringLiteral("Aufruf nicht möglich"));
            return val(call(std::move(callee), args, n));
        }
        default: return val(value(n));
        }
    }

    ExprP coerceCast(ExprP e, const TypeP &t, const Node &n)
    {
        // An object cast accepts only objects and Variants; Convert checks the class at run time.
        if (e->type->kind != TypeKind::Object && e->type->kind != TypeKind::Variant)
            fail(n, QStringLiteral("Objekt erwartet"));
        return std::make_unique<Convert>(std::move(e), t);
    }

    ExprP indexed(ExprP e, const Node &index, const Node &n)
    {
        const TypeP t = e->type;
        // Array and string indexes are coerced to Integer.
        if (t->kind == TypeKind::Array) {
            ExprP i = coerce(value(index), Type::integer(), index);
            return std::make_unique<ArrayIndex>(std::move(e), std::move(i), t->element);
        }
        if (t->kind == TypeKind::String) {
            ExprP i = coerce(value(index), Type::integer(), index);
            return std::make_unique<StringIndex>(std::move(e), std::move(i));
        }
        // Indexing an object of a known class uses its default property, so list[i] reads that
        // property with index i.
        if (t->kind == TypeKind::Object && t->cls) {
            const PropertyDef *def = t->cls->defaultProperty();
            if (!def)
                fail(n, QStringLiteral("%1 hat keine Standard-Eigenschaft").arg(t->cls->name()));
            return propertyWithIndex(std::move(e), def, t->cls, {&index}, n);
        }
        // An untyped object or a Variant is indexed dynamically through a DynamicMember with an
        // empty name.
        if (t->kind == TypeKind::Object || t->kind == TypeKind::Variant) {
            std::vector<ExprP> args;
            args.push_back(value(index));
            return std::make_unique<DynamicMember>(std::move(e), QString(), std::move(args), false);
        }
        fail(n, QStringLiteral("'%1' kann nicht indiziert werden").arg(t->displayName()));
    }

    ExprP propertyWithIndex(ExprP self, const PropertyDef *prop, const std::shared_ptr<const ClassDef> &cls,
                            const std::vector<const Node *> &idx, const Node &n)
    {
        // The indices are checked and converted against the property's signature like call
        // arguments.
        HostArgs args = hostArgs(prop->signature, idx, n);
        return std::make_unique<PropertyAccess>(std::move(self), prop, cls, std::move(args),
                                                resolveTypeName(prop->signature.resultType, nullptr, true));
    }

    Operand identifier(const Node &n)
    {
        // Lookup order: members of typed with-objects from the innermost out, locals, local
        // constants, local types, Result, globals, the scope, the built-in scope, intrinsics,
        // built-in type names, and finally untyped with-objects. sawVariable_ is set for every
        // variable or callable, which stops constantValue from evaluating them at compile time.
        const QString key = n.name.toLower();
        // members of the objects of enclosing with-statements
        for (auto it = withs_.rbegin(); it != withs_.rend(); ++it) {
            if (!it->cls)
                continue;
            bool found = false;
            Operand o = memberOf(std::make_unique<LocalVar>(it->slot, Type::object(it->cls)), it->cls, n.name, found);
            if (found)
                return o;
        }
        if (auto it = locals_.constFind(key); it != locals_.constEnd()) {
            sawVariable_ = true;
            // var parameters are read through RefVar, which reaches the caller's storage.
            if (it->byRef)
                return val(std::make_unique<RefVar>(it->slot, it->type));
            return val(std::make_unique<LocalVar>(it->slot, it->type));
        }
        if (auto it = localConsts_.constFind(key); it != localConsts_.constEnd())
            return val(constant(it->value, it->type));
        if (auto it = localTypes_.constFind(key); it != localTypes_.constEnd())
            return typeOperand(*it, n);
        // Result is only special inside functions; a local named Result was already found above.
        if (cur_ && cur_->isFunction && key == QLatin1String("result")) {
            sawVariable_ = true;
            return val(std::make_unique<LocalVar>(0, cur_->resultType));
        }
        if (auto it = globals_.constFind(key); it != globals_.constEnd()) {
            switch (it->k) {
            case Sym::Var:
                sawVariable_ = true;
                return val(std::make_unique<GlobalVar>(it->slot, it->type));
            case Sym::Const: return val(constant(it->value, it->type));
            case Sym::TypeSym: return typeOperand(it->type, n);
            case Sym::Proc: {
                sawVariable_ = true;
                Operand o;
                o.k = Operand::Callable;
                o.routine = it->routine;
                return o;
            }
            }
        }
        const Scope::Entry *e = scope_.find(n.name);
        if (!e)
            e = builtinScope().find(n.name);
        if (e) {
            switch (e->kind) {
            case Scope::Entry::Kind::Class: {
                Operand o;
                o.k = Operand::Class;
                o.cls = e->cls;
                return o;
            }
            case Scope::Entry::Kind::Function: {
                sawVariable_ = true;
                Operand o;
                o.k = Operand::Callable;
                o.native = e->function;
                return o;
            }
            case Scope::Entry::Kind::Variable:
                sawVariable_ = true;
                // A host variable's type comes leniently from its type name, so an unknown name
                // reads as Variant.
                return val(std::make_unique<CellVar>(e->cell, resolveTypeName(e->typeName, &n, true)));
            case Scope::Entry::Kind::Constant: return val(constant(e->constant, typeOfValue(e->constant)));
            }
        }
        if (const Intrinsic *intrinsic = findIntrinsic(n.name)) {
            sawVariable_ = true;
            Operand o;
            o.k = Operand::Callable;
            o.intrinsic = intrinsic;
            return o;
        }
        if (TypeP t = Type::builtin(n.name))
            return typeOperand(t, n);
        // Last resort: a name that matches nothing becomes a run-time member lookup on the
        // innermost untyped with-object.
        for (auto it = withs_.rbegin(); it != withs_.rend(); ++it)
            if (!it->cls) {
                sawVariable_ = true;
                return dynamicMember(std::make_unique<LocalVar>(it->slot, Type::variant()), n.name);
            }
        fail(n, QStringLiteral("Unbekannter Bezeichner '%1'").arg(n.name));
    }

    Operand typeOperand(const TypeP &t, const Node &n)
    {
        Operand o;
        // A class type acts as a class operand, usable for casts and constructors. A simple type
        // such as Integer or Char acts as a cast callable.
        if (t->kind == TypeKind::Object && t->cls) {
            o.k = Operand::Class;
            o.cls = t->cls;
            return o;
        }
        // Array, set and classless object types cannot stand as expressions.
        if (t->kind == TypeKind::Array || t->kind == TypeKind::Set || t->kind == TypeKind::Object)
            fail(n, QStringLiteral("Typ '%1' kann hier nicht stehen").arg(n.name));
        o.k = Operand::Callable;
        o.castType = t;
        return o;
    }

    // The value of a designator: calls without parentheses happen here.
    ExprP finish(Operand o, const Node &n)
    {
        switch (o.k) {
        case Operand::Val: return std::move(o.expr);
        // A callable used without parentheses is called with no arguments, so F alone calls F.
        case Operand::Callable: return call(std::move(o), {}, n);
        case Operand::IndexedProp: fail(n, QStringLiteral("Index erwartet"));
        case Operand::Class: fail(n, QStringLiteral("Wert erwartet, aber Klasse %1 gefunden").arg(o.cls->name()));
        case Operand::None: break;
        }
        fail(n, QStringLiteral("Ausdruck erwartet"));
    }

    ExprP call(Operand o, const std::vector<const Node *> &args, const Node &n)
    {
        if (o.castType) {
            if (args.size() != 1)
                fail(n, QStringLiteral("Typumwandlung braucht genau ein Argument"));
            ExprP e = value(*args[0]);
            // Char(65) builds the character from its code. Every other cast becomes a Convert to
            // the cast type.
            if (o.castType->kind == TypeKind::Char && e->type->kind == TypeKind::Integer)
                return charFromCode(std::move(e));
            if (o.castType->kind == TypeKind::Integer && (e->type->kind == TypeKind::Char || e->type->kind == TypeKind::Boolean))
                return std::make_unique<Convert>(std::move(e), o.castType);
            return std::make_unique<Convert>(std::move(e), o.castType);
        }
        if (o.intrinsic) {
            // The intrinsic compiles its own node and gets its lowercased name and the raw
            // argument nodes through IntrinsicCompilation.
            IntrinsicCompilation call(*this, o.intrinsic->name.toLower(), args, n);
            return o.intrinsic->compile(call);
        }
        if (o.dynamic) {
            // Arguments to a dynamic member are compiled without any type check.
            std::vector<ExprP> vals;
            for (const Node *a : args)
                vals.push_back(value(*a));
            return std::make_unique<DynamicMember>(std::move(o.expr), o.dynName, std::move(vals), true);
        }
        if (o.routine)
            return scriptCall(o.routine, args, n);
        if (o.native) {
            HostArgs h = hostArgs(o.native->signature, args, n);
            return std::make_unique<NativeCall>(o.native, std::move(h), resultType(o.native->signature));
        }
        if (o.method) {
            HostArgs h = hostArgs(o.method->signature, args, n);
            return std::make_unique<MethodCall>(std::move(o.expr), o.method, o.cls, std::move(h), resultType(o.method->signature));
        }
        // The constructor's arguments are checked against its signature; the node itself creates
        // and tags the object.
        if (o.ctor)
            return std::make_unique<ConstructorCall>(o.cls, o.ctor, hostArgs(o.ctor->signature, args, n));
        fail(n, QStringLiteral("Aufruf nicht möglich"));
    }

    TypeP resultType(const Signature &s)
    {
        // Procedures return void; a function's result type resolves leniently, so an unknown name
        // becomes Variant.
        if (s.kind != Signature::Kind::Function)
            return Type::voidType();
        return resolveTypeName(s.resultType, nullptr, true);
    }

    void checkCount(size_t given, size_t max, size_t required, const QString &name, const Node &n)
    {
        // Too many arguments is checked before too few.
        if (given > max)
            fail(n, QStringLiteral("Zu viele Argumente für %1").arg(name));
        if (given < required)
            fail(n, QStringLiteral("Zu wenige Argumente für %1").arg(name));
    }

    ExprP argument(const Node &a, const TypeP &t, ParamMode mode, bool &byRef, const Node &n)
    {
        // A var argument must be an addressable variable whose type kind matches exactly unless
        // the parameter is Variant. An Integer variable passed to a Float var parameter fails.
        byRef = mode == ParamMode::Var;
        if (byRef) {
            Operand op = designator(a);
            if (op.k != Operand::Val || !addressable(op.expr.get()))
                fail(a, QStringLiteral("var-Parameter braucht eine Variable"));
            if (t->kind != TypeKind::Variant && op.expr->type->kind != t->kind)
                fail(a, QStringLiteral("Typ des var-Parameters muss übereinstimmen ('%1' statt '%2')")
                            .arg(op.expr->type->displayName(), t->displayName()));
            return std::move(op.expr);
        }
        (void)n;
        // Value and const arguments are coerced to the parameter type. Bracket syntax passed to an
        // array parameter builds an array.
        if (a.kind == N::SetCtor && t->kind == TypeKind::Array)
            return arrayConstructor(a, t);
        return coerce(value(a), t, a);
    }

    HostArgs hostArgs(const Signature &sig, const std::vector<const Node *> &args, const Node &n)
    {
        // The three output vectors all end with one entry per signature parameter. Missing
        // trailing arguments are filled with the parameter's default value as a constant.
        checkCount(args.size(), sig.params.size(), size_t(sig.requiredCount()), sig.name, n);
        HostArgs h;
        for (size_t i = 0; i < sig.params.size(); ++i) {
            const Param &p = sig.params[i];
            // An untyped parameter is Variant; other types resolve leniently.
            const TypeP t = p.typeName.isEmpty() ? Type::variant() : resolveTypeName(p.typeName, &n, true);
            bool byRef = false;
            if (i < args.size())
                h.args.push_back(argument(*args[i], t, p.mode, byRef, n));
            else
                h.args.push_back(constant(p.defaultValue, t));
            h.types.push_back(t);
            h.byRef.push_back(byRef);
        }
        return h;
    }

    ExprP scriptCall(const Routine *r, const std::vector<const Node *> &args, const Node &n)
    {
        // Required means no default. A call must supply at least that many arguments and at most
        // all of them.
        size_t required = 0;
        for (const ParamInfo &p : r->params)
            if (!p.hasDefault)
                ++required;
        checkCount(args.size(), r->params.size(), required, r->name, n);
        std::vector<ExprP> vals;
        std::vector<bool> refs;
        bool keeps = false;
        for (size_t i = 0; i < r->params.size(); ++i) {
            const ParamInfo &p = r->params[i];
            bool byRef = false;
            if (i < args.size()) {
                vals.push_back(argument(*args[i], p.type, p.mode, byRef, n));
                // keepsArrays is set on the call when any var argument is an array element.
                if (byRef && dynamic_cast<ArrayIndex *>(vals.back().get()))
                    keeps = true;
                // A static array passed by value is deep-copied, so the callee cannot change the
                // caller's array.
                if (!byRef && p.type->kind == TypeKind::Array && !p.type->dynamic)
                    vals.back() = copyStaticArray(std::move(vals.back()));
            } else {
                vals.push_back(constant(p.defaultValue, p.type));
            }
            refs.push_back(byRef);
        }
        auto c = std::make_unique<ScriptCall>(r, std::move(vals), std::move(refs), r->resultType);
        c->keepsArrays = keeps;
        return c;
    }

    // ------------------------------------------------------------ intrinsics

    // What an intrinsic's handler may ask of the compiler.
    class IntrinsicCompilation : public IntrinsicCall {
    public:
        // Lets an intrinsic's handler compile values, variable arguments and coercions through
        // this compiler, with errors reported against the call node.
        IntrinsicCompilation(Compiler &compiler, QString lowerName, const std::vector<const Node *> &arguments, const Node &call)
            : IntrinsicCall(compiler.prog_.name, std::move(lowerName), arguments, call), compiler_(compiler)
        {
        }
        ExprP value(const Node &argument) override { return compiler_.value(argument); }
        // Variable arguments use varArg, which adds the const-parameter check that var parameters
        // of calls do not make.
        ExprP variable(const Node &argument) override { return compiler_.varArg(argument); }
        ExprP coerce(ExprP e, const TypeP &to, const Node &where) override { return compiler_.coerce(std::move(e), to, where); }

    protected:
        void checkCount(size_t given, size_t max, size_t required) override
        {
            compiler_.checkCount(given, max, required, name, node);
        }

    private:
        Compiler &compiler_;
    };

    ExprP varArg(const Node &a)
    {
        Operand op = designator(a);
        // Accepts only addressable variables and rejects const parameters of the current routine.
        if (op.k != Operand::Val || !addressable(op.expr.get()))
            fail(a, QStringLiteral("Variable erwartet"));
        if (isConstParam(a))
            fail(a, QStringLiteral("Konstante Parameter können nicht verändert werden"));
        return std::move(op.expr);
    }

    Program &prog_;
    const Scope &scope_;
    // The routine whose body is being compiled; null between routines.
    Routine *cur_ = nullptr;
    // Global symbols keyed by lowercased name: variables, constants, types and routines.
    QHash<QString, Sym> globals_;
    // Named slots of the current routine, keyed by lowercased name; cleared by beginRoutine.
    QHash<QString, LocalInfo> locals_;
    QHash<QString, Sym> localConsts_;
    QHash<QString, TypeP> localTypes_;
    // (slot, value) initial values of the current routine's locals, prepended to its body.
    std::vector<std::pair<int, Value>> localInits_;
    // Maps each routine node to its Routine. A definition that completes a forward declaration
    // maps to the forward's Routine.
    QHash<const Node *, Routine *> bodies_;
    // Lowercased names of forward declarations whose definition has already been seen.
    QSet<QString> forwardDone_;
    // Stack of enclosing with-objects, innermost last.
    std::vector<WithEntry> withs_;
    // Nesting depth of loop bodies in the current routine; break and continue need it above zero.
    int loopDepth_ = 0;
    // Set whenever a name resolves to a variable or callable; constantValue clears and restores it
    // around each constant expression.
    bool sawVariable_ = false;
};

} // namespace

// Compiles a whole script; the first error aborts with CompileError. On success the global initial
// values move into the Program.
std::unique_ptr<Program> compileProgram(const Node &root, const Scope &scope, const QString &scriptName)
{
    auto prog = std::make_unique<Program>();
    prog->name = scriptName;
    Compiler c(*prog, scope);
    c.compile(root);
    prog->globalInits = std::move(c.globalInits_);
    return prog;
}

// Each call uses a fresh Compiler whose tables are rebuilt from the program, so nothing carries
// over between calls.
ExprP compileExpression(const Node &expr, Program &program, const Routine *routine, const Scope &scope)
{
    Compiler c(program, scope);
    return c.watch(expr, routine);
}

std::vector<NameInfo> intrinsicNames()
{
    std::vector<NameInfo> out;
    for (const Intrinsic &intrinsic : intrinsics()) {
        const QString &h = intrinsic.heading;
        // The kind is function when the heading starts with "function" and procedure otherwise.
        out.push_back({intrinsic.name, h.startsWith(QLatin1String("function")) ? QStringLiteral("function") : QStringLiteral("procedure"), h});
    }
    return out;
}

} // namespace script
