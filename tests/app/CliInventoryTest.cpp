/*
 * Runs the `inventory` command, which writes the collection items as a semicolon-separated CSV
 * file, and compares the file byte for byte. The constructor seeds one fully linked item plus two
 * items whose links point to -1 or to missing rows. `inventory` returns only the exit code and
 * stderr, because the data goes to the file given by `--csv`; `written` reads that file back as
 * UTF-8.
 */
#include "core/MainData.h"
#include "core/schema/Schema.h"
#include "tests/support/TestDatabase.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct Result {
    int exitCode;
    QString err;
};

class InventoryCommand : public ::testing::Test {
protected:
    InventoryCommand()
    {
        db = testsupport::freshDatabase(folder, schema::kCurrentVersion).database;
        TMainDataModule data;
        data.Connect(db);
        // The canton is stored with a trailing space, and the expected CSV shows `VS` trimmed.
        for (const char *sql : {
                 "insert into TFUNDORT (FO_KEY, FO_FUNDORT, FO_KANTON) values (4, 'Lengenbach', 'VS ')",
                 "insert into THAUPTMINERAL (MINKEY, HMINNAME) values (9, 'Realgar')",
                 "insert into ADRESSEN (ADRESSNUMMER, NACHNAME, VORNAME) values (0, 'Imhof', 'Toni')",
                 "insert into TSAMMLUNG (SAMMLUNGKEY, CAPTION) values (1, 'Wallis')",
                 "insert into TSAMMLUNG (SAMMLUNGKEY, CAPTION) values (2, 'Binntal; Grube \"Lengenbach\"')",
                 "insert into TSAMMLUNG_ITEM (SAMMLUNG_ITEM_KEY, SAMMLUNGKEY, CAPTION, SDATE, FO_KEY, MINKEY, EKADNR, EKDATE, "
                 "EKPREIS, BREITE, LAENGE, HOEHE, GEWICHT) values (1, 2, 'Realgar auf Dolomit', '2023-08-14', 4, 9, 0, "
                 "'2023-08-12', 85.5, 4.5, 3, 2.25, 38)",
                 // Links to nothing (-1) and to rows that no longer exist stay empty.
                 "insert into TSAMMLUNG_ITEM (SAMMLUNG_ITEM_KEY, SAMMLUNGKEY, CAPTION, FO_KEY, MINKEY, EKADNR) values "
                 "(2, 1, 'Zweizeilig\nzweite Zeile', -1, 77, 55)",
                 "insert into TSAMMLUNG_ITEM (SAMMLUNG_ITEM_KEY, SAMMLUNGKEY, CAPTION, FO_KEY, MINKEY, EKADNR) values "
                 "(3, 1, 'Anatas', -1, -1, -1)",
                 "insert into T_SAMMLUNG_PIC_LINK (ID, SAMMLUNG_ITEM_KEY, PIC_KEY) values (0, 1, 5)",
                 "insert into T_SAMMLUNG_PIC_LINK (ID, SAMMLUNG_ITEM_KEY, PIC_KEY) values (1, 1, 6)",
                 "insert into T_MARK_SAMMLUNG_ITEM (SAMMLUNG_ITEM_KEY) values (1)"})
            data.RunQry(QString::fromUtf8(sql));
        data.Commit();
    }

    Result inventory(const QStringList &args)
    {
        QProcess process;
        process.start(QStringLiteral(STUFARIUM_CLI), QStringList{"inventory", "--db", db} + args);
        EXPECT_TRUE(process.waitForFinished(120000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
    }
    QString written(const QString &file)
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    }

    testsupport::TempFolder folder;
    QString db;
};

// Header line of the CSV in the order of its fifteen columns; both tests compare against it.
const QString kHeader = QStringLiteral("Sammlung;Sammlungsstück;Erfasst am;Mineral;Fundort;Kanton;Herkunft;Kaufdatum;EK Preis (CHF);"
                                       "Breite (cm);Länge (cm);Höhe (cm);Gewicht (g);Bilder;Markiert");

TEST_F(InventoryCommand, ListsEveryItemByCollectionAndNameWithQuotedFieldsAndEmptyLinks)
{
    const QString file = folder.file(QStringLiteral("inventar.csv"));
    const Result result = inventory({"--csv", file});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Rows are sorted by collection caption and then by item name. A field containing `;` or a
    // quote is wrapped in quotes with inner quotes doubled, and a caption with a newline is quoted
    // too. Dates become dd.MM.yyyy, the price gets two decimals (85.5 → 85.50), Herkunft is
    // surname, comma, first name, then the picture count and ja/nein for the mark.
    EXPECT_EQ(written(file), kHeader + QStringLiteral("\n"
                                                      "\"Binntal; Grube \"\"Lengenbach\"\"\";Realgar auf Dolomit;14.08.2023;Realgar;"
                                                      "Lengenbach;VS;Imhof, Toni;12.08.2023;85.50;4.5;3;2.25;38;2;ja\n"
                                                      "Wallis;Anatas;;;;;;;;;;;;0;nein\n"
                                                      "Wallis;\"Zweizeilig\nzweite Zeile\";;;;;;;;;;;;0;nein\n"));
}

TEST_F(InventoryCommand, OneCollectionOrAGermanMessageAndNoFileForAnUnknownOne)
{
    const QString file = folder.file(QStringLiteral("wallis.csv"));
    ASSERT_EQ(inventory({"--collection", "1", "--csv", file}).exitCode, 0);
    // Collection 1 has two items and one caption spans two lines, so the file holds 1 + 2 + 1 = 4
    // newlines.
    EXPECT_EQ(written(file).count(QLatin1Char('\n')), 1 + 2 + 1) << "header, two items, one of two lines";

    const QString missing = folder.file(QStringLiteral("keine.csv"));
    const Result unknown = inventory({"--collection", "7", "--csv", missing});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_EQ(unknown.err.trimmed(), QStringLiteral("Die Sammlung 7 ist nicht vorhanden."));
    // An unknown collection exits with 1 before the output file is created.
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(inventory({"--csv"}).exitCode, 2);
}

} // namespace
