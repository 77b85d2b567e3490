// stufarium-cli optics|solubility --db PATH --min KEY [--set COLUMN=VALUE]...: prints a mineral's
// row of optics or solubility as COLUMN=value lines (the row is made when missing, as the windows
// do), after storing the values given through the windows' checks.

#include "app/cli/CliCommand.h"
#include "catalogue/MineralPropertyData.h"
#include "core/MainData.h"
#include "platform/fb/Errors.h"
#include "platform/fb/FixedPoint.h"

#include <QTextStream>

namespace {

QString shown(const fb::FieldInfo &field, const QVariant &value)
{
    if (value.isNull())
        return {};
    if (field.kind == fb::FieldKind::Fixed)
        return fb::fixedpoint::text(fb::fixedpoint::toScaled(value, field.scale, {INT64_MIN, INT64_MAX}), field.scale);
    return value.toString();
}

int runProperties(const QStringList &args, const QString &command, MineralPropertyData (*make)(fb::Connection &))
{
    QTextStream err(stderr);
    QString db;
    qint64 key = -1;
    bool ok = args.size() % 2 == 0;
    std::vector<std::pair<QString, QString>> sets;
    for (qsizetype i = 0; ok && i + 1 < args.size(); i += 2) {
        const QString &value = args[i + 1];
        if (args[i] == QLatin1String("--db"))
            db = value;
        else if (args[i] == QLatin1String("--min"))
            key = value.toLongLong(&ok);
        else if (args[i] == QLatin1String("--set") && value.indexOf(QLatin1Char('=')) > 0)
            sets.emplace_back(value.section(QLatin1Char('='), 0, 0), value.section(QLatin1Char('='), 1));
        else
            ok = false;
    }
    if (!ok || db.isEmpty() || key < 0) {
        err << "Aufruf: stufarium-cli " << command << " --db PFAD --min KEY [--set SPALTE=WERT]...\n";
        return 2;
    }
    TMainDataModule data;
    data.Connect(db);
    MineralPropertyData properties = make(data.MinDB);
    if (!properties.mineralExists(key)) {
        err << "Es gibt kein Mineral mit MINKEY = " << key << ".\n";
        return 1;
    }
    properties.openForMineral(key);
    try {
        for (const auto &[column, value] : sets)
            properties.setTyped(column, value);
        properties.post();
    } catch (const fb::ValueError &e) {
        err << e.message() << '\n';
        return 1;
    }
    fb::DataSet &row = properties.row;
    QTextStream out(stdout);
    for (int i = 0; i < row.fieldCount(); ++i)
        out << row.field(i).name << '=' << shown(row.field(i), row.value(row.field(i).name)) << '\n';
    return 0;
}

const CliCommand optics{"optics", "--db PFAD --min KEY [--set SPALTE=WERT]...", "Optik eines Minerals zeigen und ändern",
                        [](const QStringList &args) {
                            return runProperties(args, QStringLiteral("optics"), &MineralPropertyData::optics);
                        }};
const CliCommand solubility{"solubility", "--db PFAD --min KEY [--set SPALTE=WERT]...",
                            "Löslichkeit eines Minerals zeigen und ändern", [](const QStringList &args) {
                                return runProperties(args, QStringLiteral("solubility"), &MineralPropertyData::solubility);
                            }};

} // namespace
