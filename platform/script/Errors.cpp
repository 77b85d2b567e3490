#include "platform/script/Errors.h"

#include "platform/script/Registry.h"
#include "platform/script/Value.h"

namespace script {

namespace {
QString located(const QString &scriptName, int line, int column, const QString &message)
{
    QString where = QStringLiteral("Zeile %1").arg(line);
    if (column > 0)
        where += QStringLiteral(", Spalte %1").arg(column);
    if (!scriptName.isEmpty())
        where = scriptName + QStringLiteral(", ") + where;
    return where + QStringLiteral(": ") + message;
}

QString messageOf(const Object *object)
{
    const auto *e = dynamic_cast<const ExceptionObject *>(object);
    return e ? e->message : QString();
}
}

CompileError::CompileError(const QString &scriptName, int line, int column, const QString &message)
    : std::runtime_error(located(scriptName, line, column, message).toStdString()),
      scriptName_(scriptName), line_(line), column_(column), message_(message)
{
}

ScriptException::ScriptException(const QString &className, const QString &message)
    : ScriptException(makeException(className, message))
{
}

ScriptException::ScriptException(std::shared_ptr<Object> exceptionObject)
    : std::runtime_error(messageOf(exceptionObject.get()).toStdString()), object_(std::move(exceptionObject))
{
}

QString ScriptException::className() const
{
    return object_ && object_->scriptClass() ? object_->scriptClass()->name() : QStringLiteral("Exception");
}

QString ScriptException::message() const
{
    return messageOf(object_.get());
}

RuntimeError::RuntimeError(const QString &scriptName, int line, const QString &className, const QString &message)
    : std::runtime_error(located(scriptName, line, 0, message).toStdString()),
      scriptName_(scriptName), line_(line), className_(className), message_(message)
{
}

ScriptAborted::ScriptAborted() : std::runtime_error("Skript wurde abgebrochen.") {}

} // namespace script
