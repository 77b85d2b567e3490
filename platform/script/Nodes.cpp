#include "platform/script/Nodes.h"

namespace script {

namespace {

// Releases a frame's cells however the call ends.
struct SlotRelease {
    Runtime &rt;
    ValueStack::Mark mark;
    Value *cells;
    size_t count;
    ~SlotRelease() { rt.stack.release(mark, cells, count); }
};

Value runFrame(Runtime &rt, const Routine &r, Value *s)
{
    if (!r.body)
        throw ScriptException(QStringLiteral("Exception"), QStringLiteral("Routine %1 ist nicht definiert").arg(r.name));
    Frame f;
    f.cells = s;
    f.routine = &r;
    f.caller = rt.frame;
    f.line = r.line;
    f.depth = rt.frame ? rt.frame->depth + 1 : 1;
    rt.checkDepth(f);
    rt.frame = &f;
    try {
        r.body->exec(rt);
    } catch (ScriptException &e) {
        if (!e.line)
            e.line = f.line;
        rt.frame = f.caller;
        throw;
    } catch (...) {
        rt.frame = f.caller;
        throw;
    }
    rt.frame = f.caller;
    return r.isFunction ? std::move(s[0]) : Value();
}

void initialiseLocals(const Routine &r, Value *s, size_t from)
{
    for (size_t i = from; i < r.slotTypes.size(); ++i)
        s[i] = defaultValue(*r.slotTypes[i]);
}

} // namespace

void objectUnusable(const Value &v)
{
    liveObject(v);
    throw ScriptException(QStringLiteral("EAccessViolation"), QStringLiteral("Zugriff auf nil-Objekt"));
}

std::shared_ptr<Object> liveObject(const Value &v)
{
    auto o = v.toObject();
    if (!o)
        throw ScriptException(QStringLiteral("EAccessViolation"), QStringLiteral("Zugriff auf nil-Objekt"));
    if (o->isFreed())
        throw ScriptException(QStringLiteral("EAccessViolation"), QStringLiteral("Zugriff auf ein freigegebenes Objekt"));
    return o;
}

Value ScriptCall::eval(Runtime &rt)
{
    const Routine &r = *routine;
    const size_t n = r.slotTypes.size();
    const auto mark = rt.stack.mark();
    Value *s = rt.stack.push(n);
    SlotRelease release{rt, mark, s, n};
    std::unique_ptr<Value[]> keeps;
    if (keepsArrays)
        keeps = std::make_unique<Value[]>(args.size());
    const size_t base = size_t(r.firstParamSlot());
    for (size_t i = 0; i < args.size(); ++i) {
        if (byRef[i])
            s[base + i] = Value::ref(args[i]->address(rt, keepsArrays ? &keeps[i] : nullptr));
        else
            s[base + i] = args[i]->eval(rt);
    }
    if (r.isFunction)
        s[0] = r.freshLocals ? defaultValue(*r.resultType) : r.initial[0];
    initialiseLocals(r, s, base + args.size());
    return runFrame(rt, r, s);
}

Value invokeRoutine(Runtime &rt, const Routine &r, std::vector<Value> args)
{
    const size_t n = r.slotTypes.size();
    const auto mark = rt.stack.mark();
    Value *s = rt.stack.push(n);
    SlotRelease release{rt, mark, s, n};
    const size_t base = size_t(r.firstParamSlot());
    for (size_t i = 0; i < r.params.size(); ++i) {
        const ParamInfo &p = r.params[i];
        Value v = i < args.size() ? args[i] : p.hasDefault ? p.defaultValue : defaultValue(*p.type);
        if (p.mode == ParamMode::Var) {
            // A host call has no variable to share: the routine works on a private copy.
            args.resize(std::max(args.size(), i + 1));
            args[i] = convertTo(v, *p.type);
            s[base + i] = Value::ref(&args[i]);
        } else {
            s[base + i] = convertTo(v, *p.type);
        }
    }
    if (r.isFunction)
        s[0] = defaultValue(*r.resultType);
    initialiseLocals(r, s, base + r.params.size());
    return runFrame(rt, r, s);
}

Flow TryExceptStmt::exec(Runtime &rt)
{
    std::shared_ptr<Object> caught;
    try {
        return body->exec(rt);
    } catch (const ScriptAborted &) {
        throw;
    } catch (ScriptException &e) {
        if (!e.line)
            e.line = rt.frame->line;
        caught = e.exceptionObject();
    } catch (const std::exception &e) {
        caught = makeException(QStringLiteral("Exception"), QString::fromUtf8(e.what()));
    }
    const auto *cls = caught->scriptClass().get();
    for (auto &h : handlers) {
        if (!cls || !cls->inheritsFrom(*h.cls))
            continue;
        if (h.slot >= 0)
            rt.frame->cells[h.slot] = Value(caught);
        rt.handling.push_back(caught);
        struct Pop {
            Runtime &rt;
            ~Pop() { rt.handling.pop_back(); }
        } pop{rt};
        return h.body ? h.body->exec(rt) : Flow::Normal;
    }
    if (!hasCatchAll)
        throw ScriptException(caught);
    rt.handling.push_back(caught);
    struct Pop {
        Runtime &rt;
        ~Pop() { rt.handling.pop_back(); }
    } pop{rt};
    return catchAll ? catchAll->exec(rt) : Flow::Normal;
}

Flow RaiseStmt::exec(Runtime &rt)
{
    enter(rt, this);
    if (!exception) {
        if (rt.handling.empty())
            throw ScriptException(QStringLiteral("Exception"), QStringLiteral("raise ohne aktive Ausnahme"));
        throw ScriptException(rt.handling.back());
    }
    const auto obj = exception->eval(rt).toObject();
    if (!dynamic_cast<ExceptionObject *>(obj.get()))
        throw ScriptException(QStringLiteral("Exception"), QStringLiteral("raise erwartet ein Exception-Objekt"));
    ScriptException e(obj);
    e.line = line;
    throw e;
}

namespace {

Value callDynamic(Runtime &rt, Object *self, const NativeFunction &fn, const std::vector<Param> &params,
                  std::vector<Value> &vals)
{
    for (size_t i = 0; i < vals.size() && i < params.size(); ++i)
        if (TypeP t = Type::builtin(params[i].typeName))
            vals[i] = convertTo(vals[i], *t);
    for (size_t i = vals.size(); i < params.size(); ++i) {
        if (!params[i].hasDefault)
            throw ScriptException(QStringLiteral("Exception"), QStringLiteral("Zu wenige Argumente"));
        vals.push_back(params[i].defaultValue);
    }
    CallArgs ca(rt, self, vals.data(), int(vals.size()));
    return HostArgs::guarded([&fn](CallArgs &a) { return fn(a); }, ca);
}

} // namespace

Value DynamicMember::eval(Runtime &rt)
{
    const Value target = self->eval(rt);
    std::vector<Value> vals;
    for (auto &a : args)
        vals.push_back(a->eval(rt));
    if (name.isEmpty() && target.kind() == Kind::Array) {
        if (vals.size() != 1)
            throw ScriptException(QStringLiteral("ERangeError"), QStringLiteral("Ein Index erwartet"));
        return target.rawArray()->at(vals[0].toInt());
    }
    if (name.isEmpty() && target.kind() == Kind::String) {
        const QString s = target.rawString();
        const int64_t i = vals.empty() ? 0 : vals[0].toInt();
        return Value::character(s[StringIndex::checked(s, i)].unicode());
    }
    const auto obj = liveObject(target);
    const auto &cls = obj->scriptClass();
    if (!cls)
        throw ScriptException(QStringLiteral("Exception"), QStringLiteral("Objekt ohne Klasse"));
    const PropertyDef *prop = name.isEmpty() ? cls->defaultProperty() : cls->findProperty(name);
    if (prop) {
        if (!prop->getter)
            throw ScriptException(QStringLiteral("Exception"),
                                  QStringLiteral("Eigenschaft %1 kann nicht gelesen werden").arg(prop->signature.name));
        return callDynamic(rt, obj.get(), prop->getter, prop->signature.params, vals);
    }
    const FunctionDef *method = cls->findMethod(name);
    if (!method)
        if (auto root = builtinScope().findClass(QStringLiteral("TObject")))
            method = root->findMethod(name);
    if (!method)
        throw ScriptException(QStringLiteral("Exception"),
                              QStringLiteral("'%1' ist kein Element von %2").arg(name, cls->name()));
    return callDynamic(rt, obj.get(), method->function, method->signature.params, vals);
}

void DynamicMember::assign(Runtime &rt, Value v)
{
    const Value target = self->eval(rt);
    std::vector<Value> vals;
    for (auto &a : args)
        vals.push_back(a->eval(rt));
    if (name.isEmpty() && target.kind() == Kind::Array) {
        target.rawArray()->at(vals.empty() ? 0 : vals[0].toInt()) = std::move(v);
        return;
    }
    const auto obj = liveObject(target);
    const auto &cls = obj->scriptClass();
    const PropertyDef *prop = !cls ? nullptr : name.isEmpty() ? cls->defaultProperty() : cls->findProperty(name);
    if (!prop)
        throw ScriptException(QStringLiteral("Exception"), QStringLiteral("Eigenschaft '%1' unbekannt").arg(name));
    if (!prop->setter)
        throw ScriptException(QStringLiteral("Exception"),
                              QStringLiteral("Eigenschaft %1 ist schreibgeschützt").arg(prop->signature.name));
    std::vector<Param> params = prop->signature.params;
    Param valueParam;
    valueParam.typeName = prop->signature.resultType;
    params.push_back(valueParam);
    vals.push_back(std::move(v));
    callDynamic(rt, obj.get(), prop->setter, params, vals);
}

} // namespace script
