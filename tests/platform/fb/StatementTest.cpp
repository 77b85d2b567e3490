#include "FbTestDatabase.h"

#include "platform/fb/Cp1252.h"
#include "platform/fb/Errors.h"
#include "platform/fb/Statement.h"

#include <QDateTime>
#include <QRandomGenerator>

using namespace fb;

class FbStatement : public FbTestDatabase {
protected:
    void SetUp() override
    {
        FbTestDatabase::SetUp();
        db.executeImmediate(QStringLiteral(
            "create table ALLTYPES (ID integer, S smallint, I integer, B bigint, D double precision, "
            "F float, N3 numeric(9,3), N2 numeric(18,2), V varchar(10), C char(4), DT date, TS timestamp, "
            "TM time, TB blob sub_type 1, BB blob sub_type 0, BO boolean)"));
        db.commitAndRestart();
    }

    QVariant readBack(const QString &column, int id = 1)
    {
        Statement q(db, QStringLiteral("select %1 from ALLTYPES where ID = :id").arg(column));
        q.setParam(QStringLiteral("id"), id);
        q.execute();
        EXPECT_TRUE(q.fetch());
        return q.value(0);
    }
};

TEST_F(FbStatement, EveryColumnTypeRoundTrips)
{
    const QDateTime stamp(QDate(2024, 2, 29), QTime(23, 59, 58, 123));
    struct Case { const char *column; QVariant value; };
    const Case cases[] = {
        {"S", -32768}, {"I", 2147483647}, {"B", qint64(-9000000000000000000LL)}, {"D", 3.14159265358979},
        {"F", 0.5}, {"N3", 1.234}, {"N2", -12345678.91}, {"V", QStringLiteral("Rauchquarz")}, {"C", QStringLiteral("1234")},
        {"DT", QDate(1858, 11, 16)}, {"TS", stamp}, {"TM", QTime(12, 34, 56, 789)},
        {"TB", QStringLiteral("Grünlicher Fluorit … 5 €")}, {"BB", QByteArray("\x00\x01\xFF\xD8", 4)}, {"BO", true},
    };
    int id = 0;
    for (const Case &c : cases) {
        ++id;
        Statement insert(db, QStringLiteral("insert into ALLTYPES (ID, %1) values (:id, :v)").arg(QLatin1String(c.column)));
        insert.setParam(QStringLiteral("id"), id);
        insert.setParam(QStringLiteral("v"), c.value);
        insert.execute();
        const QVariant back = readBack(QLatin1String(c.column), id);
        if (c.value.typeId() == QMetaType::Double)
            EXPECT_NEAR(back.toDouble(), c.value.toDouble(), 1e-9) << c.column;
        else
            EXPECT_EQ(back, c.value) << c.column;

        // NULL in the same column reads as a null variant.
        Statement setNull(db, QStringLiteral("update ALLTYPES set %1 = :v where ID = :id").arg(QLatin1String(c.column)));
        setNull.setParam(QStringLiteral("id"), id);
        setNull.setParam(QStringLiteral("v"), QVariant());
        setNull.execute();
        EXPECT_TRUE(readBack(QLatin1String(c.column), id).isNull()) << c.column;
    }
}

TEST_F(FbStatement, BlobsOfAnySizeRoundTrip)
{
    QByteArray large(20 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator rng(42);
    rng.fillRange(reinterpret_cast<quint32 *>(large.data()), large.size() / 4);
    for (const QByteArray &bytes : {QByteArray(), large}) {
        Statement q(db, QStringLiteral("update or insert into ALLTYPES (ID, BB) values (1, :b) matching (ID)"));
        q.setParam(QStringLiteral("b"), bytes);
        q.execute();
        const QVariant back = readBack(QStringLiteral("BB"));
        EXPECT_FALSE(back.isNull());
        EXPECT_EQ(back.toByteArray().size(), bytes.size());
        EXPECT_TRUE(back.toByteArray() == bytes);
    }
}

TEST_F(FbStatement, TheWholeCodePageTravelsAsSingleBytes)
{
    db.executeImmediate(QStringLiteral("create table CP (ID integer, V varchar(300))"));
    db.commitAndRestart();
    QByteArray all;
    for (int b = 1; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = fb::cp1252::decode(all);
    Statement insert(db, QStringLiteral("insert into CP (ID, V) values (1, :v)"));
    insert.setParam(QStringLiteral("v"), text);
    insert.execute();

    Statement q(db, QStringLiteral("select V, octet_length(V), ascii_val(substring(V from 128 for 1)), "
                                   "ascii_val(substring(V from 228 for 1)) from CP"));
    q.execute();
    ASSERT_TRUE(q.fetch());
    EXPECT_EQ(q.value(0).toString(), text);
    EXPECT_EQ(q.value(1).toInt(), 255);
    EXPECT_EQ(q.value(2).toInt(), 0x80) << "'€' is stored as the byte 0x80";
    EXPECT_EQ(q.value(3).toInt(), 0xE4) << "'ä' is stored as the byte 0xE4";
}

TEST_F(FbStatement, RefusesValuesThatDoNotFitBeforeTheDatabaseSeesThem)
{
    struct Case { const char *column; QVariant value; const char *message; };
    const Case cases[] = {
        {"V", QStringLiteral("Bergkristall mit Chlorit"), "zu lang"},
        {"V", QStringLiteral("H₂O"), "nicht gespeichert"},
        {"TB", QStringLiteral("Ω"), "nicht gespeichert"},
        {"I", QStringLiteral("zwölf"), "keine gültige ganze Zahl"},
        {"D", QStringLiteral("1,5x"), "keine gültige Zahl"},
        {"S", 70000, "zu gross"},
        {"DT", QStringLiteral("31.02.2024"), "kein gültiges Datum"},
    };
    for (const Case &c : cases) {
        Statement insert(db, QStringLiteral("insert into ALLTYPES (ID, %1) values (7, :v)").arg(QLatin1String(c.column)));
        insert.setParam(QStringLiteral("v"), c.value);
        try {
            insert.execute();
            ADD_FAILURE() << c.column << " accepted " << c.value.toString().toStdString();
        } catch (const ValueError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.what();
        }
    }
    Statement count(db, QStringLiteral("select count(*) from ALLTYPES"));
    count.execute();
    ASSERT_TRUE(count.fetch());
    EXPECT_EQ(count.value(0).toInt(), 0) << "nothing may be stored half";
}

TEST_F(FbStatement, AcceptsNumbersAndDatesAsAUserTypesThem)
{
    Statement insert(db, QStringLiteral("insert into ALLTYPES (ID, D, N3, DT) values (1, :d, :n, :dt)"));
    insert.setParam(QStringLiteral("d"), QStringLiteral("2,65"));
    insert.setParam(QStringLiteral("n"), QStringLiteral("1.5"));
    insert.setParam(QStringLiteral("dt"), QStringLiteral("01.08.1291"));
    insert.execute();
    EXPECT_DOUBLE_EQ(readBack(QStringLiteral("D")).toDouble(), 2.65);
    EXPECT_DOUBLE_EQ(readBack(QStringLiteral("N3")).toDouble(), 1.5);
    EXPECT_EQ(readBack(QStringLiteral("DT")).toDate(), QDate(1291, 8, 1));
}

TEST_F(FbStatement, NamedParametersMayRepeatAndIgnoreCase)
{
    Statement insert(db, QStringLiteral("insert into ALLTYPES (ID, I, V) values (:Key, :KEY, ':key')"));
    EXPECT_EQ(insert.paramNames(), QStringList{QStringLiteral("KEY")});
    insert.setParam(QStringLiteral("key"), 5);
    insert.execute();
    EXPECT_EQ(readBack(QStringLiteral("I"), 5).toInt(), 5);
    EXPECT_EQ(readBack(QStringLiteral("V"), 5).toString(), QStringLiteral(":key"));
    EXPECT_THROW(insert.setParam(QStringLiteral("other"), 1), Error);
}

TEST_F(FbStatement, ReportsFieldsAndAffectedRows)
{
    Statement insert(db, QStringLiteral("insert into ALLTYPES (ID) values (1)"));
    insert.execute();
    insert.execute();
    Statement update(db, QStringLiteral("update ALLTYPES set I = 2"));
    update.execute();
    EXPECT_EQ(update.rowsAffected(), 2);
    EXPECT_FALSE(update.isSelect());

    Statement q(db, QStringLiteral("select ID as KEY_ALIAS, V, N3, TB from ALLTYPES"));
    EXPECT_TRUE(q.isSelect());
    ASSERT_EQ(q.fieldCount(), 4);
    EXPECT_EQ(q.field(0).name, QStringLiteral("KEY_ALIAS"));
    EXPECT_EQ(q.field(1).kind, FieldKind::Text);
    EXPECT_EQ(q.field(1).length, 10);
    EXPECT_EQ(q.field(2).kind, FieldKind::Fixed);
    EXPECT_EQ(q.field(2).scale, 3);
    EXPECT_EQ(q.field(3).kind, FieldKind::TextBlob);
    EXPECT_EQ(q.fieldIndex(QStringLiteral("v")), 1);
    q.execute();
    int rows = 0;
    while (q.fetch())
        ++rows;
    EXPECT_EQ(rows, 2);
    EXPECT_THROW(q.value(0), Error) << "no row after the end";
}
