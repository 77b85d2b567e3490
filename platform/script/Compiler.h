#pragma once
// Turns the syntax tree into executable nodes, resolving every name once: script declarations first,
// then the interpreter's scope and its parents, then the built-ins.

#include "platform/script/Ast.h"
#include "platform/script/Nodes.h"

#include <QHash>
#include <set>

namespace script {

struct Program {
    QString name;
    std::vector<std::unique_ptr<Routine>> routines;
    std::unique_ptr<Routine> main;
    std::vector<TypeP> globalTypes;
    std::vector<LocalInfo> globals;
    std::vector<std::pair<int, Value>> globalInits; // declared with "= value"
    QHash<QString, const Routine *> routineByName;
    std::set<int> lines; // lines with a statement: where the debugger can stop
    std::vector<NameInfo> declaredNames;
};

std::unique_ptr<Program> compileProgram(const Node &root, const Scope &scope, const QString &scriptName);

// An expression in the context of a routine of a compiled program (watches, debugger hints).
ExprP compileExpression(const Node &expr, Program &program, const Routine *routine, const Scope &scope);

// Names the compiler itself provides (Length, Inc, WriteLn, ...), for completion lists.
std::vector<NameInfo> intrinsicNames();

} // namespace script
