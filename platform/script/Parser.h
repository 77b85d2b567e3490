#pragma once
// Recursive-descent parser for the Pascal dialect. Throws CompileError with line and column.

#include "platform/script/Ast.h"

namespace script {

NodeP parseProgram(const QString &source, const QString &scriptName = QString());
NodeP parseExpression(const QString &source); // watches and debugger evaluation
NodeP parseHeading(const QString &declaration); // a Routine node (no body) or a property heading

} // namespace script
