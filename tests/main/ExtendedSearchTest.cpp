/*
 * Tests how a text condition becomes a parameterised locality query. Each condition is parsed
 * against the column list read from the database, turned into a Selection (SQL text plus bound
 * parameters) and applied to the locality table. The cases cover operators, wildcards, escaped
 * quotes and typed parameters. Refusals carry a position, conditions built in code are checked as
 * strictly as parsed ones, injected text is only ever searched for, and an empty group is left for
 * the database to reject.
 */
#include "main/ConditionData.h"
#include "platform/fb/DataSet.h"
#include "tests/parts/WindowFixture.h"

#include <algorithm>

namespace {

class ExtendedSearch : public WindowFixture {
protected:
    ExtendedSearch()
    {
        // Lengenbach is given no height, map or region, so it is the only row where those columns
        // are null.
        for (const char *sql : {"insert into TFUNDORT (FO_KEY, FO_FUNDORT, FO_KARTE, FO_HOEHE, FO_REGION, FO_KANTON) "
                                "values (0, 'Quarzbruch', '1191', 1450, 'Oberwallis', 'VS')",
                                "insert into TFUNDORT (FO_KEY, FO_FUNDORT, FO_KARTE, FO_HOEHE, FO_REGION, FO_KANTON) "
                                "values (1, 'Alter Quarzstollen', '1192', 2000, 'Binntal', 'VS')",
                                "insert into TFUNDORT (FO_KEY, FO_FUNDORT, FO_KARTE, FO_HOEHE, FO_REGION, FO_KANTON) "
                                "values (2, 'O''Brien 50% Stollen', '1251', 800, 'Urserental', 'UR')",
                                "insert into TFUNDORT (FO_KEY, FO_FUNDORT, FO_KANTON) values (3, 'Lengenbach', 'VS')"})
            exec(QString::fromUtf8(sql));
        columns = ConditionData::columns(data.MinDB);
    }

    QStringList found(const Selection &selection)
    {
        // found() sorts the names, so the expected lists do not depend on row order.
        selection.applyTo(data.tFundort);
        data.tFundort.fetchAll();
        QStringList names;
        for (int row = 0; row < data.tFundort.rowCount(); ++row)
            names << data.tFundort.value(row, data.tFundort.fieldIndex(QStringLiteral("FO_FUNDORT"))).toString();
        names.sort();
        return names;
    }
    QStringList search(const QString &condition)
    {
        return found(ConditionData::selection(ConditionData::parse(condition, columns), columns));
    }
    // Returns the message of a ConditionRefused, or an empty string when the attempt throws
    // nothing. Any other exception passes through.
    QString refusal(const std::function<void()> &attempt)
    {
        try {
            attempt();
        } catch (const ConditionRefused &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }

    QList<ConditionColumn> columns;
};

TEST_F(ExtendedSearch, TextFormFindsWhatItSays)
{
    const std::pair<const char *, QStringList> cases[] = {
        {"FO_KANTON = 'VS'", {"Alter Quarzstollen", "Lengenbach", "Quarzbruch"}},
        {"fo_kanton = 'VS' and fo_hoehe < 2000", {"Quarzbruch"}},
        {"FO_HOEHE BETWEEN 800 AND 1450", {"O'Brien 50% Stollen", "Quarzbruch"}},
        {"FO_HOEHE IS NULL", {"Lengenbach"}},
        {"FO_HOEHE is not null AND NOT (FO_KANTON = 'VS')", {"O'Brien 50% Stollen"}},
        {"FO_FUNDORT LIKE 'Quarz*' OR FO_REGION = 'Binntal'", {"Alter Quarzstollen", "Quarzbruch"}},
        {"FO_FUNDORT NOT LIKE '%Quarz?%'", {"Lengenbach", "O'Brien 50% Stollen"}},
        {"(FO_KARTE = '1191' OR FO_KARTE = '1251') AND FO_HOEHE > 1000", {"Quarzbruch"}},
        {"FO_FUNDORT = 'O''Brien 50% Stollen'", {"O'Brien 50% Stollen"}},
        // Outside LIKE a star is a star.
        {"FO_FUNDORT = 'Quarz*'", {}},
    };
    for (const auto &[condition, names] : cases) {
        SCOPED_TRACE(condition);
        EXPECT_EQ(search(QString::fromUtf8(condition)), names);
    }
}

TEST_F(ExtendedSearch, ValuesAreBoundParametersOfTheirColumnsType)
{
    const Selection s = ConditionData::selection(
        ConditionData::parse(QStringLiteral("fo_hoehe >= '1000' and FO_FUNDORT like 'a*b?'"), columns), columns);
    // Values never appear in the SQL. The string '1000' becomes an integer parameter for the
    // integer column FO_HOEHE, and the pattern 'a*b?' becomes 'a%b_'.
    EXPECT_EQ(s.sql, "select * from TFUNDORT WHERE FO_HOEHE >= :P1 AND FO_FUNDORT LIKE :P2");
    ASSERT_EQ(s.params.size(), 2);
    EXPECT_EQ(s.params[0].second, QVariant(qlonglong(1000)));
    EXPECT_EQ(s.params[1].second, QVariant(QStringLiteral("a%b_")));

    ConditionGroup builder;
    // Built by hand, bypassing the parser, this group must still be checked against the column's
    // type and operators.
    builder.items.push_back({{"FO_HOEHE", "<", {"hoch"}}, nullptr});
    EXPECT_EQ(refusal([&] { ConditionData::selection(builder, columns); }),
              "Der Wert „hoch“ passt nicht zur Spalte FO_HOEHE (ganze Zahl).");
    builder.items[0].comparison = {"FO_HOEHE", "LIKE", {"1*"}};
    EXPECT_EQ(refusal([&] { ConditionData::selection(builder, columns); }), "Der Vergleich „LIKE“ passt nicht zur Spalte FO_HOEHE.");
    // A column name or operator outside the known lists is refused too, so SQL text cannot come in
    // through them.
    builder.items[0].comparison = {"FO_KEY; drop table TFUNDORT", "=", {"1"}};
    EXPECT_FALSE(refusal([&] { ConditionData::selection(builder, columns); }).isEmpty());
    builder.items[0].comparison = {"FO_KEY", "= 1 or 1", {"1"}};
    EXPECT_FALSE(refusal([&] { ConditionData::selection(builder, columns); }).isEmpty());
}

TEST_F(ExtendedSearch, AnythingButTheTextFormIsRefusedWithItsPosition)
{
    const std::pair<const char *, const char *> cases[] = {
        {"", "Die Bedingung ist leer."},
        {"FO_KEY = 1; delete from TFUNDORT", "Unerwartet „;“ an Stelle 11."},
        {"FO_KEY = 1 -- comment", "Unerwartet „-“ an Stelle 12."},
        {"FO_KEY = 1 /* x */", "Unerwartet „/“ an Stelle 12."},
        {"UPPER(FO_FUNDORT) = 'X'", "Unbekannte Spalte „UPPER“ an Stelle 1."},
        {"FO_KEY IN (select MINKEY from THAUPTMINERAL)", "Unerwartet „IN“ an Stelle 8."},
        {"HMINNAME = 'Quarz'", "Unbekannte Spalte „HMINNAME“ an Stelle 1."},
        {"FO_KEY = FO_HOEHE", "Unerwartet „FO_HOEHE“ an Stelle 10."},
        {"FO_FUNDORT = 'offen", "Der Text ab Stelle 14 ist nicht abgeschlossen."},
        {"(FO_KEY = 1", "Die Bedingung endet unerwartet an Stelle 12."},
        {"FO_KEY = 1 OR 1 = 1", "Unerwartet „1“ an Stelle 15."},
    };
    for (const auto &[condition, message] : cases) {
        SCOPED_TRACE(condition);
        EXPECT_EQ(refusal([&] { ConditionData::parse(QString::fromUtf8(condition), columns); }), QString::fromUtf8(message));
    }
}

TEST_F(ExtendedSearch, InjectionAttemptsInValuesAreSearchedForAsText)
{
    // Each value is read as one quoted string, so the embedded SQL is only searched for as text
    // and matches no row.
    for (const char *condition : {"FO_FUNDORT = ''' OR ''1''=''1'", "FO_FUNDORT LIKE '''; delete from TFUNDORT; --'",
                                  "FO_REGION = ''') or 1=1 --'"}) {
        SCOPED_TRACE(condition);
        EXPECT_TRUE(search(QString::fromUtf8(condition)).isEmpty());
    }
    // Four rows still exist, so no injected statement ran.
    EXPECT_EQ(count(QStringLiteral("select count(*) from TFUNDORT")), 4);
}

TEST_F(ExtendedSearch, NoConditionsLeaveTheStatementToTheDatabase)
{
    const Selection s = ConditionData::selection(ConditionGroup{}, columns);
    // An empty group leaves a dangling WHERE, and applying it must throw the database's error.
    EXPECT_EQ(s.sql, "select * from TFUNDORT WHERE ");
    EXPECT_THROW(s.applyTo(data.tFundort), std::exception);
}

} // namespace
