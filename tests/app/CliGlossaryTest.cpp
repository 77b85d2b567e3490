/*
 * Runs the `glossary` command on a database holding four glossary entries, some in RTF and one as
 * plain text, and checks searching and showing an entry. The constructor seeds and commits the
 * entries, and `glossary` starts the program with `--db` already set and returns exit code, stdout
 * and stderr. The search results show that only captions are matched: entry 3 contains the word
 * Gang only in its content and is not found.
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

// stufarium-cli glossary, run as a user runs it, on a small glossary.
class GlossaryLookup : public ::testing::Test {
protected:
    GlossaryLookup()
    {
        db = testsupport::freshDatabase(folder, schema::kCurrentVersion).database;
        TMainDataModule data;
        data.Connect(db);
        // Entry 1 encodes ü as an RTF hex escape, and entry 4 is a numbered list whose numbers
        // appear only in `\pntext` groups.
        for (const char *sql :
             {"insert into T_GLOSSAR (ID, CAPTION, CONTENT_RTF) values (1, 'Gang', "
              "'{\\rtf1\\ansi Mit {\\b Mineralien} gef\\''fcllte Spalte.\\par}')",
              "insert into T_GLOSSAR (ID, CAPTION, CONTENT_RTF) values (2, 'Erzgang', 'Gang mit Erzen.')",
              "insert into T_GLOSSAR (ID, CAPTION, CONTENT_RTF) values (3, 'Kluft', 'Kein Gang.')",
              "insert into T_GLOSSAR (ID, CAPTION, CONTENT_RTF) values (4, 'Skala', '{\\rtf1\\ansi Die Skala:\\par"
              "\\pard{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pnstart1\\pndec{\\pntxta.}}Talk\\par"
              "\\pard{\\pntext 2.\\tab}{\\*\\pn\\pnlvlbody\\pnstart1\\pndec{\\pntxta.}}Gips\\par}')"})
            data.RunQry(QString::fromUtf8(sql));
        data.Commit();
    }

    Result glossary(const QStringList &args)
    {
        QProcess process;
        process.start(QStringLiteral(STUFARIUM_CLI), QStringList{"glossary", "--db", db} + args);
        EXPECT_TRUE(process.waitForFinished(120000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    testsupport::TempFolder folder;
    QString db;
};

TEST_F(GlossaryLookup, CommandFindsWhatTheMainWindowFindsAndShowsAnEntry)
{
    Result found = glossary({"--search", "GANG"});
    EXPECT_EQ(found.exitCode, 0) << found.err.toStdString();
    // The command prints results in no guaranteed order, so the lines are sorted before the
    // comparison.
    QStringList lines = found.out.split(u'\n', Qt::SkipEmptyParts);
    lines.sort();
    EXPECT_EQ(lines, (QStringList{"1\tGang", "2\tErzgang"}));

    const Result none = glossary({"--search", "Kristall*"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.out.isEmpty());
    EXPECT_EQ(none.err.trimmed(), QStringLiteral("Keine Suchresultate gefunden."));

    const Result shown = glossary({"--show", "1"});
    EXPECT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    // The RTF markup is removed and the hex escape comes out as ü.
    EXPECT_EQ(shown.out, QStringLiteral("Mit Mineralien gefüllte Spalte.\n"));

    const Result list = glossary({"--show", "4"});
    EXPECT_EQ(list.out, QStringLiteral("Die Skala:\n1. Talk\n2. Gips\n")) << "list items keep their numbers";

    // An unknown id exits with 1, but a missing value, a non-numeric id, or `--search` combined
    // with `--show` is a usage error with exit code 2.
    EXPECT_EQ(glossary({"--show", "99"}).exitCode, 1);
    for (const QStringList &bad : {QStringList{}, QStringList{"--show", "x"}, QStringList{"--search", "a", "--show", "1"}})
        EXPECT_EQ(glossary(bad).exitCode, 2) << bad.join(' ').toStdString();
}

} // namespace
