#include "platform/fb/FbApi.h"

#include "platform/fb/Cp1252.h"
#include "platform/fb/Errors.h"

#include <QDir>
#include <QFile>
#include <ibase.h>
#include <mutex>
#include <unistd.h>

namespace fb::detail {

Firebird::IMaster *master()
{
    prepareEnvironment();
    static Firebird::IMaster *m = Firebird::fb_get_master_interface();
    return m;
}

// The embedded engine keeps its lock files in /tmp/firebird; when another user (root) created
// that folder first, every attach of ours fails with "Permission denied". Each user therefore
// gets a lock folder of their own, unless they chose one.
void prepareEnvironment()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (qEnvironmentVariableIsSet("FIREBIRD_LOCK"))
            return;
        const QString folder = QDir::tempPath() + QStringLiteral("/firebird-%1").arg(getuid());
        QDir().mkpath(folder);
        qputenv("FIREBIRD_LOCK", QFile::encodeName(folder));
    });
}

Status::Status() : Firebird::ThrowStatusWrapper(master()->getStatus()) {}

Status::~Status()
{
    dispose();
}

void rethrowAsDatabaseError(const Firebird::FbException &e)
{
    Firebird::IStatus *status = e.getStatus();
    char buffer[2048];
    master()->getUtilInterface()->formatStatus(buffer, sizeof buffer, status);
    // The engine's messages are in the server's language and code page; with no connection
    // character set they arrive as raw single bytes.
    const QString message = cp1252::decode(buffer, static_cast<qsizetype>(qstrlen(buffer)));

    std::vector<long> codes;
    const ISC_STATUS *vector = status->getErrors();
    for (const ISC_STATUS *p = vector; *p != isc_arg_end;) {
        const ISC_STATUS kind = *p++;
        if (kind == isc_arg_gds)
            codes.push_back(static_cast<long>(*p));
        p += kind == isc_arg_cstring ? 2 : 1;
    }
    const int sqlCode = static_cast<int>(isc_sqlcode(vector));
    throw DatabaseError(message.trimmed(), std::move(codes), sqlCode);
}

} // namespace fb::detail
