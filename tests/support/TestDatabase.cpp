#include "tests/support/TestDatabase.h"

#include "core/schema/Schema.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <unistd.h>
#include <stdexcept>

namespace testsupport {

namespace {
fb::ConnectParams paramsFor(const QString &path)
{
    fb::ConnectParams params;
    params.database = path;
    params.password = QStringLiteral("quillbrix");
    return params;
}

// Templates are shared by all test programs of a run (ctest starts one process per test), named
// after the schema text so that a changed schema never meets an old template. A template is
// made under a private name and renamed into place, so concurrent programs never see half of one.
QString templateFor(int version)
{
    const QByteArray ddl = schema::statements(version).join(QLatin1Char('\n')).toUtf8();
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(ddl, QCryptographicHash::Sha1).toHex().left(12));
    const QString folder = QDir::tempPath() + QStringLiteral("/stufarium-test-templates-%1").arg(getuid());
    const QString path = folder + QStringLiteral("/v%1-%2.fdb").arg(version).arg(hash);
    if (QFile::exists(path))
        return path;
    QDir().mkpath(folder);
    const QString building = path + QStringLiteral(".%1.tmp").arg(QCoreApplication::applicationPid());
    QFile::remove(building);
    schema::createDatabase(paramsFor(building), version);
    if (!QFile::rename(building, path))
        QFile::remove(building);  // another program finished the same template first
    return path;
}
}

fb::ConnectParams freshDatabase(const TempFolder &folder, int version, const QString &name)
{
    const QString target = folder.file(name);
    if (!QFile::copy(templateFor(version), target))
        throw std::runtime_error("cannot copy the template database");
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return paramsFor(target);
}

} // namespace testsupport
