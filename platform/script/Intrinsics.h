#pragma once
// The routines the compiler builds itself rather than the library registers, because they take
// variables, arrays of any type or any number of arguments (Length, Inc, SetLength, WriteLn ...):
// each name with its heading and the handler that compiles a call of it.

#include "platform/script/Ast.h"
#include "platform/script/Nodes.h"

#include <QString>
#include <vector>

namespace script {

// One call of an intrinsic as the compiler hands it to the handler, with what the handler
// needs of the compiler to turn its arguments into expressions.
class IntrinsicCall {
public:
    IntrinsicCall(QString scriptName, QString lowerName, const std::vector<const Node *> &arguments, const Node &call)
        : name(std::move(lowerName)), args(arguments), node(call), scriptName_(std::move(scriptName))
    {
    }
    virtual ~IntrinsicCall() = default;

    const QString name; // in lower case, as the compiler's messages name it
    const std::vector<const Node *> &args;
    const Node &node;

    virtual ExprP value(const Node &argument) = 0;
    // An argument that must be a variable the call may change.
    virtual ExprP variable(const Node &argument) = 0;
    virtual ExprP coerce(ExprP e, const TypeP &to, const Node &where) = 0;
    // A compile error at the call.
    [[noreturn]] void fail(const QString &message) const;
    // Refuses too few or too many arguments.
    void count(size_t required, size_t max);

protected:
    virtual void checkCount(size_t given, size_t max, size_t required) = 0;

private:
    QString scriptName_;
};

using IntrinsicHandler = ExprP (*)(IntrinsicCall &call);

struct Intrinsic {
    QString name;    // as completion lists show it
    QString heading; // for completion lists and hints
    IntrinsicHandler compile;
};

// In the order completion lists show them.
const std::vector<Intrinsic> &intrinsics();
// Case-insensitive, as every name of the language; nullptr for another name.
const Intrinsic *findIntrinsic(const QString &name);

// Chr(X) and Char(X): the character of a code, refused outside 0..$FFFF when the script runs.
ExprP charFromCode(ExprP code);

} // namespace script
