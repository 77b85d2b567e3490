#pragma once
// The placeholders of report SQL that stand for the current row of a shared dataset
// (":AFO_KEY", ":AMINKEY", ":AAdressnummer"), and which of them a report's texts use.

#include <QList>
#include <QString>
#include <QStringList>

enum class CurrentRow { Locality, Mineral, Address };

// The current rows that the texts need, in the order locality, mineral, address; a placeholder
// counts wherever it stands and in any case, as the runner replaces it.
QList<CurrentRow> CurrentRowsNeeded(const QStringList &sqlTexts);
// The placeholder as report SQL writes it, e.g. ":AFO_KEY".
QString PlaceholderText(CurrentRow row);
// What the user is told when a report needs a row that is not there.
QString NoCurrentRowMessage(CurrentRow row);
// Whether the shared dataset of that row has a current row.
bool HasCurrentRow(CurrentRow row);
