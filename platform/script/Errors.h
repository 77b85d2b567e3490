#pragma once
// Errors of the script interpreter. what() is UTF-8 text; the German message travels separately as well.

#include <QString>
#include <memory>
#include <stdexcept>

namespace script {

class Object;

// A script does not compile: where and why.
class CompileError : public std::runtime_error {
public:
    CompileError(const QString &scriptName, int line, int column, const QString &message);
    const QString &scriptName() const { return scriptName_; }
    int line() const { return line_; }
    int column() const { return column_; }
    const QString &message() const { return message_; }

private:
    QString scriptName_;
    int line_;
    int column_;
    QString message_;
};

// An exception inside a running script. Runtime faults, `raise` and host errors all become one; a script's
// try/except catches it. Host callbacks may throw it to choose the exception class (EConvertError, ...).
class ScriptException : public std::runtime_error {
public:
    ScriptException(const QString &className, const QString &message);
    explicit ScriptException(std::shared_ptr<Object> exceptionObject);

    const std::shared_ptr<Object> &exceptionObject() const { return object_; }
    QString className() const;
    QString message() const;
    int line = 0; // the statement that raised it, filled in while unwinding

private:
    std::shared_ptr<Object> object_;
};

// A script exception nobody in the script caught, as the host sees it.
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(const QString &scriptName, int line, const QString &className, const QString &message);
    const QString &scriptName() const { return scriptName_; }
    int line() const { return line_; }
    const QString &className() const { return className_; }
    const QString &message() const { return message_; }

private:
    QString scriptName_;
    int line_;
    QString className_;
    QString message_;
};

// The host stopped the script (Interpreter::stop). Scripts cannot catch it.
class ScriptAborted : public std::runtime_error {
public:
    ScriptAborted();
};

} // namespace script
