#include "reports/PdfFileName.h"

#include <QDir>
#include <QFileInfo>

QString proposedPdfFileName(const QString &lastFile, const QString &reportName)
{
    // Characters no file name may hold on one of the usual systems become "_".
    QString base = reportName.trimmed();
    for (QChar &c : base)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32)
            c = u'_';
    if (base.isEmpty())
        base = QStringLiteral("Bericht");
    const QString name = base + QStringLiteral(".pdf");
    return lastFile.isEmpty() ? name : QFileInfo(lastFile).absoluteDir().filePath(name);
}
