#pragma once
// One script: its source, its own registrations, the compiled program and the state of a run.
//
//   script::Interpreter in;
//   in.scope().addFunction("procedure MoveProgBar(steps : integer)", [&](script::CallArgs &a) { ...; return script::Value(); });
//   in.setSource(text);
//   in.compile();                 // throws CompileError (line, column, message)
//   in.call("GetMaxSteps");       // a script function, without running the main block
//   in.run();                     // throws RuntimeError (script name, line, message) or ScriptAborted
//
// Names are looked up in the script, then in scope() (which hides the parent's names), then in the parent
// scope (sharedScope() unless set otherwise), then in the built-ins.

#include "platform/script/Errors.h"
#include "platform/script/Registry.h"
#include "platform/script/Value.h"

#include <QString>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace script {

struct Program;
class Runtime;
class Interpreter;

// Debugging for the script IDE. Costs nothing while no hook, breakpoint or step is armed.
class Debugger {
public:
    struct Variable {
        QString name;
        QString type;
        QString value;
    };
    struct StackFrame {
        QString routine;
        int line = 0;
        std::vector<Variable> locals;
    };

    // Called before every statement while set (the IDE keeps its window responsive here).
    void setLineHook(std::function<void(int line)> hook);
    // Called when the script stops at a breakpoint, after a step or on pause(). The host runs its own
    // event loop inside and chooses how to go on (stepInto, stepOver, ...) before returning; returning
    // without a choice continues the run.
    void setPauseHandler(std::function<void(int line)> handler);

    // Only lines with a statement accept a breakpoint (after compiling).
    bool setBreakpoint(int line, bool on);
    bool hasBreakpoint(int line) const;
    std::vector<int> breakpoints() const;
    void clearBreakpoints();
    std::set<int> executableLines() const;

    // Before a run they choose how it starts; while paused, how it goes on.
    void pause();
    void stepInto();
    void stepOver();
    void stepOut();
    void runToLine(int line);
    void resume();

    bool isRunning() const;
    bool isPaused() const;
    int currentLine() const;
    std::vector<StackFrame> callStack() const;

    // Evaluates an expression in the frame where the script is paused (or on the globals otherwise).
    // Throws CompileError or RuntimeError.
    Value evaluate(const QString &expression);
    // "value = 42 : integer" style text, or an empty string if the expression cannot be evaluated.
    QString hint(const QString &expression);

private:
    friend class Interpreter;
    explicit Debugger(Interpreter &in) : in_(in) {}
    Interpreter &in_;
};

class Interpreter {
public:
    Interpreter();
    ~Interpreter();
    Interpreter(const Interpreter &) = delete;
    Interpreter &operator=(const Interpreter &) = delete;

    // The script's own registrations; they hide the parent's names of the same spelling.
    Scope &scope() { return *scope_; }
    void setParentScope(Scope *parent);

    void setScriptName(const QString &name) { name_ = name; }
    const QString &scriptName() const { return name_; }
    void setSource(const QString &source);
    const QString &source() const { return source_; }

    // Empties source, compiled code and the script's own registrations.
    void clear();

    void compile();
    bool isCompiled() const { return bool(program_); }

    // Runs the main block; globals start fresh each run.
    Value run();
    bool hasRoutine(const QString &name) const;
    Value call(const QString &name, const std::vector<Value> &args = {});

    // Stops a running script at its next statement (also from another thread).
    void stop();
    bool isRunning() const;

    void setMessageHandler(std::function<void(const QString &)> handler);
    void setOutputHandler(std::function<void(const QString &)> handler);

    Debugger &debugger() { return debugger_; }

    // Every name a script can use here, with headings, for completion lists and parameter hints.
    std::vector<NameInfo> knownNames() const;
    // Members of the class of an expression ("Q", "Q.SQL"), for completion after a dot.
    std::vector<NameInfo> membersOf(const QString &expression);

private:
    friend class Debugger;
    template <class F> Value execute(F &&body);
    void resetGlobals();
    const Scope &lookupScope() const { return *scope_; }

    QString name_;
    QString source_;
    std::unique_ptr<Scope> scope_;
    std::unique_ptr<Program> program_;
    std::unique_ptr<Runtime> rt_;
    Debugger debugger_;
};

} // namespace script
