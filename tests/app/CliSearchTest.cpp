/*
 * Runs the `search` command, which searches localities and minerals by one chosen field, and
 * checks its output, exit codes and rejection of bad input. The constructor seeds three localities
 * and two minerals; one locality name contains an apostrophe and a percent sign. `search` starts
 * the program with `--db` set and returns exit code and both streams. A search that finds nothing
 * exits with 1, while bad usage or bad terms exit with 2 and leave stdout empty.
 */
#include "core/MainData.h"
#include "core/schema/Schema.h"
#include "tests/support/TestDatabase.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct Result {
    int exitCode;
    QString out;
    QString err;
};

class SearchCommand : public ::testing::Test {
protected:
    SearchCommand()
    {
        db = testsupport::freshDatabase(folder, schema::kCurrentVersion).database;
        TMainDataModule data;
        data.Connect(db);
        for (const char *sql :
             {"insert into TFUNDORT (FO_KEY, FO_FUNDORT, FO_KARTE, FO_HOEHE, FO_REGION, FO_KANTON) "
              "values (0, 'Quarzbruch', '1191', 1450, 'Oberwallis', 'VS')",
              "insert into TFUNDORT (FO_KEY, FO_FUNDORT, FO_KARTE, FO_HOEHE, FO_REGION, FO_KANTON) "
              "values (1, 'Alter Quarzstollen', '1192', 2000, 'Binntal', 'VS')",
              "insert into TFUNDORT (FO_KEY, FO_FUNDORT, FO_KARTE, FO_HOEHE, FO_REGION, FO_KANTON) "
              "values (2, 'O''Brien 50% Stollen', '1251', 800, 'Urserental', 'UR')",
              "insert into THAUPTMINERAL (MINKEY, HMINNAME, ELEMENTE) values (7, 'Quarz', 'Si,O')",
              "insert into THAUPTMINERAL (MINKEY, HMINNAME, ELEMENTE) values (3, 'Pyrit', 'Fe,S')"})
            data.RunQry(QString::fromUtf8(sql));
        data.Commit();
    }

    Result search(const QStringList &args)
    {
        QProcess process;
        process.start(QStringLiteral(STUFARIUM_CLI), QStringList{"search", "--db", db} + args);
        EXPECT_TRUE(process.waitForFinished(120000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    testsupport::TempFolder folder;
    QString db;
};

TEST_F(SearchCommand, PrintsKeyAndNameOfEachRowInTheListsOrder)
{
    // Each case gives the arguments and the exact stdout expected; an empty string means nothing
    // was found. Rows are sorted by name. `hoehe 2000` lists the localities lower than 2000 (800
    // and 1450) and not the one at exactly 2000. `element s --exakt` finds nothing because neither
    // element list is exactly `s`.
    const std::pair<QStringList, const char *> cases[] = {
        {{"fundort", "quarz"}, "1\tAlter Quarzstollen\n0\tQuarzbruch\n"},
        {{"fundort", "quarzbruch", "--exakt"}, "0\tQuarzbruch\n"},
        {{"karte", "11*"}, "1\tAlter Quarzstollen\n0\tQuarzbruch\n"},
        {{"hoehe", "2000"}, "2\tO'Brien 50% Stollen\n0\tQuarzbruch\n"},
        {{"region", "binn"}, "1\tAlter Quarzstollen\n"},
        {{"kanton", "vs"}, "1\tAlter Quarzstollen\n0\tQuarzbruch\n"},
        {{"mineral", "r"}, "3\tPyrit\n7\tQuarz\n"},
        {{"element", "s"}, "3\tPyrit\n7\tQuarz\n"},
        {{"element", "s", "--exakt"}, ""},
        {{"fundort", "O'Brien"}, "2\tO'Brien 50% Stollen\n"},
    };
    for (const auto &[args, out] : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const Result r = search(args);
        EXPECT_EQ(r.out, QString::fromUtf8(out));
        // Empty expected output means exit code 1 and a message ending in "Keine Suchresultate";
        // any hit means exit code 0 and no such message.
        EXPECT_EQ(r.exitCode, *out ? 0 : 1);
        EXPECT_EQ(r.err.trimmed().endsWith("Keine Suchresultate"), !*out);
    }
}

TEST_F(SearchCommand, RefusesBadUsageAndTermsWithNothingOnStdout)
{
    // Each case must exit with 2 and print nothing on stdout, with stderr containing the given
    // text. `99999999999` is too large for the height field, `--exakt` is refused for the map
    // field, and a canton must be given as its code, so the name Uri is refused.
    const std::pair<QStringList, const char *> cases[] = {
        {{"fundort"}, "Aufruf:"},
        {{"ort", "quarz"}, "Aufruf:"},
        {{"fundort", "a", "b"}, "Aufruf:"},
        {{"fundort", ""}, "Geben Sie einen Suchbegriff ein."},
        {{"hoehe", "abc"}, "Geben Sie einen nummerischen Wert ein."},
        {{"hoehe", "99999999999"}, "Geben Sie einen nummerischen Wert ein."},
        {{"hoehe", "1 or 1=1"}, "Geben Sie einen nummerischen Wert ein."},
        {{"karte", "12345"}, "Geben Sie maximal 4 Zeichen ein."},
        {{"karte", "1191", "--exakt"}, "--exakt"},
        {{"kanton", "Uri"}, "Unbekannter Kanton"},
    };
    for (const auto &[args, message] : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const Result r = search(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(message))) << r.err.toStdString();
    }
    // A database file that does not exist is also reported with exit code 2 and nothing on stdout.
    QProcess missing;
    missing.start(QStringLiteral(STUFARIUM_CLI), {"search", "--db", folder.file("fehlt.fdb"), "fundort", "x"});
    ASSERT_TRUE(missing.waitForFinished(120000));
    EXPECT_EQ(missing.exitCode(), 2);
    EXPECT_TRUE(missing.readAllStandardOutput().isEmpty());
}

TEST_F(SearchCommand, InjectionAttemptsAreSearchedForAsText)
{
    // Each term is an SQL fragment; none of them matches a name, so exit code 1 shows it was
    // searched as plain text.
    for (const char *term : {"'; delete from TFUNDORT; --", "x' OR '1'='1", "') or 1=1 --", "%' union select 1 from rdb$database --"}) {
        SCOPED_TRACE(term);
        const Result r = search({"fundort", QString::fromUtf8(term)});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.out.isEmpty());
    }
    // `*` still lists all three localities, so none of the terms deleted rows.
    EXPECT_EQ(search({"fundort", "*"}).out.count('\n'), 3);
}

TEST_F(SearchCommand, ExtendedConditionIsParsedNeverPassedOn)
{
    // The condition is parsed, with column names in any case; only Quarzbruch is in VS and lower
    // than 1500.
    const Result found = search({"erweitert", "fo_kanton = 'VS' AND (FO_HOEHE < 1500 OR fo_hoehe IS NULL)"});
    EXPECT_EQ(found.exitCode, 0);
    EXPECT_EQ(found.out, "0\tQuarzbruch\n");
    const Result none = search({"erweitert", "FO_FUNDORT LIKE 'Nirgend*'"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.err.contains("Keine Suchresultate"));
    // Position 11 of the first condition is the `;`, counting from 1. Comparing the numeric
    // FO_HOEHE with text names the column, and an empty condition is reported as empty. All three
    // exit with 2.
    for (const auto &[condition, message] :
         {std::pair{"FO_KEY = 1; delete from TFUNDORT", "an Stelle 11"}, std::pair{"FO_HOEHE < 'hoch'", "FO_HOEHE"},
          std::pair{"", "leer"}}) {
        SCOPED_TRACE(condition);
        const Result r = search({"erweitert", QString::fromUtf8(condition)});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(message))) << r.err.toStdString();
    }
    EXPECT_EQ(search({"fundort", "*"}).out.count('\n'), 3);
}

} // namespace
