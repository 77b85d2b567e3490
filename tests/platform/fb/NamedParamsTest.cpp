#include "platform/fb/NamedParams.h"

#include <gtest/gtest.h>

TEST(NamedParams, TurnsNamesIntoMarkers)
{
    struct Case { const char *sql; const char *positional; QStringList names; };
    const Case cases[] = {
        {"select * from T where A = :a", "select * from T where A = ?", {"A"}},
        {"insert into T (id, x) values (:Id, :X_1)", "insert into T (id, x) values (?, ?)", {"ID", "X_1"}},
        {"where a = :k or b = :K", "where a = ? or b = ?", {"K", "K"}},
        {"where s = ':not' and t = 'it''s :no' and u = :yes", "where s = ':not' and t = 'it''s :no' and u = ?", {"YES"}},
        {"select \":x\" from T where a=:a", "select \":x\" from T where a=?", {"A"}},
        {"select 1 -- :c\nfrom T /* :d */ where a = :e", "select 1 -- :c\nfrom T /* :d */ where a = ?", {"E"}},
        {"select cast(x as time) from T where a = :AFO_KEY", "select cast(x as time) from T where a = ?", {"AFO_KEY"}},
        {"unterminated 'text :x", "unterminated 'text :x", {}},
        {"a = :1", "a = :1", {}},
    };
    for (const Case &c : cases) {
        const fb::PositionalSql result = fb::toPositional(QString::fromUtf8(c.sql));
        EXPECT_EQ(result.sql, QString::fromUtf8(c.positional)) << c.sql;
        EXPECT_EQ(result.names, c.names) << c.sql;
    }
}

#include "platform/fb/SqlScript.h"

TEST(SqlScript, SplitsAtSemicolonsOutsideQuotesAndComments)
{
    const QString script = QStringLiteral(
        "-- comment; with a semicolon\n"
        "INSERT INTO T (A) VALUES ('a;b');\n"
        "INSERT INTO T (A) VALUES ('it''s; fine');\n"
        "\n"
        "UPDATE T SET A = 'x' -- trailing; comment\n"
        "  WHERE B = 1;\n"
        "SELECT 1 FROM RDB$DATABASE");
    const QStringList expected = {
        QStringLiteral("INSERT INTO T (A) VALUES ('a;b')"),
        QStringLiteral("INSERT INTO T (A) VALUES ('it''s; fine')"),
        QStringLiteral("UPDATE T SET A = 'x' \n  WHERE B = 1"),
        QStringLiteral("SELECT 1 FROM RDB$DATABASE"),
    };
    EXPECT_EQ(fb::splitSqlScript(script), expected);
}
