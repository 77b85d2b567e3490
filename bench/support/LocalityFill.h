#pragma once
// Localities for the search benchmarks: names in no particular order (so that the server really
// sorts), a third of them ending in "tal", with map sheet, height, region and canton.

#include "core/MainData.h"
#include "platform/fb/Statement.h"

inline void fillLocalities(TMainDataModule &data, int localities)
{
    const char *const endings[] = {"tal", "alp", "bruch"};
    const char *const cantons[] = {"VS", "UR", "GR", "TI", "BE"};
    fb::Statement insert(data.MinDB, QStringLiteral(
        "insert into TFUNDORT (FO_KEY, FO_FUNDORT, FO_KARTE, FO_HOEHE, FO_REGION, FO_KANTON, FO_AUTOR) "
        "values (:k, :name, :karte, :hoehe, :region, :kanton, :autor)"));
    for (int key = 0; key < localities; ++key) {
        const int scrambled = static_cast<int>((static_cast<unsigned>(key) * 2654435761u) % 1000003u);
        insert.setParam(QStringLiteral("k"), key);
        insert.setParam(QStringLiteral("name"), QStringLiteral("Ort %1%2").arg(scrambled, 7, 10, QLatin1Char('0'))
                                                    .arg(QString::fromLatin1(endings[key % 3])));
        insert.setParam(QStringLiteral("karte"), QString::number(1100 + key % 300));
        insert.setParam(QStringLiteral("hoehe"), 400 + key % 3000);
        insert.setParam(QStringLiteral("region"), QStringLiteral("Region %1").arg(key % 40));
        insert.setParam(QStringLiteral("kanton"), QString::fromLatin1(cantons[key % 5]));
        insert.setParam(QStringLiteral("autor"), QStringLiteral("Sammler %1").arg(key));
        insert.execute();
        if (key % 5000 == 4999)
            data.Commit();
    }
    data.Commit();
}
