#include "resources/DemoData.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace resources {

namespace {
const QString kFolder = QStringLiteral(":/resources/demo");
}

QStringList demoDataFiles()
{
    return QDir(kFolder).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
}

QString demoData(const QString &name)
{
    QFile file(kFolder + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("demo data file missing: " + name.toStdString());
    return QString::fromUtf8(file.readAll());
}

} // namespace resources
