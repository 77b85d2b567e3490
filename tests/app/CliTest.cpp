/*
 * Runs the command-line program named by the STUFARIUM_CLI build macro as a child process and
 * checks its exit code, its standard output and error text, and the files it leaves behind. Each
 * test builds its database with testsupport::freshDatabase and fills it through a TMainDataModule
 * that commits before the program starts, because the child opens the file on its own connection.
 * Stored reports use layouts built in code, and the PDFs they produce are read back with the
 * pdfinfo and pdftotext tools. Every test works in the fixture's own temporary folder.
 */
#include "core/MainData.h"
#include "core/schema/Schema.h"
#include "platform/image/JpegDecoder.h"
#include "platform/image/JpegEncoder.h"
#include "platform/report/LayoutFormat.h"
#include "platform/report/ReportModel.h"
#include "tests/support/TestDatabase.h"

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
// What one run of a program left: its exit code and both output streams, decoded as UTF-8 so that
// umlauts and typographic quotes in the messages compare as text.
struct Result {
    int exitCode;
    QString out;
    QString err;
};

// Waits up to 120000 ms. A timeout fails the test but still returns whatever exit code and output
// QProcess holds. Both streams are read only after the process has finished.
Result run(const QString &program, const QStringList &args,
           const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, args);
    EXPECT_TRUE(process.waitForFinished(120000)) << program.toStdString();
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

Result cli(const QStringList &args)
{
    // Uses the inherited system environment. Tests that need a changed environment call run
    // directly.
    return run(QStringLiteral(STUFARIUM_CLI), args);
}

// A layout that prints one line per row of a data source.
std::unique_ptr<report::Report> oneLineLayout(const QString &dataSet, const QString &line)
{
    // The band is of kind MasterData and bound to dataSet, so its single text object is printed
    // once for each row of that data source. The band goes onto the first page of the report that
    // newReport returns.
    auto layout = report::newReport();
    auto band = std::make_unique<report::Band>();
    band->kind = report::BandKind::MasterData;
    band->name = "MasterData1";
    band->dataSet = dataSet;
    auto text = std::make_unique<report::TextObject>();
    text->name = "Line";
    text->geometry = QRectF(0, 0, 120, 8);
    text->text = line;
    band->objects.push_back(std::move(text));
    layout->pages.front()->bands.push_back(std::move(band));
    return layout;
}

// A fresh database with the rows the statements insert and one stored report (key 0).
fb::ConnectParams databaseWithReport(testsupport::TempFolder &folder, const QStringList &rows, const QString &name,
                                     const QVariant &sql1, const report::Report &layout)
{
    // The rows go in first and are committed together with the report row by the one Commit at the
    // end, so the child process sees all of them. A null sql1 stores NULL in SQL1. The layout is
    // stored in the form that saveLayout produces.
    const fb::ConnectParams db = testsupport::freshDatabase(folder, schema::kCurrentVersion);
    TMainDataModule data;
    data.Connect(db.database);
    for (const QString &row : rows)
        data.RunQry(row);
    data.qryIB.setSql("insert into TREPORT (REPORTID, REPORTNAME, SQL1, REPORT) values (0, :name, :sql, :layout)");
    data.qryIB.setParam("name", name);
    data.qryIB.setParam("sql", sql1);
    data.qryIB.setParam("layout", report::saveLayout(layout));
    data.qryIB.execute();
    data.Commit();
    return db;
}

// Each test gets a new TempFolder, so databases and output files never carry over from one test to
// the next.
class Cli : public ::testing::Test {
protected:
    testsupport::TempFolder folder;
};
}

TEST_F(Cli, CreatesDatabasesOfBothVersionsAndKeepsExistingFiles)
{
    EXPECT_EQ(cli({"create-database", folder.file("v5.fdb")}).exitCode, 0);
    EXPECT_EQ(cli({"create-database", folder.file("base.fdb"), "--base"}).exitCode, 0);
    TMainDataModule data;
    data.Connect(folder.file("base.fdb"));
    // A database made with --base has no T_GLOBAL table.
    EXPECT_FALSE(data.MinDB.tableExists("T_GLOBAL"));
    // Creating over an existing file must fail with a message and leave the existing file in
    // place. An unknown command gives exit code 2.
    const Result again = cli({"create-database", folder.file("v5.fdb")});
    EXPECT_NE(again.exitCode, 0);
    EXPECT_TRUE(again.err.contains("besteht bereits")) << again.err.toStdString();
    EXPECT_EQ(cli({"no-such-command"}).exitCode, 2);
}

TEST_F(Cli, RunsQuietlyWithoutADesktopSession)
{
    // As from cron: no runtime folder of a session; the temporary folder is the test's own.
    QProcessEnvironment cron = QProcessEnvironment::systemEnvironment();
    // With no XDG_RUNTIME_DIR and TMPDIR pointing into the test folder, any runtime folder the
    // program makes lands where the test can inspect it.
    cron.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    cron.insert(QStringLiteral("TMPDIR"), folder.path());
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::white);
    folder.write("stufe.jpg", image::encodeJpeg(photo));
    for (const QStringList &args : {QStringList{"create-database", folder.file("cron.fdb")},
                                    QStringList{"thumbnail", folder.file("stufe.jpg"), folder.file("thumb.jpg")}}) {
        const Result result = run(QStringLiteral(STUFARIUM_CLI), args, cron);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        // Standard error must be completely empty, not just free of errors, for both commands.
        EXPECT_EQ(result.err, QString()) << "nothing but the command's own words";
    }
    // The expected runtime folder is named after the effective user id, for example runtime-1000
    // for uid 1000.
    const QFileInfo runtime(folder.file(QStringLiteral("runtime-%1").arg(geteuid())));
    EXPECT_TRUE(runtime.isDir());
    // The mask keeps only the group and other permission bits. An empty result means only the
    // owner can enter the folder.
    EXPECT_EQ(runtime.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                       | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions()) << "private to the user";
}

TEST_F(Cli, MakesThumbnailsAndRefusesWhatIsNoPicture)
{
    QImage photo(400, 300, QImage::Format_RGB32);
    photo.fill(QColor(120, 80, 160));
    folder.write("stufe.jpg", image::encodeJpeg(photo));
    // Text bytes under a .jpg name make the program judge the file by its content, not by its
    // extension.
    folder.write("text.jpg", "kein Bild");
    EXPECT_EQ(cli({"thumbnail", folder.file("stufe.jpg"), folder.file("thumb.jpg")}).exitCode, 0);
    const QImage thumb = image::decodeJpeg(testsupport::readFile(folder.file("thumb.jpg")));
    // The thumbnail width is 150, so the height is 300 × 150 / 400 = 112.5, and the test expects
    // 112.
    EXPECT_EQ(thumb.size(), QSize(150, 112)) << "112.5 rounds half to even";
    const Result bad = cli({"thumbnail", folder.file("text.jpg"), folder.file("bad.jpg")});
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_FALSE(bad.err.trimmed().isEmpty());
    // A failed thumbnail must not leave a partial output file.
    EXPECT_FALSE(QFile::exists(folder.file("bad.jpg")));
}

TEST_F(Cli, WritesAStoredReportOnTheChosenLocalityAsPdf)
{
    // Two localities are stored, and SQL1 takes its key from the :AFO_KEY parameter. The layout
    // prints the FO_FUNDORT field from the frDBDataSetReportSQL1 data source.
    const fb::ConnectParams db = databaseWithReport(
        folder,
        {"insert into TFUNDORT (FO_KEY, FO_FUNDORT) values (3, 'Lengenbach')",
         "insert into TFUNDORT (FO_KEY, FO_FUNDORT) values (4, 'Planggenstock')"},
        "Fundortblatt", "select * from TFUNDORT where FO_KEY = :AFO_KEY",
        *oneLineLayout("frDBDataSetReportSQL1", "Fundort: [frDBDataSetReportSQL1.\"FO_FUNDORT\"]"));
    const QString pdf = folder.file("blatt.pdf");
    // The name is given in lower case while the stored name is capitalised, so the lookup must
    // ignore case. The value of --fo fills :AFO_KEY.
    const Result result = cli({"report", "--db", db.database, "--name", "fundortblatt", "--fo", "4", "--pdf", pdf});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const Result info = run("pdfinfo", {pdf});
    // The PDF carries fixed author and subject metadata, which pdfinfo prints as labelled lines.
    EXPECT_TRUE(info.out.contains(QRegularExpression("Author:\\s+Halvorn GmbH"))) << info.out.toStdString();
    EXPECT_TRUE(info.out.contains(QRegularExpression("Subject:\\s+Halvorn PDF export"))) << info.out.toStdString();
    const Result pdfText = run("pdftotext", {pdf, "-"});
    EXPECT_TRUE(pdfText.out.contains("Fundort: Planggenstock")) << pdfText.out.toStdString();
    // Only the row with key 4 may appear in the output.
    EXPECT_FALSE(pdfText.out.contains("Lengenbach"));

    // An unknown report name fails and writes no PDF.
    EXPECT_NE(cli({"report", "--db", db.database, "--name", "Gibt es nicht", "--pdf", folder.file("x.pdf")}).exitCode, 0);
    EXPECT_FALSE(QFile::exists(folder.file("x.pdf")));
}

TEST_F(Cli, WritesTheGlossarySearchReportOnTheMatchingEntries)
{
    const fb::ConnectParams db = databaseWithReport(
        folder,
        {"insert into T_GLOSSAR (ID, CAPTION) values (1, 'Doppelbrechung')",
         "insert into T_GLOSSAR (ID, CAPTION) values (2, 'Dichroismus')",
         "insert into T_GLOSSAR (ID, CAPTION) values (3, 'Spaltbarkeit')"},
        "Glossar Suche", QVariant(), *oneLineLayout("frDBGlossarQuery", "Begriff: [frDBGlossarQuery.\"CAPTION\"]"));
    const QString pdf = folder.file("glossar.pdf");
    // The pattern d% must match both capitalised entries that start with D, and must not match the
    // one starting with S.
    const Result result = cli({"report", "--db", db.database, "--name", "Glossar Suche", "--glossar", "d%", "--pdf", pdf});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QString text = run("pdftotext", {pdf, "-"}).out;
    EXPECT_TRUE(text.contains("Begriff: Doppelbrechung") && text.contains("Begriff: Dichroismus")) << text.toStdString();
    EXPECT_FALSE(text.contains("Spaltbarkeit"));

    // A pattern that matches nothing is an error with its own message, not an empty PDF.
    const Result none = cli({"report", "--db", db.database, "--name", "Glossar Suche", "--glossar", "x%", "--pdf",
                             folder.file("leer.pdf")});
    EXPECT_NE(none.exitCode, 0);
    EXPECT_TRUE(none.err.contains("Kein Glossareintrag")) << none.err.toStdString();
    EXPECT_FALSE(QFile::exists(folder.file("leer.pdf")));
}

TEST_F(Cli, ExportsAndImportsReports)
{
    const fb::ConnectParams db = testsupport::freshDatabase(folder, schema::kCurrentVersion);
    {
        TMainDataModule data;
        data.Connect(db.database);
        // A report row with only a name and a visibility flag, enough for export.
        data.RunQry("insert into TREPORT (REPORTID, REPORTNAME, VIS_IN_FUNDORT) values (0, 'Liste', 1)");
        data.Commit();
    }
    const QString file = folder.file("liste.hvrex");
    ASSERT_EQ(cli({"report-export", "--db", db.database, "--id", "0", file}).exitCode, 0);
    const Result imported = cli({"report-import", "--db", db.database, file});
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    // Import prints the id given to the new report. It is 1 because id 0 is already taken.
    EXPECT_EQ(imported.out.trimmed(), "1");
    // Exporting an id that does not exist fails.
    EXPECT_NE(cli({"report-export", "--db", db.database, "--id", "7", folder.file("none.hvrex")}).exitCode, 0);
}

TEST_F(Cli, AReportWhoseSqlNeedsARowSaysWhichOptionIsMissingAndWritesNothing)
{
    struct Case {
        QString sql1, querySql, missing;
    };
    // The parameter names differ in case from case to case, so the program must match them without
    // regard to case. The fourth case has no SQL1 and puts the key parameter into a layout query
    // instead, so the layout's own queries must be checked as well.
    const std::vector<Case> cases{
        {"select * from TFUNDORT where FO_KEY = :afo_key", "", "--fo"},
        {"select * from TSTUFARIUM where MINKEY = :AMINKEY", "", "--min"},
        {"select * from ADRESSEN where ADRESSNUMMER = :AAdressnummer", "", "--adr"},
        {"", "select * from TFUNDORT where FO_KEY = :AFO_KEY", "--fo"},
    };
    const fb::ConnectParams db = testsupport::freshDatabase(folder, schema::kCurrentVersion);
    {
        TMainDataModule data;
        data.Connect(db.database);
        data.RunQry("insert into TFUNDORT (FO_KEY, FO_FUNDORT) values (1, 'Lengenbach')");
        // Rows with key 1 exist, so the failure comes from the missing option and not from a
        // missing row.
        data.RunQry("insert into THAUPTMINERAL (MINKEY, HMINNAME) values (1, 'Quarz')");
        for (size_t i = 0; i < cases.size(); ++i) {
            auto layout = oneLineLayout("frDBDataSetReportSQL1", "Zeile");
            if (!cases[i].querySql.isEmpty())
                layout->queries.push_back({"qryEigene", cases[i].querySql, {}});
            data.qryIB.setSql("insert into TREPORT (REPORTID, REPORTNAME, SQL1, REPORT) values (:id, :name, :sql, :layout)");
            // Report ids and names follow the case index: id 0 is "Bericht 0", and so on.
            data.qryIB.setParam("id", int(i));
            data.qryIB.setParam("name", QString("Bericht %1").arg(i));
            // An empty sql1 is stored as NULL, not as an empty string.
            data.qryIB.setParam("sql", cases[i].sql1.isEmpty() ? QVariant() : QVariant(cases[i].sql1));
            data.qryIB.setParam("layout", report::saveLayout(*layout));
            data.qryIB.execute();
        }
        data.Commit();
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        const QString pdf = folder.file(QString("bericht%1.pdf").arg(i));
        // Another row option does not stand in for the missing one.
        const QString other = cases[i].missing == "--fo" ? "--min" : "--fo";
        const Result result = cli({"report", "--db", db.database, "--name", QString("Bericht %1").arg(i), other, "1",
                                   "--pdf", pdf});
        EXPECT_EQ(result.exitCode, 2) << i;
        EXPECT_TRUE(result.err.contains("Option " + cases[i].missing + " SCHLÜSSEL fehlt")) << result.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf)) << i;
    }
}

TEST_F(Cli, ADialogFormTakesItsAnswersFromTheCommandLineOrSaysWhichStoredAnswerItUsed)
{
    // The line shows the answers of the dialog controls: the text of Edit1 and the checked state
    // of CheckBox1.
    auto layout = oneLineLayout("frDBDataSetReportSQL1", "Ab [Edit1.Text] m, Karte [CheckBox1.Checked]");
    report::DialogPage page;
    page.name = "DialogPage1";
    page.caption = "Mindesthöhe";
    report::DialogControl edit;
    edit.kind = report::DialogControl::Kind::Edit;
    edit.name = "Edit1";
    // Edit1 has a stored answer, 1500. CheckBox1 has none.
    edit.text = "1500";
    report::DialogControl check;
    check.kind = report::DialogControl::Kind::CheckBox;
    check.name = "CheckBox1";
    page.controls = {edit, check};
    layout->dialogs.push_back(page);
    const fb::ConnectParams db = databaseWithReport(folder, {"insert into TFUNDORT (FO_KEY, FO_FUNDORT) values (1, 'A')"},
                                                    "Höhe", "select * from TFUNDORT", *layout);

    const QString given = folder.file("given.pdf");
    // Control names match without regard to case, and "ja" counts as checked. The printed checked
    // state is True.
    const Result answered = cli({"report", "--db", db.database, "--name", "Höhe", "--dialog", "Edit1=2000",
                                 "--dialog", "checkbox1=ja", "--pdf", given});
    ASSERT_EQ(answered.exitCode, 0) << answered.err.toStdString();
    EXPECT_TRUE(run("pdftotext", {given, "-"}).out.contains("Ab 2000 m, Karte True"));
    // No notice appears when every control was given.
    EXPECT_FALSE(answered.err.contains("gespeicherte Antwort")) << answered.err.toStdString();

    const QString stored = folder.file("stored.pdf");
    // Edit1 is left out here, so the report prints its stored 1500 and says so on standard error,
    // naming the value. CheckBox1 was given, so there is no notice for it.
    const Result partly = cli({"report", "--db", db.database, "--name", "Höhe", "--dialog", "CheckBox1=1", "--pdf", stored});
    ASSERT_EQ(partly.exitCode, 0) << partly.err.toStdString();
    EXPECT_TRUE(run("pdftotext", {stored, "-"}).out.contains("Ab 1500 m"));
    EXPECT_TRUE(partly.err.contains("Edit1 nicht angegeben, gespeicherte Antwort „1500“ verwendet")) << partly.err.toStdString();
    EXPECT_FALSE(partly.err.contains("CheckBox1 nicht angegeben"));

    // The three refused inputs are an unknown control, a value that is not a yes/no answer, and an
    // argument with no "=". Each must give exit code 2, name --dialog and write no file.
    for (const char *bad : {"Edit9=1", "CheckBox1=vielleicht", "Edit1"}) {
        const QString none = folder.file("none.pdf");
        const Result refused = cli({"report", "--db", db.database, "--name", "Höhe", "--dialog", bad, "--pdf", none});
        EXPECT_EQ(refused.exitCode, 2) << bad;
        EXPECT_TRUE(refused.err.contains("--dialog")) << refused.err.toStdString();
        EXPECT_FALSE(QFile::exists(none));
    }
}

TEST_F(Cli, ListsReportsInTheOrderOfTheReportManagementWindow)
{
    const fb::ConnectParams db = testsupport::freshDatabase(folder, schema::kCurrentVersion);
    {
        TMainDataModule data;
        data.Connect(db.database);
        data.RunQry("insert into TREPORT (REPORTID, REPORTNAME, KATEGORY) values (0, 'Alpha', 'Mineralien')");
        data.RunQry("insert into TREPORT (REPORTID, REPORTNAME, KATEGORY) values (1, 'Zeta', 'Mineralien')");
        data.RunQry("insert into TREPORT (REPORTID, REPORTNAME) values (2, 'Karte')");
        data.RunQry("insert into TREPORT (REPORTID, REPORTNAME, KATEGORY) values (3, 'Gipfel', 'Fundorte')");
        data.Commit();
    }
    const Result listed = cli({"report-list", "--db", db.database});
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    // Each output line is category, name and id, separated by tabs. A report without a category
    // comes first with an empty first field. Then categories follow in ascending order, and within
    // one category names follow in descending order, Zeta before Alpha.
    EXPECT_EQ(listed.out, "\tKarte\t2\nFundorte\tGipfel\t3\nMineralien\tZeta\t1\nMineralien\tAlpha\t0\n");
    // report-list without --db is a usage error.
    EXPECT_EQ(cli({"report-list"}).exitCode, 2);
}

TEST_F(Cli, TestsAReportSqlOnTheChosenRowsAndSaysWhatFailed)
{
    const fb::ConnectParams db = databaseWithReport(
        folder,
        {"insert into TFUNDORT (FO_KEY, FO_FUNDORT) values (1, 'Gotthard')",
         "insert into TFUNDORT (FO_KEY, FO_FUNDORT, FO_HOEHE) values (2, 'Binn', 1400)"},
        "Test", "select FO_KEY, FO_FUNDORT, FO_HOEHE from TFUNDORT where FO_KEY <= :AFO_KEY order by FO_KEY",
        *report::newReport());
    {
        TMainDataModule data;
        data.Connect(db.database);
        // SQL2 names a table that does not exist, so that testing it fails in the database.
        data.RunQry("update TREPORT set SQL2 = 'select * from NICHTDA' where REPORTID = 0");
        data.Commit();
    }
    Result tested = cli({"report-sql-test", "--db", db.database, "--id", "0", "--sql", "1", "--fo", "2"});
    ASSERT_EQ(tested.exitCode, 0) << tested.err.toStdString();
    // The first line holds the column names, and the rest hold one row per line, tab-separated. A
    // NULL FO_HOEHE prints as an empty field.
    EXPECT_EQ(tested.out, "FO_KEY\tFO_FUNDORT\tFO_HOEHE\n1\tGotthard\t\n2\tBinn\t1400\n");

    tested = cli({"report-sql-test", "--db", db.database, "--id", "0", "--sql", "2"});
    // A database error gives exit code 1, with the database's message on standard error.
    EXPECT_EQ(tested.exitCode, 1);
    EXPECT_TRUE(tested.err.contains("Fehler in Bericht-SQL1: \r\nDynamic SQL Error")) << tested.err.toStdString();

    // SQL3 is NULL, which succeeds with no output at all. --sql 4 is out of range and is a usage
    // error.
    tested = cli({"report-sql-test", "--db", db.database, "--id", "0", "--sql", "3"});
    EXPECT_EQ(tested.exitCode, 0);
    EXPECT_TRUE(tested.out.isEmpty());
    EXPECT_EQ(cli({"report-sql-test", "--db", db.database, "--id", "0", "--sql", "4"}).exitCode, 2);
}

TEST_F(Cli, OpticsAndSolubilityPrintTheRowMakeItWhenMissingAndStoreThroughTheChecks)
{
    const fb::ConnectParams db = databaseWithReport(
        folder,
        {"insert into THAUPTMINERAL (MINKEY, HMINNAME) values (3, 'Calcit')",
         "insert into TFUNDORT (FO_KEY, FO_FUNDORT, LINK1, LINK1CAPTION, LINK3) values (5, 'Lengenbach', "
         "' www.example.org/a ', 'Karte', '   ')"},
        "Leer", QVariant(), *oneLineLayout("frDBDataSetReportSQL1", "x"));
    Result unknown = cli({"optics", "--db", db.database, "--min", "9"});
    // An unknown mineral gives exit code 1 and a one-line message.
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_EQ(unknown.err.trimmed(), QStringLiteral("Es gibt kein Mineral mit MINKEY = 9."));

    // The decimal comma is accepted, and field names match without regard to case. The printed
    // value comes back as 0.173.
    Result set = cli({"optics", "--db", db.database, "--min", "3", "--set", "DOPPELBRECHUNG=0,1725", "--set",
                      "optische_achsen=einachsig"});
    EXPECT_EQ(set.exitCode, 0) << set.err.toStdString();
    const QStringList lines = set.out.split('\n', Qt::SkipEmptyParts);
    // The output is 19 non-empty lines of NAME=value, starting with MINKEY. An empty field prints
    // nothing after the "=".
    ASSERT_EQ(lines.size(), 19);
    EXPECT_EQ(lines[0], QStringLiteral("MINKEY=3"));
    EXPECT_TRUE(lines.contains(QStringLiteral("DOPPELBRECHUNG=0.173")));
    EXPECT_TRUE(lines.contains(QStringLiteral("OPTISCHE_ACHSEN=einachsig")));
    EXPECT_TRUE(lines.contains(QStringLiteral("LICHTBRECHUNG1_MIN=")));

    // Solubility fields take only their listed choices. "teilweise" is refused with exit code 1,
    // and "ja" is stored and printed.
    Result bad = cli({"solubility", "--db", db.database, "--min", "3", "--set", "SALZSAEURE1=teilweise"});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("keine der Auswahlen"))) << bad.err.toStdString();
    Result good = cli({"solubility", "--db", db.database, "--min", "3", "--set", "SALZSAEURE1=ja"});
    EXPECT_TRUE(good.out.contains(QStringLiteral("SALZSAEURE1=ja\n"))) << good.err.toStdString();
    // optics without --min is a usage error.
    EXPECT_EQ(cli({"optics", "--db", db.database}).exitCode, 2);

    Result links = cli({"links", "--db", db.database});
    EXPECT_EQ(links.exitCode, 0) << links.err.toStdString();
    EXPECT_EQ(links.out, QStringLiteral("5\t1\tKarte\thttp://www.example.org/a\n")) << "blanks only are no link";
}
