#include "core/ReportPlaceholders.h"

#include "core/MainData.h"

namespace {

struct Placeholder {
    CurrentRow row;
    const char *text;
    const char *missing;
};

constexpr Placeholder kPlaceholders[] = {
    {CurrentRow::Locality, ":AFO_KEY", "Kein Fundort ausgewählt."},
    {CurrentRow::Mineral, ":AMINKEY", "Kein Mineral ausgewählt."},
    {CurrentRow::Address, ":AAdressnummer", "Keine Adresse ausgewählt."},
};

} // namespace

QList<CurrentRow> CurrentRowsNeeded(const QStringList &sqlTexts)
{
    QList<CurrentRow> needed;
    for (const Placeholder &p : kPlaceholders)
        for (const QString &sql : sqlTexts)
            if (sql.contains(QLatin1String(p.text), Qt::CaseInsensitive)) {
                needed.append(p.row);
                break;
            }
    return needed;
}

QString PlaceholderText(CurrentRow row)
{
    for (const Placeholder &p : kPlaceholders)
        if (p.row == row)
            return QString::fromLatin1(p.text);
    return {};
}

QString NoCurrentRowMessage(CurrentRow row)
{
    for (const Placeholder &p : kPlaceholders)
        if (p.row == row)
            return QString::fromUtf8(p.missing);
    return {};
}

bool HasCurrentRow(CurrentRow row)
{
    fb::DataSet &dataSet = row == CurrentRow::Locality  ? MainDataModule->tFundort
                           : row == CurrentRow::Mineral ? MainDataModule->tStufarium
                                                        : MainDataModule->tAdressen;
    return dataSet.isOpen() && dataSet.currentRow() >= 0 && dataSet.state() != fb::DataSet::State::Insert;
}
