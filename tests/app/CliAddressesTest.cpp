/*
 * Runs the command-line `addresses` command against a fresh database seeded with four addresses
 * and two marks, and checks its tab-separated output and exit codes. The fixture constructor
 * builds and commits the data before each test. The `addresses` helper starts the program once per
 * call with `--db` already set, waits for it to finish, and returns exit code, stdout and stderr.
 * Two of the seeded surnames differ only in case, and one contains `_` and `%`, so sorting,
 * case-insensitive matching and literal matching of those characters are all exercised.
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

class AddressesCommand : public ::testing::Test {
protected:
    AddressesCommand()
    {
        db = testsupport::freshDatabase(folder, schema::kCurrentVersion).database;
        TMainDataModule data;
        data.Connect(db);
        // TMARKER rows mark address 3 for user anna and address 1 for beat; the last test line
        // relies on this to show that --marked-by and a text search are combined.
        for (const char *sql : {"insert into ADRESSEN (ADRESSNUMMER, NACHNAME, VORNAME, ORT) values (0, 'Müller', 'Hans', 'Bern')",
                                "insert into ADRESSEN (ADRESSNUMMER, NACHNAME, VORNAME, ORT) values (1, 'MÜLLER', 'Anna', 'Brig')",
                                "insert into ADRESSEN (ADRESSNUMMER, NACHNAME, VORNAME, ORT) values (2, 'Gut_50%', 'Max', 'Chur')",
                                "insert into ADRESSEN (ADRESSNUMMER, NACHNAME, VORNAME, ORT) values (3, 'Gutknecht', 'Eva', 'Thun')",
                                "insert into TMARKER (ADRESSNUMMER, USERNAME) values (3, 'anna')",
                                "insert into TMARKER (ADRESSNUMMER, USERNAME) values (1, 'beat')"})
            data.RunQry(QString::fromUtf8(sql));
        data.Commit();
    }

    Result addresses(const QStringList &args)
    {
        QProcess process;
        // `STUFARIUM_CLI` is a compile-time macro holding the program path; the arguments given by
        // each test are appended after the fixed database option.
        process.start(QStringLiteral(STUFARIUM_CLI), QStringList{"addresses", "--db", db} + args);
        EXPECT_TRUE(process.waitForFinished(120000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    testsupport::TempFolder folder;
    QString db;
};

TEST_F(AddressesCommand, ListsEveryAddressByNameAndSearchesAsTheAddressBook)
{
    const Result all = addresses({});
    EXPECT_EQ(all.exitCode, 0) << all.err.toStdString();
    // All four rows, sorted by name: `Gut_50%` sorts before `Gutknecht` because `_` is below `k`,
    // and both Müller spellings come last.
    EXPECT_EQ(all.out, QStringLiteral("2\tGut_50%\tMax\tChur\n3\tGutknecht\tEva\tThun\n1\tMÜLLER\tAnna\tBrig\n"
                                      "0\tMüller\tHans\tBern\n"));
    // Lower-case `müller` matches both `MÜLLER` and `Müller`, so matching ignores case, including
    // the umlaut.
    EXPECT_EQ(addresses({"--field", "Nachname", "--text", "müller"}).out,
              QStringLiteral("1\tMÜLLER\tAnna\tBrig\n0\tMüller\tHans\tBern\n"));
    // `_` matches only itself while `*` is the wildcard, so `Gutknecht` is not found.
    EXPECT_EQ(addresses({"--field", "Nachname", "--text", "Gut_*"}).out, QStringLiteral("2\tGut_50%\tMax\tChur\n"));
    EXPECT_EQ(addresses({"--field", "Ort", "--text", "?hun"}).out, QStringLiteral("3\tGutknecht\tEva\tThun\n"));
    EXPECT_EQ(addresses({"--field", "Adressnummer", "--text", "1"}).out, QStringLiteral("1\tMÜLLER\tAnna\tBrig\n"));
    // Only address 3 is marked by anna, so only Gutknecht is listed.
    EXPECT_EQ(addresses({"--marked-by", "anna"}).out, QStringLiteral("3\tGutknecht\tEva\tThun\n"));
    // beat marked only address 1, which does not start with Gut, so nothing is printed.
    EXPECT_EQ(addresses({"--field", "Nachname", "--text", "Gut*", "--marked-by", "beat"}).out, QString());
}

TEST_F(AddressesCommand, ABadFieldOrTextIsRefusedInGerman)
{
    const Result field = addresses({"--field", "Strasse", "--text", "x"});
    EXPECT_EQ(field.exitCode, 1);
    EXPECT_TRUE(field.err.contains(QStringLiteral("Unbekanntes Suchfeld"))) << field.err.toStdString();
    const Result number = addresses({"--field", "Adressnummer", "--text", "eins"});
    EXPECT_EQ(number.exitCode, 1);
    EXPECT_EQ(number.err.trimmed(), QStringLiteral("Die Adressnummer muss eine ganze Zahl sein."));
    EXPECT_TRUE(number.out.isEmpty());
    // `--field` without `--text` is a usage error, which exits with 2 rather than 1.
    EXPECT_EQ(addresses({"--field", "Nachname"}).exitCode, 2);
}

} // namespace
