#pragma once
// The report exchange file (".hvrex"): one report definition (a TREPORT row without its key) as a data
// packet of 27 columns. The export fills a ReportExchangeRecord and writes it; the import reads one and
// stores it under a new key.

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

namespace packet {

// The fourteen flag columns in file order, by their names in TREPORT ("VIS_IN_FUNDORT" ... "VIS_4").
constexpr std::array<const char *, 14> kReportFlagColumns = {
    "VIS_IN_FUNDORT", "VIS_IN_STUFARIUM", "VIS_IN_EIGEN", "VIS_IN_FUNDORT_MAIN", "VIS_IN_STUFARIUM_MAIN",
    "VIS_IN_PIC",     "VIS_IN_SAMMLUNG",  "VIS_IN_BOERSE", "VIS_IN_ADRESSEN",   "VIS_IN_REPORTS",
    "VIS_1",          "VIS_2",            "VIS_3",        "VIS_4",
};

// One report as the file carries it. nullopt is a null value.
// Texts: reading gives nullopt for a null and for an empty text alike; writing stores both as null.
// Flags: writing stores a null flag as 0 (the export's rule); reading keeps a null flag as nullopt, which
// the import stores as 0 (use flagOrZero).
struct ReportExchangeRecord {
    std::optional<qint32> reportVersion;
    std::optional<QString> reportName;
    std::optional<QString> description;
    std::optional<QString> sql1;
    std::optional<QString> sql2;
    std::optional<QString> sql3;
    std::optional<QByteArray> report; // the layout, byte for byte
    std::optional<QString> script;
    std::optional<QString> author;
    std::optional<QString> keywords;
    std::optional<QString> title;
    std::optional<QString> subject;
    std::optional<QString> kategory;
    std::array<std::optional<qint32>, kReportFlagColumns.size()> flags; // in the order of kReportFlagColumns

    qint32 flagOrZero(std::size_t index) const { return flags.at(index).value_or(0); }
    bool operator==(const ReportExchangeRecord &) const = default;
};

// Reads the first row not marked deleted; columns are found by name, case ignored.
// Throws PacketError (German message) for anything that is not a readable report exchange file.
ReportExchangeRecord readReportExchange(const QByteArray &file);

// The file of one row, as the export writes it. Throws PacketError when a text holds a character
// Windows-1252 cannot store or is longer than its column allows.
QByteArray writeReportExchange(const ReportExchangeRecord &record);

// The same on files. Writing replaces an existing file only once the whole file is written.
// Both throw PacketError with a German message, also when the file cannot be opened or written.
ReportExchangeRecord readReportExchangeFile(const QString &path);
void writeReportExchangeFile(const QString &path, const ReportExchangeRecord &record);

} // namespace packet
