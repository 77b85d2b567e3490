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
