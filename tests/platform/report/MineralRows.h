#pragma once
// Rows of made-up minerals in the first report dataset, for the engine tests.

#include "platform/report/DataSource.h"

#include <QStringList>
#include <memory>

namespace reporttest {

inline const QString Src = QStringLiteral("frDBDataSetReportSQL1");

// Rows "Mineral 1".. with KEY, CAT (one category per `perCategory` rows) and PREIS = KEY.
inline std::unique_ptr<report::MemoryDataSource> minerals(int count, int perCategory = 1000000)
{
    auto ds = std::make_unique<report::MemoryDataSource>(QStringList{"KEY", "NAME", "CAT", "PREIS"});
    for (int i = 1; i <= count; ++i)
        ds->addRow({i, QStringLiteral("Mineral %1").arg(i), QStringLiteral("Kat %1").arg((i - 1) / perCategory + 1), i});
    return ds;
}

// An expression reading a field of those rows.
inline QString field(const QString &name) { return QStringLiteral("[%1.\"%2\"]").arg(Src, name); }

} // namespace reporttest
