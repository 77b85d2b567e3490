#include "reports/ReportTransfer.h"

#include "core/MainData.h"
#include "platform/fb/DataSet.h"
#include "platform/packet/ReportExchange.h"

namespace {
std::optional<QString> textOf(fb::DataSet &reports, const char *field)
{
    const QVariant v = reports.value(QLatin1String(field));
    if (v.isNull())
        return std::nullopt;
    return v.toString();
}

QVariant variantOf(const std::optional<QString> &text)
{
    return text ? QVariant(*text) : QVariant();
}

// The text fields after the version, in file order, with their columns.
const std::pair<const char *, std::optional<QString> packet::ReportExchangeRecord::*> kTexts[] = {
    {"REPORTNAME", &packet::ReportExchangeRecord::reportName}, {"DESCRIPTION", &packet::ReportExchangeRecord::description},
    {"SQL1", &packet::ReportExchangeRecord::sql1},             {"SQL2", &packet::ReportExchangeRecord::sql2},
    {"SQL3", &packet::ReportExchangeRecord::sql3},             {"SCRIPT", &packet::ReportExchangeRecord::script},
    {"AUTHOR", &packet::ReportExchangeRecord::author},         {"KEYWORDS", &packet::ReportExchangeRecord::keywords},
    {"TITLE", &packet::ReportExchangeRecord::title},           {"SUBJECT", &packet::ReportExchangeRecord::subject},
    {"KATEGORY", &packet::ReportExchangeRecord::kategory},
};
}

void ExportReport(fb::DataSet &reports, const QString &path)
{
    packet::ReportExchangeRecord record;
    // The version travels through its text form, so a null version stays null.
    if (const auto version = textOf(reports, "REPORTVERSION"))
        record.reportVersion = version->toInt();
    for (const auto &[field, member] : kTexts)
        record.*member = textOf(reports, field);
    const QVariant layout = reports.value(QStringLiteral("REPORT"));
    if (!layout.isNull())
        record.report = layout.toByteArray();
    for (std::size_t i = 0; i < packet::kReportFlagColumns.size(); ++i) {
        const QVariant flag = reports.value(QLatin1String(packet::kReportFlagColumns[i]));
        record.flags[i] = flag.isNull() ? 0 : flag.toInt();
    }
    packet::writeReportExchangeFile(path, record);
}

int ImportReport(TMainDataModule &data, const QString &path)
{
    const packet::ReportExchangeRecord record = packet::readReportExchangeFile(path);
    fb::DataSet &reports = data.tBericht;
    const int key = data.NewKey(QStringLiteral("TREPORT"), QStringLiteral("ReportID"));
    reports.open();
    reports.append();
    try {
        reports.setValue(QStringLiteral("REPORTID"), key);
        reports.setValue(QStringLiteral("REPORTVERSION"),
                         record.reportVersion ? QVariant(*record.reportVersion) : QVariant());
        for (const auto &[field, member] : kTexts)
            reports.setValue(QLatin1String(field), variantOf(record.*member));
        for (std::size_t i = 0; i < packet::kReportFlagColumns.size(); ++i)
            reports.setValue(QLatin1String(packet::kReportFlagColumns[i]), record.flagOrZero(i));
        reports.setValue(QStringLiteral("REPORT"), record.report ? QVariant(*record.report) : QVariant());
        reports.post();
    } catch (...) {
        reports.cancel();
        throw;
    }
    data.Commit();
    return key;
}
