#pragma once
// What the script IDE and `stufarium-cli debug-script` give a script: the sample program the IDE
// starts with, the "print" procedure writing to the console, and the hover hint that never runs code.

#include <QString>
#include <functional>

namespace script {
class Interpreter;
}

namespace scriptide {

// The program the IDE holds when the program starts.
QString sampleProgram();

// Registers "print": one argument, appended as a line to console.
void registerPrint(script::Interpreter &in, std::function<void(const QString &)> console);

// The hint for a name or dotted name under the mouse while paused. A parameterless routine's name is a
// call in this language, so routines show their heading and only variables, constants and properties
// are evaluated. Empty when nothing can be shown.
QString hoverHint(script::Interpreter &in, const QString &expression);

} // namespace scriptide
