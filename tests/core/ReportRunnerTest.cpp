/*
 * Tests how the engine runs stored reports. It fills the :A… placeholders from the current rows of
 * the open datasets and prepares ReportSQL1 to ReportSQL3 in order, stopping at the first error.
 * It also covers testing a single text, finding a report by name without regard to case, exporting
 * a PDF with the chosen options, and driving the progress window. Further tests cover dialog pages
 * that can cancel a run and the rule that report SQL may only read. Callbacks such as ShowPreview,
 * AskPdfOptions and AskDialog take the place of windows, so each test can see what a run would
 * show.
 */
#include "core/Engine.h"
#include "core/Forms.h"
#include "core/MainData.h"
#include "core/Progress.h"
#include "core/ReportQueries.h"
#include "core/ReportSqlRule.h"
#include "core/schema/Schema.h"
#include "platform/report/LayoutFormat.h"
#include "platform/report/PdfOptions.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportError.h"
#include "tests/core/RunnerFixture.h"
#include "tests/platform/report/PdfOpenerSpy.h"
#include "tests/support/TestDatabase.h"

// Must be defined before the qpdf headers are included, since those headers read it.
#define POINTERHOLDER_TRANSITION 4
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>

namespace {
class ReportRunner : public RunnerFixture {
protected:

    // Stores one report in category Test; passing a null QVariant leaves that SQL column NULL,
    // which counts as no text.
    void addReport(int id, const QString &name, const QVariant &sql1, const QVariant &sql2, const QVariant &sql3)
    {
        data.qryIB.setSql("insert into TREPORT (REPORTID, REPORTNAME, SQL1, SQL2, SQL3, KATEGORY) "
                          "values (:id, :name, :s1, :s2, :s3, 'Test')");
        data.qryIB.setParam("id", id);
        data.qryIB.setParam("name", name);
        data.qryIB.setParam("s1", sql1);
        data.qryIB.setParam("s2", sql2);
        data.qryIB.setParam("s3", sql3);
        data.qryIB.execute();
        data.Commit();
    }
};
}

TEST_F(ReportRunner, SubstitutesTheKeysOfTheCurrentRows)
{
    // With tFundort and tStufarium closed, both placeholders become -1.
    EXPECT_EQ(engine.SubstituteReportParameters("where FO_KEY = :AFO_KEY and MINKEY = :aminkey"),
              "where FO_KEY = -1 and MINKEY = -1") << "closed datasets stand for no row";
    data.tFundort.open();
    data.tFundort.locate("FO_KEY", 17);
    data.tStufarium.open();
    // Placeholders are matched without regard to case, so both spellings become 17, the current
    // locality.
    EXPECT_EQ(engine.SubstituteReportParameters("FO_KEY = :AFO_KEY or x = :afo_key"), "FO_KEY = 17 or x = 17");
    // :AMINKEY matches at the start of :AMINKEYS and gives 5S, and the quoted :AAdressnummer is
    // still replaced, with -1 because its dataset is not open.
    EXPECT_EQ(engine.SubstituteReportParameters("select :AMINKEYS, ':AAdressnummer' from RDB$DATABASE"),
              "select 5S, '-1' from RDB$DATABASE") << "letters after the placeholder stay; quotes do not protect it";
    data.RunQry("delete from TFUNDORT");
    data.Commit();
    data.tFundort.reopen();
    // An open but empty dataset also gives -1.
    EXPECT_EQ(engine.SubstituteReportParameters(":AFO_KEY"), "-1");
}

TEST_F(ReportRunner, PreparesTheThreeDatasetsInOrderAndKeepsEarlierRowsForEmptyTexts)
{
    // Report 1 has a SQL1 that depends on the current locality, a SQL2 without a condition, and no
    // SQL3.
    addReport(1, "Alle", "select FO_FUNDORT from TFUNDORT where FO_KEY = :AFO_KEY", "select HMINNAME from THAUPTMINERAL",
              QVariant());
    addReport(2, "Nur Fundorte", "select FO_FUNDORT from TFUNDORT order by FO_KEY", QVariant(), QVariant());
    addReport(3, "Kaputt", "select FO_KEY from TFUNDORT", "select * from NO_SUCH_TABLE", "select 1 from RDB$DATABASE");
    data.tFundort.open();
    data.tFundort.locate("FO_KEY", 17);
    QString error;
    ASSERT_TRUE(engine.PrepareReportData(1, error)) << error.toStdString();
    EXPECT_EQ(data.ReportSQL1.value("FO_FUNDORT").toString(), "Lengenbach");
    EXPECT_EQ(data.ReportSQL2.value("HMINNAME").toString(), "Quarz");
    // A NULL SQL3 leaves ReportSQL3 unopened.
    EXPECT_FALSE(data.ReportSQL3.isOpen());

    ASSERT_TRUE(engine.PrepareReportData(2, error));
    data.ReportSQL1.fetchAll();
    EXPECT_EQ(data.ReportSQL1.rowCount(), 2);
    // Report 2 has no SQL2, so ReportSQL2 keeps the rows from report 1.
    EXPECT_EQ(data.ReportSQL2.value("HMINNAME").toString(), "Quarz") << "an empty SQL2 keeps the earlier rows";

    // Report 3 fails at SQL2: SQL1 has already run with its new text, SQL3 never runs, and the
    // error starts with "Fehler in Bericht-SQL2: " and a line break.
    EXPECT_FALSE(engine.PrepareReportData(3, error));
    EXPECT_TRUE(error.startsWith("Fehler in Bericht-SQL2: \r\n")) << error.toStdString();
    EXPECT_TRUE(error.contains("NO_SUCH_TABLE"));
    EXPECT_EQ(data.ReportSQL1.fieldNames(), QStringList{"FO_KEY"}) << "SQL1 ran with the new text";
    EXPECT_FALSE(data.ReportSQL3.isOpen()) << "SQL3 is not touched";

    // An unknown report id counts as success and leaves the datasets as they are.
    EXPECT_TRUE(engine.PrepareReportData(99, error)) << "a missing report changes nothing";
    EXPECT_EQ(data.ReportSQL1.fieldNames(), QStringList{"FO_KEY"});
}

TEST_F(ReportRunner, TestsEveryTextInTheFirstDataset)
{
    QString error;
    // An empty text passes; a text that contains :AMINKEY passes once it is replaced, and runs in
    // ReportSQL1.
    EXPECT_TRUE(engine.TestReportSql("", error));
    EXPECT_TRUE(engine.TestReportSql("select HMINNAME from THAUPTMINERAL where MINKEY <> :AMINKEY", error));
    EXPECT_EQ(data.ReportSQL1.fieldNames(), QStringList{"HMINNAME"});
    EXPECT_FALSE(engine.TestReportSql("select nonsense", error));
    // Errors from this check carry the SQL1 prefix.
    EXPECT_TRUE(error.startsWith("Fehler in Bericht-SQL1: \r\n"));
}

TEST_F(ReportRunner, FindsTheFirstReportOfANameWhateverItsCase)
{
    const QByteArray bytes = report::saveLayout(*report::newReport());
    // Two reports with the same name in different case, each with its own SQL1, so the row shows
    // which one ran.
    addReport(1, "fundorte", "select 'erster' as WHO from RDB$DATABASE", QVariant(), QVariant());
    addReport(2, "Fundorte", "select 'zweiter' as WHO from RDB$DATABASE", QVariant(), QVariant());
    data.qryIB.setSql("update TREPORT set REPORT = :layout");
    data.qryIB.setParam("layout", bytes);
    data.qryIB.execute();
    data.Commit();
    data.tBericht.open();
    int previews = 0;
    engine.ShowPreview = [&](const report::PreparedReport &pages) {
        ++previews;
        EXPECT_GE(pages.pageCount(), 1);
    };
    QString error;
    // The lookup ignores case and runs only one report, showing one preview.
    ASSERT_TRUE(engine.ShowReportByName("FUNDORTE", error)) << error.toStdString();
    EXPECT_EQ(previews, 1);
    // The list is ordered by category, then name; upper case sorts first.
    EXPECT_EQ(data.ReportSQL1.value("WHO").toString().trimmed(), "zweiter");
    // An unknown name returns false, and ShowPreview is not called.
    EXPECT_FALSE(engine.ShowReportByName("Gibt es nicht", error));
    EXPECT_EQ(previews, 1);
}

TEST_F(ReportRunner, ExportWritesThePdfAsTheChosenOptionsSayAndOpensIt)
{
    auto layout = report::newReport();
    auto title = std::make_unique<report::Band>();
    title->kind = report::BandKind::ReportTitle;
    title->name = "ReportTitle1";
    // A title band with outline text, so a PDF written with outline turned on must hold an
    // outline.
    title->outlineText = "Fundorte";
    layout->pages.front()->bands.push_back(std::move(title));
    report::PdfOptions chosen;
    chosen.outline = true;
    chosen.openAfterExport = true;
    // The callback answers with outline and open-after-export turned on, in place of a dialog.
    engine.AskPdfOptions = [&](const report::PreparedReport &) { return chosen; };
    reporttest::PdfOpenerSpy spy;
    const QString file = folder.file("fundorte.pdf");
    ASSERT_TRUE(engine.ExportStoredReportPdf(report::saveLayout(*layout), file));
    // The spy records every request to open a file; the export must open exactly the written file,
    // once.
    EXPECT_EQ(spy.opened, std::vector<QUrl>{QUrl::fromLocalFile(file)});
    QPDF pdf;
    pdf.processFile(file.toStdString().c_str());
    // qpdf reads the file back, and the document catalog must have an /Outlines entry.
    EXPECT_TRUE(pdf.getRoot().hasKey("/Outlines"));
}

namespace {
// The program's progress window, registered as the start-up sequence does, with what it showed
// each time its bar moved.
class ProgressWatch {
public:
    // What the window showed at one move of the bar.
    struct Seen {
        bool visible, modal;
        QString text;
        int value, maximum;
    };
    ProgressWatch()
    {
        // Registers this window as the Progress form, so the engine's export finds and drives it.
        registerForm(FormId::Progress, &window);
        // Records the window's state at each value change, and clicks Abbrechen once the bar
        // reaches cancelAt.
        QObject::connect(window.progBar, &QProgressBar::valueChanged, [this](int value) {
            seen.push_back({window.isVisible(), window.isModal(), window.lblText->text(), value, window.progBar->maximum()});
            if (cancelAt == value)
                window.btnCancel->click();
        });
    }
    // Unregisters the form so that no later code reaches this window after it is destroyed.
    ~ProgressWatch() { registerForm(FormId::Progress, nullptr); }
    // Closed and as the picture import expects to find it.
    bool closedAndReset() const
    {
        // Hidden, no longer modal, the cancel button hidden, and the default text back in place.
        return !window.isVisible() && !window.isModal() && !window.btnCancel->isVisibleTo(&window)
               && window.lblText->text() == TfrmProgress::DefaultText();
    }

    TfrmProgress window;
    std::vector<Seen> seen;
    // The bar value at which cancel is clicked; -1 never matches a value the bar takes here.
    int cancelAt = -1;
};

QByteArray fourPageLayout()
{
    auto layout = report::newReport();
    // Adds pages 2 to 4 to the new report's page, giving four pages in all.
    for (int i = 2; i <= 4; ++i) {
        layout->pages.push_back(std::make_unique<report::ReportPage>());
        layout->pages.back()->name = QString("Page%1").arg(i);
    }
    return report::saveLayout(*layout);
}
}

TEST_F(ReportRunner, ALongPdfExportShowsItsPagesInTheProgressWindowWhichClosesOnEveryWayOut)
{
    ProgressWatch progress;
    // With a delay of an hour, the export finishes before the window would appear.
    engine.PdfProgressDelay = std::chrono::hours(1);
    ASSERT_TRUE(engine.ExportStoredReportPdf(fourPageLayout(), folder.file("kurz.pdf")));
    EXPECT_TRUE(progress.seen.empty()) << "an export quicker than a moment shows no window";

    engine.PdfProgressDelay = std::chrono::milliseconds(0);
    const QString file = folder.file("lang.pdf");
    ASSERT_TRUE(engine.ExportStoredReportPdf(fourPageLayout(), file));
    EXPECT_TRUE(QFile::exists(file));
    // Five values are seen: one as each of the four pages starts, where value k shows page k+1 of
    // 4, and a final 4 of 4.
    ASSERT_EQ(progress.seen.size(), 5u);
    EXPECT_TRUE(progress.seen[0].visible && progress.seen[0].modal);
    EXPECT_EQ(progress.seen[0].text, "PDF-Datei wird geschrieben: Seite 1 von 4. Bitte warten...");
    EXPECT_EQ(progress.seen[2].text, "PDF-Datei wird geschrieben: Seite 3 von 4. Bitte warten...");
    EXPECT_EQ(progress.seen[4].value, 4);
    EXPECT_EQ(progress.seen[4].maximum, 4);
    EXPECT_TRUE(progress.closedAndReset());

    // "Abbrechen" while the third page is written: no file, and the runner says it did not run.
    progress.seen.clear();
    // The click comes at value 2, while page 3 is written, so exactly three values are seen.
    progress.cancelAt = 2;
    const QString cancelled = folder.file("abgebrochen.pdf");
    EXPECT_FALSE(engine.ExportStoredReportPdf(fourPageLayout(), cancelled));
    EXPECT_EQ(progress.seen.size(), 3u);
    // A cancelled export leaves no file behind, and the call returns false.
    EXPECT_FALSE(QFile::exists(cancelled));
    EXPECT_TRUE(progress.closedAndReset());

    // A file that cannot be written: the error reaches the caller, the window is gone.
    progress.cancelAt = -1;
    // The folder in the path does not exist, so writing fails with ReportError, and the window
    // must still close and reset.
    EXPECT_THROW(engine.ExportStoredReportPdf(fourPageLayout(), folder.file("fehlt/x.pdf")), report::ReportError);
    EXPECT_TRUE(progress.closedAndReset());
}

TEST_F(ReportRunner, DialogFormsAnswerOrCancelAndACancelShowsNothingAndWritesNoFile)
{
    auto layout = report::newReport();
    report::DialogPage page;
    page.name = "DialogPage1";
    report::DialogControl edit;
    edit.kind = report::DialogControl::Kind::Edit;
    edit.name = "Edit1";
    // The control's stored text, Bern, is the answer whenever no AskDialog callback is set.
    edit.text = "Bern";
    page.controls.push_back(edit);
    layout->dialogs.push_back(page);
    auto title = std::make_unique<report::Band>();
    title->kind = report::BandKind::ReportTitle;
    title->name = "ReportTitle1";
    auto text = std::make_unique<report::TextObject>();
    text->name = "Memo1";
    text->text = "Kanton [Edit1.Text]";
    text->geometry = QRectF(0, 0, 100, 6);
    title->objects.push_back(std::move(text));
    layout->pages.front()->bands.push_back(std::move(title));
    const QByteArray bytes = report::saveLayout(*layout);

    QStringList previews;
    engine.ShowPreview = [&](const report::PreparedReport &pages) { previews << pages.texts(0); };
    engine.ShowStoredReport(bytes);
    EXPECT_EQ(previews, QStringList{"Kanton Bern"}) << "without a window the stored values answer (command line)";
    previews.clear();

    bool confirm = false;
    int asked = 0;
    // Each run asks once; the callback changes the edit to Uri and confirms only when confirm is
    // set.
    engine.AskDialog = [&](report::DialogPage &shown) {
        ++asked;
        shown.control("Edit1")->text = "Uri";
        return confirm;
    };
    int optionsAsked = 0;
    engine.AskPdfOptions = [&](const report::PreparedReport &) {
        ++optionsAsked;
        return std::optional<report::PdfOptions>(report::PdfOptions());
    };
    const QString file = folder.file("abgebrochen.pdf");

    // A cancelled preview must not throw and must show nothing.
    EXPECT_NO_THROW(engine.ShowStoredReport(bytes));
    EXPECT_FALSE(engine.ExportStoredReportPdf(bytes, file)) << "a cancelled report did not run: no success message";
    // One question for the preview and one for the export; after a cancel, no PDF options are
    // asked for and no file is written.
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(previews.isEmpty());
    EXPECT_EQ(optionsAsked, 0);
    EXPECT_FALSE(QFile::exists(file));

    confirm = true;
    engine.ShowStoredReport(bytes);
    // Once confirmed, the answer Uri reaches the printed text and the export writes its file.
    EXPECT_EQ(previews, QStringList{"Kanton Uri"});
    EXPECT_TRUE(engine.ExportStoredReportPdf(bytes, file));
    EXPECT_TRUE(QFile::exists(file));
}

namespace {
// Report SQL that arrives with a report may try to write; none of it may change the collection.
class ReportSqlReadsOnly : public ReportRunner {
protected:
    void SetUp() override
    {
        ReportRunner::SetUp();
        // A selectable procedure that deletes every locality while it returns a row, so a plain
        // select can try to write.
        data.RunQry("create procedure P_LEEREN returns (N integer) as begin delete from TFUNDORT; N = 1; suspend; end");
        data.Commit();
    }

    // The localities and the tables as they are after the next commit.
    QString collection()
    {
        // Commits first, so any change still pending in the transaction shows up in the snapshot.
        data.Commit();
        data.RunQry("select list(FO_KEY || ' ' || FO_FUNDORT, ', ') from (select * from TFUNDORT order by FO_KEY)");
        const QString localities = data.qry.fetch() ? data.qry.value(0).toString() : QString();
        data.qry.close();
        // The localities as "key name" pairs, plus all table names, so deleted rows and created
        // tables both change the result.
        return localities + " / " + data.MinDB.tableNames().join(',');
    }
};
}

TEST_F(ReportSqlReadsOnly, StatementsThatWouldWriteAreRefusedBeforeAnythingRuns)
{
    const QString before = collection();
    const QString refusal = QString::fromUtf8(kReportSqlReadsOnly);
    // Writing statements in many forms: DML with returning, execute blocks with and without
    // returns, execute procedure, DDL, leading comments of both kinds, and select … for update.
    const char *writers[] = {
        "delete from TFUNDORT",
        "update TFUNDORT set FO_FUNDORT = 'weg'",
        "insert into TFUNDORT (FO_KEY, FO_FUNDORT) values (99, 'Neu') returning FO_KEY",
        "execute block as begin delete from TFUNDORT; end",
        "execute block returns (N integer) as begin delete from TFUNDORT; N = 1; suspend; end",
        "-- nur lesen?\n/* sicher */ EXECUTE BLOCK returns (N integer) as begin delete from TFUNDORT; N = 1; suspend; end",
        "execute procedure P_LEEREN",
        "create table BOESE (A integer)",
        "/* Kommentar */ delete from TFUNDORT",
        "select * from TFUNDORT for update",
    };
    int id = 0;
    for (const char *sql : writers) {
        SCOPED_TRACE(sql);
        ++id;
        addReport(id, QStringLiteral("Bericht %1").arg(id), "select FO_KEY from TFUNDORT", sql, QVariant());
        QString error;
        // Each statement is refused in the same words on all three paths: as a stored report's
        // SQL2, as a tested text, and as a layout query.
        EXPECT_FALSE(engine.PrepareReportData(id, error));
        EXPECT_EQ(error, "Fehler in Bericht-SQL2: \r\n" + refusal);
        EXPECT_FALSE(engine.TestReportSql(sql, error));
        EXPECT_EQ(error, "Fehler in Bericht-SQL1: \r\n" + refusal);
        ReportQueries layoutQueries(data.MinDB, {});
        try {
            layoutQueries.open(sql, {});
            ADD_FAILURE() << "the layout's query ran";
        } catch (const std::runtime_error &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), refusal);
        }
        // After each refusal, a commit must find the localities and tables unchanged.
        EXPECT_EQ(collection(), before);
    }
}

TEST_F(ReportSqlReadsOnly, WhatASelectChangesThroughAProcedureIsUndoneOnceItsRowsAreRead)
{
    const QString before = collection();
    // A select from P_LEEREN is allowed as reading, even though the procedure deletes rows.
    addReport(1, "Leeren", "select N from P_LEEREN", QVariant(), QVariant());
    QString error;
    ASSERT_TRUE(engine.PrepareReportData(1, error)) << error.toStdString();
    // The procedure's row arrives, yet the commit that follows finds every locality still in
    // place, on each of the three paths.
    EXPECT_EQ(data.ReportSQL1.value("N").toInt(), 1) << "the rows are there";
    EXPECT_EQ(collection(), before);
    ASSERT_TRUE(engine.TestReportSql("select N from P_LEEREN", error)) << error.toStdString();
    EXPECT_EQ(collection(), before);
    ReportQueries layoutQueries(data.MinDB, {});
    EXPECT_EQ(layoutQueries.open("select N from P_LEEREN", {})->fieldNames(), QStringList{"N"});
    EXPECT_EQ(collection(), before);
}

TEST_F(ReportRunner, SqlOfOnlyBlanksIsBadSqlNotAnEmptyText)
{
    // SQL2 holds only spaces; unlike a NULL text, which is skipped, it runs and fails as bad SQL.
    addReport(1, "Leerzeichen", "select FO_KEY from TFUNDORT", "   ", QVariant());
    QString error;
    EXPECT_FALSE(engine.PrepareReportData(1, error));
    EXPECT_TRUE(error.startsWith("Fehler in Bericht-SQL2: \r\n")) << error.toStdString();
    // Only a line break with blanks is likewise an error, while a truly empty text passes.
    EXPECT_FALSE(engine.TestReportSql(" \r\n", error));
    EXPECT_TRUE(error.startsWith("Fehler in Bericht-SQL1: \r\n")) << error.toStdString();
}
