#pragma once
// The catalogue the list benchmarks open: minerals with names in no particular order (so that the
// server really sorts), a colour, elements, a formula, numbers and a description each.

#include "core/MainData.h"
#include "platform/fb/Statement.h"

inline void fillMinerals(TMainDataModule &data, int minerals)
{
    const char *const colours[] = {"farblos", "weiss", "gelb", "violett", "grün", "rot", "schwarz", "blau"};
    fb::Statement insert(data.MinDB, QStringLiteral(
        "insert into THAUPTMINERAL (MINKEY, HMINNAME, SIEHE, FARBE, ELEMENTE, FORMEL, HAERTE, DICHTE, DESCR) "
        "values (:k, :name, :siehe, :farbe, :elemente, :formel, :haerte, :dichte, :descr)"));
    for (int key = 0; key < minerals; ++key) {
        const int scrambled = static_cast<int>((static_cast<unsigned>(key) * 2654435761u) % 1000003u);
        insert.setParam(QStringLiteral("k"), key);
        insert.setParam(QStringLiteral("name"), QStringLiteral("Mineral %1").arg(scrambled, 7, 10, QLatin1Char('0')));
        insert.setParam(QStringLiteral("siehe"), key % 10 == 0 ? QVariant(QStringLiteral("Quarz")) : QVariant());
        insert.setParam(QStringLiteral("farbe"), QString::fromUtf8(colours[key % 8]));
        insert.setParam(QStringLiteral("elemente"), QStringLiteral("Si, O, Fe"));
        insert.setParam(QStringLiteral("formel"), QStringLiteral("SiO2"));
        insert.setParam(QStringLiteral("haerte"), 1.0 + key % 9);
        insert.setParam(QStringLiteral("dichte"), 2.0 + (key % 30) / 10.0);
        insert.setParam(QStringLiteral("descr"), QStringLiteral("Beschreibung des Minerals Nummer %1.").arg(key));
        insert.execute();
        if (key % 5000 == 4999)
            data.Commit();
    }
    data.Commit();
}
