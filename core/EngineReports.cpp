// The report runner of the engine: finding stored reports, preparing their SQL with the keys of
// the current locality, mineral and address, and showing or exporting them.

#include "core/Engine.h"
#include "core/Forms.h"
#include "core/MainData.h"
#include "core/PdfExportProgress.h"
#include "core/Progress.h"
#include "core/ReportQueries.h"
#include "core/ReportSqlRule.h"
#include "core/Maker.h"
#include "platform/report/LayoutFormat.h"
#include "platform/report/PascalScriptHost.h"
#include "platform/report/PdfExport.h"
#include "platform/report/PdfOptions.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportError.h"
#include "platform/ui/WaitCursor.h"

#include <optional>

namespace {
// The key of the current row of a shared dataset as text; "-1" when there is none.
QString currentKey(fb::DataSet &dataSet, const QString &field)
{
    if (!dataSet.hasCurrentRow())
        return QStringLiteral("-1");
    const QVariant key = dataSet.value(field);
    return key.isNull() ? QStringLiteral("-1") : QString::number(key.toLongLong());
}

QString sqlOf(fb::DataSet &report, int n)
{
    return report.isEmpty() ? QString() : report.value(QStringLiteral("SQL%1").arg(n)).toString();
}

// Opens a report dataset and reads all its rows while whatever they change is undone afterwards.
void openReportRows(fb::DataSet &dataSet)
{
    const ReportReadScope readOnly(dataSet.connection());
    dataSet.open();
    dataSet.fetchAll();
}

QString sqlErrorText(int n, const std::exception &e)
{
    return QStringLiteral("Fehler in Bericht-SQL%1: \r\n").arg(n) + QString::fromUtf8(e.what());
}

// The engine's dialog host over TEngine::AskDialog; without it nobody is asked and the values
// stored in the forms stand (command line).
class DialogCallback : public report::DialogHost {
public:
    explicit DialogCallback(const std::function<bool(report::DialogPage &)> &ask) : ask_(ask) {}
    bool show(report::DialogPage &page) override { return !ask_ || ask_(page); }

private:
    const std::function<bool(report::DialogPage &)> &ask_;
};

}

report::DocumentInfo TEngine::PdfDocumentInfo(const QString &title)
{
    report::DocumentInfo info;
    info.title = title;
    info.author = QString::fromLatin1(kMakerName);
    info.subject = QStringLiteral("Halvorn PDF export");
    info.creator = QStringLiteral("%1 (%2)").arg(QLatin1String(kMakerName), QLatin1String(kMakerUrl));
    return info;
}

QString TEngine::SubstituteReportParameters(const QString &sql)
{
    // The keys are integers read from the shared datasets; nothing the user typed is pasted.
    QString result = sql;
    result.replace(QStringLiteral(":AFO_KEY"), currentKey(MainDataModule->tFundort, QStringLiteral("FO_KEY")),
                   Qt::CaseInsensitive);
    try {
        result.replace(QStringLiteral(":AMINKEY"), currentKey(MainDataModule->tStufarium, QStringLiteral("MINKEY")),
                       Qt::CaseInsensitive);
        result.replace(QStringLiteral(":AAdressnummer"),
                       currentKey(MainDataModule->tAdressen, QStringLiteral("ADRESSNUMMER")), Qt::CaseInsensitive);
    } catch (const std::exception &) {
        // A key that cannot be read leaves the remaining placeholders as they are.
    }
    return result;
}

bool TEngine::PrepareReportData(int reportKey, QString &errorText)
{
    errorText.clear();
    fb::DataSet &report = MainDataModule->qryReport;
    report.close();
    report.setParam(QStringLiteral("ReportID"), reportKey);
    report.open();
    fb::DataSet *datasets[] = {&MainDataModule->ReportSQL1, &MainDataModule->ReportSQL2, &MainDataModule->ReportSQL3};
    for (int n = 1; n <= 3; ++n) {
        const QString sql = sqlOf(report, n);
        if (sql.isEmpty())
            continue;  // the dataset keeps the rows of an earlier report; blanks are bad SQL
        fb::DataSet &dataSet = *datasets[n - 1];
        try {
            dataSet.close();
            dataSet.setSelectSql(SubstituteReportParameters(sql));
            openReportRows(dataSet);
        } catch (const std::exception &e) {
            errorText = sqlErrorText(n, e);
            return false;
        }
    }
    return true;
}

bool TEngine::TestReportSql(const QString &sql, QString &errorText)
{
    errorText.clear();
    if (sql.isEmpty())
        return true;
    fb::DataSet &dataSet = MainDataModule->ReportSQL1;
    try {
        dataSet.close();
        dataSet.setSelectSql(SubstituteReportParameters(sql));
        openReportRows(dataSet);
    } catch (const std::exception &e) {
        errorText = sqlErrorText(1, e);
        return false;
    }
    return true;
}

report::PreparedReport TEngine::PrepareLayout(const QByteArray &layout)
{
    return prepareModel(*report::loadLayout(layout));
}

report::PreparedReport TEngine::prepareModel(const report::Report &layout)
{
    report::PascalScriptHost scripts;
    DialogCallback dialogs(AskDialog);
    report::ReportEngine engine(MainDataModule->ReportSources, &scripts, &dialogs);
    ReportQueries queries(MainDataModule->MinDB, [this](const QString &sql) { return SubstituteReportParameters(sql); });
    engine.setQueryRunner(&queries);
    return engine.prepare(layout);
}

void TEngine::ShowStoredReport(const QByteArray &layout)
{
    std::optional<report::PreparedReport> pages;
    try {
        const ui::WaitCursor wait;
        pages = PrepareLayout(layout);
    } catch (const report::ReportCancelled &) {
        return; // the user said no in a dialog form of the report
    }
    if (ShowPreview)
        ShowPreview(*pages);
}

bool TEngine::ExportStoredReportPdf(const QByteArray &layout, const QString &fileName)
{
    const std::unique_ptr<report::Report> model = report::loadLayout(layout);
    std::optional<report::PreparedReport> prepared;
    try {
        prepared = prepareModel(*model);
    } catch (const report::ReportCancelled &) {
        return false;
    }
    const report::PreparedReport &pages = *prepared;
    report::PdfOptions options;
    if (AskPdfOptions) {
        const auto chosen = AskPdfOptions(pages);
        if (!chosen)
            return false;
        options = *chosen;
    }
    // Outside the preview the first page is the current one.
    const std::vector<int> chosenPages = options.chosenPages(pages.pageCount(), 1);
    try {
        const ui::WaitCursor wait;
        PdfExportProgress progress(dynamic_cast<TfrmProgress *>(form(FormId::Progress)), PdfProgressDelay);
        report::exportPdf(pages, fileName, chosenPages, PdfDocumentInfo(model->name), options, progress.callback());
    } catch (const report::ReportCancelled &) {
        return false; // cancelled in the progress window: no file was written
    }
    if (options.openAfterExport)
        report::openExportedPdf(fileName);
    return true;
}

bool TEngine::ShowReportByName(const QString &name, QString &errorText)
{
    errorText.clear();
    fb::DataSet &reports = MainDataModule->tBericht;
    if (!reports.isOpen())
        reports.open();
    if (!reports.locate(QStringLiteral("REPORTNAME"), name))
        return false;
    if (!PrepareReportData(reports.value(QStringLiteral("REPORTID")).toInt(), errorText))
        return false;
    ShowStoredReport(reports.value(QStringLiteral("REPORT")).toByteArray());
    return true;
}

bool TEngine::OpenGlossarySearch(const QString &pattern)
{
    fb::DataSet &glossary = MainDataModule->qryGlossar;
    glossary.close();
    glossary.setParam(QStringLiteral("Caption"), pattern);
    glossary.open();
    return !glossary.isEmpty();
}

bool TEngine::ShowGlossarySearchReport(const QString &pattern, QString &errorText)
{
    errorText.clear();
    const ui::WaitCursor wait;
    if (!OpenGlossarySearch(pattern))
        return false;
    // The rows are found, but the user sees them only through the report: a missing report or
    // failing SQL is said rather than passed off as a look-up that showed something.
    const QString name = QStringLiteral("Glossar Suche");
    fb::DataSet &reports = MainDataModule->tBericht;
    if (!reports.isOpen())
        reports.open();
    if (!reports.locate(QStringLiteral("REPORTNAME"), name)) {
        errorText = MissingReportText(name);
        return false;
    }
    if (!PrepareReportData(reports.value(QStringLiteral("REPORTID")).toInt(), errorText))
        return false;
    ShowStoredReport(reports.value(QStringLiteral("REPORT")).toByteArray());
    return true;
}

QString TEngine::MissingReportText(const QString &name)
{
    return QStringLiteral("Der Bericht „%1“ ist nicht gespeichert.").arg(name);
}
