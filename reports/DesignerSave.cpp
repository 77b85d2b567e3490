#include "reports/DesignerSave.h"

#include "core/Engine.h"
#include "core/MainData.h"
#include "core/ReportQueries.h"
#include "platform/report/LayoutFormat.h"
#include "platform/report/Maximise.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportError.h"
#include "platform/report/designer/ReportDesigner.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/WaitCursor.h"

namespace {

// Sets a marker for as long as it lives, also when the designer ends with an exception.
class MarkerScope {
public:
    explicit MarkerScope(bool &marker) : marker_(marker) { marker_ = true; }
    ~MarkerScope() { marker_ = false; }
    MarkerScope(const MarkerScope &) = delete;
    MarkerScope &operator=(const MarkerScope &) = delete;

private:
    bool &marker_;
};

bool designerOpen = false;

std::unique_ptr<report::Report> storedLayout(const QVariant &stored)
{
    const QByteArray bytes = stored.toByteArray();
    if (bytes.isEmpty())
        return report::newReport();
    try {
        return report::loadLayout(bytes);
    } catch (const report::ReportError &e) {
        // The old layout stays stored until the user saves a new one over it.
        if (!ui::confirm(QStringLiteral("Das gespeicherte Berichtlayout kann nicht gelesen werden:\n%1\n\n"
                                        "Mit einem neuen, leeren Layout beginnen?")
                             .arg(QString::fromUtf8(e.what()))))
            return nullptr;
        return report::newReport();
    }
}

} // namespace

void SaveDesignedLayout(TMainDataModule &data, int reportKey, const QByteArray &layout)
{
    fb::DataSet &reports = data.tBericht;
    // The designer is modal, so the list still stands on its report; a preview run from the
    // designer must not make the layout land in another one.
    if (reports.value(QStringLiteral("REPORTID")).toInt() != reportKey
        && !reports.locate(QStringLiteral("REPORTID"), reportKey))
        throw std::runtime_error("Der Bericht ist nicht mehr vorhanden; das Layout wurde nicht gespeichert.");
    reports.edit();
    try {
        reports.setValue(QStringLiteral("REPORT"), layout);
        reports.post();
    } catch (...) {
        reports.cancel();
        throw;
    }
    data.Commit();
}

bool EditReportLayout(TMainDataModule &data, TEngine &engine, bool &designing, QWidget *parent)
{
    fb::DataSet &reports = data.tBericht;
    if (!reports.isOpen())
        reports.open();
    if (reports.isEmpty()) {
        ui::showMessage(QStringLiteral("Kein Bericht vorhanden"));
        return false;
    }
    const int key = reports.value(QStringLiteral("REPORTID")).toInt();
    QString errorText;
    if (!engine.PrepareReportData(key, errorText)) {
        ui::showError(errorText);
        return false;
    }
    std::unique_ptr<report::Report> layout = storedLayout(reports.value(QStringLiteral("REPORT")));
    if (!layout)
        return false;
    if (layout->name.isEmpty())
        layout->name = reports.value(QStringLiteral("REPORTNAME")).toString();

    report::ReportDesigner designer(std::move(layout), data.ReportSources, data.ReportSourceNames(), parent);
    ReportQueries queries(data.MinDB, [&engine](const QString &sql) { return engine.SubstituteReportParameters(sql); });
    designer.setQueryRunner(&queries);
    bool saved = false;
    designer.setSaveHandler([&data, key, &saved](const QByteArray &bytes) {
        SaveDesignedLayout(data, key, bytes);
        saved = true;
    });
    designer.setPreviewHandler([&engine](const report::Report &shown) {
        const report::PreparedReport pages = engine.PrepareLayout(report::saveLayout(shown));
        if (engine.ShowPreview)
            engine.ShowPreview(pages);
    });
    const MarkerScope scope(designing);
    const MarkerScope open(designerOpen);
    report::maximise(designer);
    designer.exec();
    return saved;
}

std::optional<report::PreparedReport> EditPreviewedReport(TMainDataModule &data, TEngine &engine, QWidget *parent)
{
    bool designing = false;
    if (!EditReportLayout(data, engine, designing, parent))
        return std::nullopt;
    const ui::WaitCursor wait;
    try {
        return engine.PrepareLayout(data.tBericht.value(QStringLiteral("REPORT")).toByteArray());
    } catch (const report::ReportCancelled &) {
        return std::nullopt; // a dialog form of the report was cancelled: the preview keeps its pages
    }
}

bool IsReportDesignerOpen() { return designerOpen; }
