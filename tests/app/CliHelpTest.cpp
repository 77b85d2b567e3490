/*
 * Runs the `help` command, which reads pages out of a compiled help file, and checks the
 * plain-text rendering, the error messages and the `--check` summary. `help` starts the program
 * with `help` as the first argument and returns exit code and both streams. Two help files come
 * from build macros: the manual the build installs next to the program, and a test fixture with
 * known faults.
 */
#include <QProcess>
#include <gtest/gtest.h>

namespace {
struct Result {
    int exitCode;
    QString out;
    QString err;
};

Result help(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral(STUFARIUM_CLI), QStringList{QStringLiteral("help")} + args);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

const QString kManual = QStringLiteral(STUFARIUM_HELP_FILE);
const QString kFixture = QStringLiteral(HELP_FIXTURE);
} // namespace

TEST(HelpCommand, PrintsAPageOfTheManualAsPlainText)
{
    // Without --chm the file beside the program: the manual the build put there.
    const Result r = help({QStringLiteral("HTML/agb.html")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The page is checked for converted text rather than markup: no `<` survives, and pictures
    // leave no object replacement characters behind.
    EXPECT_TRUE(r.out.contains(QStringLiteral("Nutzungsbedingungen (AGB)\n")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("ausschliesslich")));
    EXPECT_FALSE(r.out.contains(QLatin1Char('<')));
    EXPECT_FALSE(r.out.contains(QChar::ObjectReplacementCharacter));
}

TEST(HelpCommand, MissingTopicsAndFilesAreNamed)
{
    Result r = help({QStringLiteral("--chm"), kManual, QStringLiteral("html/nichts.html")});
    EXPECT_EQ(r.exitCode, 1);
    // A page missing from an existing file and a file that does not exist both exit with 1, each
    // with its own message naming what is missing.
    EXPECT_EQ(r.err, QStringLiteral("Die Seite „html/nichts.html“ ist in der Hilfedatei „%1“ nicht enthalten.\n").arg(kManual));
    r = help({QStringLiteral("--chm"), QStringLiteral("/nirgends/hilfe.chm"), QStringLiteral("html/AGB.html")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, QStringLiteral("Die Hilfedatei „/nirgends/hilfe.chm“ wurde nicht gefunden.\n"));
    // No arguments, `--check` together with a topic, and an unknown option are usage errors with
    // exit code 2.
    for (const QStringList &bad : {QStringList{}, QStringList{QStringLiteral("--check"), QStringLiteral("html/AGB.html")},
                                   QStringList{QStringLiteral("--gibts")}})
        EXPECT_EQ(help(bad).exitCode, 2) << bad.join(QLatin1Char(' ')).toStdString();
}

TEST(HelpCommand, CheckCountsPagesAndFaults)
{
    Result r = help({QStringLiteral("--check")});
    EXPECT_EQ(r.exitCode, 0);
    // The installed manual has 17 pages and no faults, so the exit code is 0.
    EXPECT_EQ(r.out, QStringLiteral("17 Seiten geprüft, 0 Fehler\n"));
    // The test file misses every topic of the program, a page, a picture and a contents target.
    r = help({QStringLiteral("--check"), QStringLiteral("--chm"), kFixture});
    EXPECT_EQ(r.exitCode, 1);
    // With faults the exit code is 1; each fault is printed on its own line and the summary comes
    // last.
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("2 Seiten geprüft, 19 Fehler\n"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("html/start.html: „../bilder/fehlt.png“ fehlt.\n")));
}
