// stufarium-cli inventory --db PATH [--collection KEY] --csv FILE: the collection items as a
// semicolon-separated UTF-8 list, for an insurance or a spreadsheet.

#include "app/cli/CliCommand.h"
#include "collections/CollectionInventory.h"
#include "core/MainData.h"

#include <QSaveFile>
#include <QTextStream>

namespace {

int runInventory(const QStringList &args)
{
    QString db;
    QString file;
    QVariant collection;
    bool ok = args.size() % 2 == 0;
    for (qsizetype i = 0; ok && i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--db"))
            db = args[i + 1];
        else if (args[i] == QLatin1String("--csv"))
            file = args[i + 1];
        else if (args[i] == QLatin1String("--collection"))
            collection = args[i + 1].toLongLong(&ok);
        else
            ok = false;
    }
    if (!ok || db.isEmpty() || file.isEmpty()) {
        QTextStream(stderr) << "Aufruf: stufarium-cli inventory --db PFAD [--collection KEY] --csv DATEI\n";
        return 2;
    }
    TMainDataModule data;
    data.Connect(db);
    if (!collection.isNull() && !inventory::collectionExists(data.MinDB, collection.toLongLong())) {
        QTextStream(stderr) << QStringLiteral("Die Sammlung %1 ist nicht vorhanden.\n").arg(collection.toLongLong());
        return 1;
    }
    const QByteArray text = inventory::csv(data.MinDB, collection).toUtf8();
    // Written whole or not at all: a half list would pass for a complete one.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit()) {
        QTextStream(stderr) << QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden: %2\n").arg(file, out.errorString());
        return 1;
    }
    return 0;
}

const CliCommand inventoryCommand{"inventory", "--db PFAD [--collection KEY] --csv DATEI",
                                  "Sammlungsstücke als Liste (CSV) ausgeben", runInventory};

} // namespace
