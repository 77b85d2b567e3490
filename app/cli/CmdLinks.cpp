// stufarium-cli links --db PATH [--fo KEY]: one line per non-empty link of the localities,
// FO_KEY, number, caption and the address as the program would open it (nothing is opened).

#include "app/cli/CliCommand.h"
#include "catalogue/LinkTarget.h"
#include "catalogue/LocalityLinks.h"
#include "core/MainData.h"

#include <QTextStream>

namespace {

int runLinks(const QStringList &args)
{
    QString db;
    std::optional<qint64> locality;
    bool ok = args.size() % 2 == 0;
    for (qsizetype i = 0; ok && i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--db"))
            db = args[i + 1];
        else if (args[i] == QLatin1String("--fo"))
            locality = args[i + 1].toLongLong(&ok);
        else
            ok = false;
    }
    if (!ok || db.isEmpty()) {
        QTextStream(stderr) << "Aufruf: stufarium-cli links --db PFAD [--fo KEY]\n";
        return 2;
    }
    TMainDataModule data;
    data.Connect(db);
    QTextStream out(stdout);
    for (const LocalityLinks::Link &link : LocalityLinks::stored(data.MinDB, locality))
        out << link.localityKey << '\t' << link.n << '\t' << link.caption << '\t' << linkTarget(link.link).url.toString() << '\n';
    return 0;
}

const CliCommand links{"links", "--db PFAD [--fo KEY]", "Links der Fundorte auflisten", runLinks};

} // namespace
