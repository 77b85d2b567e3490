#include "platform/script/Interpreter.h"

#include "platform/script/Compiler.h"
#include "platform/script/Parser.h"
#include "platform/script/Runtime.h"

#include <QSet>

namespace script {

Interpreter::Interpreter()
    : scope_(std::make_unique<Scope>(&sharedScope())), rt_(std::make_unique<Runtime>()), debugger_(*this)
{
}

Interpreter::~Interpreter() = default;

void Interpreter::setParentScope(Scope *parent) { scope_->setParent(parent ? parent : &builtinScope()); }

void Interpreter::setSource(const QString &source)
{
    source_ = source;
    program_.reset();
}

void Interpreter::clear()
{
    if (rt_->running)
        throw std::logic_error("Interpreter::clear während eines Laufs");
    source_.clear();
    program_.reset();
    scope_->clear();
    rt_->globals.clear();
}

void Interpreter::compile()
{
    if (rt_->running)
        throw std::logic_error("Interpreter::compile während eines Laufs");
    program_.reset();
    const NodeP root = parseProgram(source_, name_);
    program_ = compileProgram(*root, *scope_, name_);
    resetGlobals();
}

void Interpreter::resetGlobals()
{
    rt_->globals.clear();
    for (const TypeP &t : program_->globalTypes)
        rt_->globals.push_back(defaultValue(*t));
    for (const auto &[slot, v] : program_->globalInits)
        rt_->globals[size_t(slot)] = v;
}

template <class F> Value Interpreter::execute(F &&body)
{
    if (!program_)
        throw std::logic_error("Interpreter: Skript ist nicht übersetzt");
    Runtime &rt = *rt_;
    if (rt.running)
        return body(); // a host callback calling back into its script
    const char here = 0;
    rt.stackStart = &here;
    rt.running = true;
    rt.updateTrap();
    struct Done {
        Runtime &rt;
        ~Done()
        {
            rt.running = false;
            rt.frame = nullptr;
            rt.stackStart = nullptr;
            rt.stopRequested = false;
            rt.step = Runtime::Step::None;
            rt.pauseRequested = false;
            rt.handling.clear();
            rt.updateTrap();
        }
    } done{rt};
    try {
        return body();
    } catch (const ScriptException &e) {
        throw RuntimeError(name_, e.line, e.className(), e.message());
    } catch (const ScriptAborted &) {
        throw;
    } catch (const RuntimeError &) {
        throw;
    } catch (const std::bad_alloc &) {
        throw RuntimeError(name_, 0, QStringLiteral("EOutOfMemory"), QStringLiteral("Zu wenig Speicher"));
    }
}

Value Interpreter::run()
{
    if (program_ && !rt_->running)
        resetGlobals();
    return execute([this] { return invokeRoutine(*rt_, *program_->main, {}); });
}

bool Interpreter::hasRoutine(const QString &name) const
{
    return program_ && program_->routineByName.contains(name.toLower());
}

Value Interpreter::call(const QString &name, const std::vector<Value> &args)
{
    if (!hasRoutine(name))
        throw RuntimeError(name_, 0, QStringLiteral("Exception"), QStringLiteral("Routine %1 nicht gefunden").arg(name));
    const Routine *r = program_->routineByName.value(name.toLower());
    return execute([&] { return invokeRoutine(*rt_, *r, args); });
}

void Interpreter::stop()
{
    rt_->stopRequested = true;
    rt_->trap = true;
}

bool Interpreter::isRunning() const { return rt_->running; }

void Interpreter::setMessageHandler(std::function<void(const QString &)> handler) { rt_->messageHandler = std::move(handler); }
void Interpreter::setOutputHandler(std::function<void(const QString &)> handler) { rt_->outputHandler = std::move(handler); }

std::vector<NameInfo> Interpreter::knownNames() const
{
    std::vector<NameInfo> all;
    if (program_)
        all = program_->declaredNames;
    int guard = 0;
    bool sawBuiltins = false;
    for (const Scope *s = scope_.get(); s && guard < 100; s = s->parent(), ++guard) {
        sawBuiltins = sawBuiltins || s == &builtinScope();
        s->collectNames(all);
    }
    if (!sawBuiltins)
        builtinScope().collectNames(all);
    for (NameInfo &n : intrinsicNames())
        all.push_back(std::move(n));
    std::vector<NameInfo> out;
    QSet<QString> seen;
    for (NameInfo &n : all)
        if (!seen.contains(n.name.toLower())) {
            seen.insert(n.name.toLower());
            out.push_back(std::move(n));
        }
    std::sort(out.begin(), out.end(), [](const NameInfo &a, const NameInfo &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return out;
}

std::vector<NameInfo> Interpreter::membersOf(const QString &expression)
{
    std::vector<NameInfo> out;
    Program empty;
    Program &prog = program_ ? *program_ : empty;
    const Routine *routine = rt_->frame ? rt_->frame->routine : nullptr;
    ExprP e;
    try {
        e = compileExpression(*parseExpression(expression), prog, routine, *scope_);
    } catch (const CompileError &) {
        return out;
    }
    if (e->type->kind != TypeKind::Object || !e->type->cls)
        return out;
    QSet<QString> seen;
    int guard = 0;
    for (const ClassDef *c = e->type->cls.get(); c && guard < 100; c = c->parent().get(), ++guard)
        for (const Signature *s : c->members()) {
            if (seen.contains(s->name.toLower()))
                continue;
            seen.insert(s->name.toLower());
            const QString kind = s->kind == Signature::Kind::Property   ? QStringLiteral("property")
                : s->kind == Signature::Kind::Function                  ? QStringLiteral("function")
                : s->kind == Signature::Kind::Constructor               ? QStringLiteral("constructor")
                                                                        : QStringLiteral("procedure");
            out.push_back({s->name, kind, s->text()});
        }
    return out;
}

// ---------------------------------------------------------------- Debugger

void Debugger::setLineHook(std::function<void(int)> hook)
{
    in_.rt_->lineHook = std::move(hook);
    in_.rt_->updateTrap();
}

void Debugger::setPauseHandler(std::function<void(int)> handler)
{
    in_.rt_->pauseHandler = std::move(handler);
    in_.rt_->updateTrap();
}

bool Debugger::setBreakpoint(int line, bool on)
{
    Runtime &rt = *in_.rt_;
    if (!on) {
        rt.breakpoints.erase(line);
    } else {
        if (!in_.program_ || !in_.program_->lines.count(line))
            return false;
        rt.breakpoints.insert(line);
    }
    rt.updateTrap();
    return true;
}

bool Debugger::hasBreakpoint(int line) const { return in_.rt_->breakpoints.count(line) > 0; }

std::vector<int> Debugger::breakpoints() const
{
    return std::vector<int>(in_.rt_->breakpoints.begin(), in_.rt_->breakpoints.end());
}

void Debugger::clearBreakpoints()
{
    in_.rt_->breakpoints.clear();
    in_.rt_->updateTrap();
}

std::set<int> Debugger::executableLines() const
{
    return in_.program_ ? in_.program_->lines : std::set<int>();
}

namespace {
int currentDepth(const Runtime &rt) { return rt.frame ? rt.frame->depth : 1; }
}

void Debugger::pause()
{
    in_.rt_->pauseRequested = true;
    in_.rt_->updateTrap();
}

void Debugger::stepInto()
{
    in_.rt_->step = Runtime::Step::Into;
    in_.rt_->updateTrap();
}

void Debugger::stepOver()
{
    Runtime &rt = *in_.rt_;
    rt.step = rt.running ? Runtime::Step::Over : Runtime::Step::Into;
    rt.stepDepth = currentDepth(rt);
    rt.updateTrap();
}

void Debugger::stepOut()
{
    Runtime &rt = *in_.rt_;
    rt.step = Runtime::Step::Out;
    rt.stepDepth = currentDepth(rt);
    rt.updateTrap();
}

void Debugger::runToLine(int line)
{
    Runtime &rt = *in_.rt_;
    rt.step = Runtime::Step::ToLine;
    rt.targetLine = line;
    rt.updateTrap();
}

void Debugger::resume()
{
    in_.rt_->step = Runtime::Step::None;
    in_.rt_->pauseRequested = false;
    in_.rt_->updateTrap();
}

bool Debugger::isRunning() const { return in_.rt_->running; }
bool Debugger::isPaused() const { return in_.rt_->paused; }
int Debugger::currentLine() const { return in_.rt_->frame ? in_.rt_->frame->line : 0; }

std::vector<Debugger::StackFrame> Debugger::callStack() const
{
    std::vector<StackFrame> out;
    const Runtime &rt = *in_.rt_;
    for (const Frame *f = rt.frame; f; f = f->caller) {
        StackFrame sf;
        sf.routine = f->routine ? f->routine->name : QString();
        sf.line = f->line;
        if (f->routine) {
            for (const LocalInfo &l : f->routine->locals) {
                const Value &v = f->cells[l.slot];
                const Value &shown = l.byRef && v.kind() == Kind::Ref ? *v.rawRef() : v;
                sf.locals.push_back({l.name, l.type->displayName(), shown.describe()});
            }
            if (in_.program_ && f->routine == in_.program_->main.get())
                for (const LocalInfo &g : in_.program_->globals)
                    sf.locals.push_back({g.name, g.type->displayName(), rt.globals[size_t(g.slot)].describe()});
        }
        out.push_back(std::move(sf));
    }
    return out;
}

Value Debugger::evaluate(const QString &expression)
{
    Runtime &rt = *in_.rt_;
    Program empty;
    Program &prog = in_.program_ ? *in_.program_ : empty;
    const Routine *routine = rt.frame ? rt.frame->routine : nullptr;
    ExprP e = compileExpression(*parseExpression(expression), prog, routine, *in_.scope_);
    const bool wasEvaluating = rt.inEvaluation;
    rt.inEvaluation = true;
    struct Restore {
        Runtime &rt;
        bool was;
        ~Restore() { rt.inEvaluation = was; }
    } restore{rt, wasEvaluating};
    try {
        Value v = e->eval(rt);
        return v.kind() == Kind::Ref ? *v.rawRef() : v;
    } catch (const ScriptException &ex) {
        throw RuntimeError(in_.name_, 0, ex.className(), ex.message());
    }
}

QString Debugger::hint(const QString &expression)
{
    try {
        const Value v = evaluate(expression);
        QString type;
        switch (v.kind()) {
        case Kind::Integer: type = QStringLiteral("integer"); break;
        case Kind::Float: type = QStringLiteral("double"); break;
        case Kind::DateTime: type = QStringLiteral("TDateTime"); break;
        case Kind::Boolean: type = QStringLiteral("boolean"); break;
        case Kind::Char:
        case Kind::String: type = QStringLiteral("string"); break;
        case Kind::Array: type = QStringLiteral("array"); break;
        default: type = v.kindName(); break;
        }
        return QStringLiteral("value = ") + (v.kind() == Kind::String ? v.rawString() : v.describe()) + QStringLiteral(": ") + type;
    } catch (const std::exception &) {
        return QString();
    }
}

} // namespace script
