// NUMERIC values written through a dataset, as the editors write them, and read back: the digits
// decide, never a binary fraction; rounding is half away from zero; the declared precision holds.

#include "FbTestDatabase.h"

#include "platform/fb/DataSet.h"
#include "platform/fb/Errors.h"
#include "platform/fb/Statement.h"

using namespace fb;

namespace {
class FixedPoint : public FbTestDatabase {
protected:
    void SetUp() override
    {
        FbTestDatabase::SetUp();
        db.executeImmediate(QStringLiteral("create table NUMS (ID integer not null primary key, N0 numeric(9,0), "
                                           "N1 numeric(4,1), N2 numeric(18,2), N3 numeric(15,3), N4 numeric(15,4))"));
        db.commitAndRestart();
    }

    // Writes one value into a new row; the refusal's message, or empty when stored. shown: the
    // dataset's value after posting.
    QString store(int id, const char *column, const QVariant &value, QVariant *shown = nullptr)
    {
        DataSet nums(db, QStringLiteral("NUMS"));
        nums.setSelectSql(QStringLiteral("select * from NUMS"));
        nums.setUpdateTable(QStringLiteral("NUMS"), QStringLiteral("ID"));
        nums.open();
        nums.append();
        nums.setValue(QStringLiteral("ID"), id);
        nums.setValue(QLatin1String(column), value);
        try {
            nums.post();
            if (shown)
                *shown = nums.value(QLatin1String(column));
        } catch (const ValueError &e) {
            nums.cancel();
            return e.message();
        }
        return {};
    }
};
}

TEST_F(FixedPoint, TextAndNumbersAreStoredByTheirDigitsAndReadBackAsStored)
{
    struct Case {
        const char *column;
        QVariant input;
        const char *stored;  // as the database prints the column; nullptr: refused
    };
    const Case cases[] = {
        {"N0", "2,4", "2"}, {"N0", "2,5", "3"}, {"N0", "-2.5", "-3"}, {"N0", "-2.4", "-2"}, {"N0", 0, "0"},
        {"N1", "0.05", "0.1"}, {"N1", "-0.05", "-0.1"}, {"N1", "999.9", "999.9"}, {"N1", "-999.94", "-999.9"},
        {"N1", "999.95", nullptr}, {"N1", "1000", nullptr},
        {"N2", "1,005", "1.01"}, {"N2", "-1.005", "-1.01"}, {"N2", 0.125, "0.13"}, {"N2", 1234.5, "1234.50"},
        {"N2", "9999999999999999.99", "9999999999999999.99"}, {"N2", "-9999999999999999.99", "-9999999999999999.99"},
        {"N2", "9999999999999999.995", nullptr}, {"N2", "10000000000000000", nullptr},
        {"N3", "0.5005", "0.501"}, {"N3", "2.0035", "2.004"}, {"N3", 2.0035, "2.004"}, {"N3", "-2.0035", "-2.004"},
        {"N3", "-0.0005", "-0.001"}, {"N3", "0.00049", "0.000"}, {"N3", "1e-3", "0.001"}, {"N3", " 1,5 ", "1.500"},
        {"N3", "999999999999.999", "999999999999.999"}, {"N3", "-999999999999.999", "-999999999999.999"},
        {"N3", "999999999999.9995", nullptr}, {"N3", "1000000000000", nullptr},
        {"N4", "1.23455", "1.2346"}, {"N4", "-1.23455", "-1.2346"}, {"N4", "0.00005", "0.0001"}, {"N4", "3", "3.0000"},
    };
    int id = 0;
    for (const Case &c : cases) {
        ++id;
        SCOPED_TRACE(QStringLiteral("%1 <- %2").arg(QLatin1String(c.column), c.input.toString()).toStdString());
        QVariant shown;
        const QString refusal = store(id, c.column, c.input, &shown);
        if (!c.stored) {
            EXPECT_TRUE(refusal.startsWith(QLatin1String(c.column) + QStringLiteral(": Die Zahl "))) << refusal.toStdString();
            EXPECT_TRUE(refusal.contains(QStringLiteral("zu gross für dieses Feld"))) << refusal.toStdString();
            continue;
        }
        ASSERT_TRUE(refusal.isEmpty()) << refusal.toStdString();
        Statement q(db, QStringLiteral("select %1, cast(%1 as varchar(30)) from NUMS where ID = :ID").arg(QLatin1String(c.column)));
        q.setParam(QStringLiteral("ID"), id);
        q.execute();
        ASSERT_TRUE(q.fetch());
        EXPECT_EQ(q.value(1).toString(), QLatin1String(c.stored));
        // Read back: the double nearest to the stored digits, or beyond what a double carries, the digits.
        const QVariant back = q.value(0);
        if (back.typeId() == QMetaType::Double)
            EXPECT_EQ(back.toDouble(), QByteArray(c.stored).toDouble());
        else
            EXPECT_EQ(back.toString(), QLatin1String(c.stored));
        EXPECT_EQ(shown, back) << "the saved row shows what was stored";
    }
}

TEST_F(FixedPoint, WhatIsNoNumberIsRefusedNamingTheField)
{
    for (const char *input : {"1.2.3", "12abc", "1,234.5", "e5", "-", "1e", "Ω"}) {
        SCOPED_TRACE(input);
        EXPECT_EQ(store(1, "N3", QString::fromUtf8(input)),
                  QStringLiteral("N3: \"%1\" ist keine gültige Zahl.").arg(QString::fromUtf8(input)));
    }
    Statement count(db, QStringLiteral("select count(*) from NUMS"));
    count.execute();
    ASSERT_TRUE(count.fetch());
    EXPECT_EQ(count.value(0).toInt(), 0);
}
