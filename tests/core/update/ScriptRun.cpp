#include "tests/core/update/ScriptRun.h"

#include "core/update/uScripting.h"

#include <QStringList>
#include <exception>

namespace updatetest {

QString runScript(TdmScript &host, const QString &declarations, const QString &body)
{
    QStringList out;
    host.fsScript.setOutputHandler([&out](const QString &line) { out << line; });
    host.fsScript.setSource(declarations + QStringLiteral("\nbegin\n") + body + QStringLiteral("\nend."));
    try {
        host.fsScript.compile();
        host.fsScript.run();
    } catch (const std::exception &e) {
        out << QStringLiteral("error: ") + QString::fromUtf8(e.what());
    }
    return out.join(u'|');
}

} // namespace updatetest
