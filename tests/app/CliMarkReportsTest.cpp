// The demo reports of the marked minerals and localities, run through the command line on the
// demo database with its marks and with marks changed.

#include "core/MainData.h"
#include "tests/support/TestDatabase.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Returns stdout and stderr joined into one string and stores the exit code only when a pointer is
// passed, so the same helper serves both the CLI and `pdftotext`.
QString run(const QString &program, const QStringList &args, int *exitCode = nullptr)
{
    QProcess process;
    process.start(program, args);
    EXPECT_TRUE(process.waitForFinished(120000)) << program.toStdString();
    if (exitCode)
        *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput()) + QString::fromUtf8(process.readAllStandardError());
}

class MarkList : public ::testing::Test {
protected:
    // Each test gets a new demo database made by the `create-demo` command; ASSERT stops the test
    // when that fails.
    void SetUp() override
    {
        db = folder.file(QStringLiteral("demo.fdb"));
        int code = -1;
        const QString out = run(QStringLiteral(STUFARIUM_CLI), {"create-demo", db}, &code);
        ASSERT_EQ(code, 0) << out.toStdString();
    }
    // The text of the report as PDF.
    QString report(const QString &name)
    {
        // The report is written as PDF and its text is extracted with `pdftotext -layout`, with
        // `-` sending it to stdout. This needs `pdftotext` on the PATH, and its exit code is not
        // checked.
        const QString pdf = folder.file(name + QStringLiteral(".pdf"));
        int code = -1;
        const QString out = run(QStringLiteral(STUFARIUM_CLI), {"report", "--db", db, "--name", name, "--pdf", pdf}, &code);
        EXPECT_EQ(code, 0) << out.toStdString();
        return run(QStringLiteral("pdftotext"), {"-layout", pdf, "-"});
    }
    // Runs the statements on the demo database through the data module and commits them, so the
    // next report run sees the changes.
    void exec(const QStringList &statements)
    {
        TMainDataModule data;
        data.Connect(db);
        for (const QString &sql : statements)
            data.RunQry(sql);
        data.Commit();
    }

    testsupport::TempFolder folder;
    QString db;
};

TEST_F(MarkList, TheMarkReportsListExactlyTheMarkedMineralsAndLocalities)
{
    QString minerals = report(QStringLiteral("Markierte Mineralien"));
    for (const char *name : {"Milarit", "Hutchinsonit", "Scheelit", "Titanit", "Rhodochrosit", "Fluorit"})
        EXPECT_TRUE(minerals.contains(QString::fromLatin1(name))) << name;
    // The demo marks six minerals and four localities; the report prints these counts on its
    // summary lines.
    EXPECT_TRUE(minerals.contains(QStringLiteral("Markierte Mineralien: 6"))) << minerals.toStdString();
    EXPECT_FALSE(minerals.contains(QStringLiteral("Quarz")));
    QString localities = report(QStringLiteral("Markierte Fundorte"));
    EXPECT_TRUE(localities.contains(QStringLiteral("Lengenbach, Binntal")));
    EXPECT_TRUE(localities.contains(QStringLiteral("1212 Amsteg"))) << "the map sheet with its name";
    EXPECT_TRUE(localities.contains(QStringLiteral("Markierte Fundorte: 4")));

    // Replaces all mineral and locality marks with a single one each, so the next reports must
    // list only Quarz and Gotthardpass.
    exec({QStringLiteral("delete from T_MARK_MIN"), QStringLiteral("delete from T_MARK_FO"),
          QStringLiteral("insert into T_MARK_MIN (MINKEY) select MINKEY from THAUPTMINERAL where HMINNAME = 'Quarz'"),
          QStringLiteral("insert into T_MARK_FO (FO_KEY) select FO_KEY from TFUNDORT where FO_FUNDORT = 'Gotthardpass'")});
    minerals = report(QStringLiteral("Markierte Mineralien"));
    EXPECT_TRUE(minerals.contains(QStringLiteral("Quarz")));
    EXPECT_FALSE(minerals.contains(QStringLiteral("Milarit")));
    EXPECT_TRUE(minerals.contains(QStringLiteral("Markierte Mineralien: 1")));
    localities = report(QStringLiteral("Markierte Fundorte"));
    EXPECT_TRUE(localities.contains(QStringLiteral("Gotthardpass")));
    EXPECT_FALSE(localities.contains(QStringLiteral("Lengenbach")));
}

} // namespace
