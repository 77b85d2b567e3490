#pragma once
// Prepared pages kept in a file of their own ("*.stfv"), so that a preview can be shown again
// without the database. A binary file written with QDataStream: the magic "STFV" and a format
// version, then the looks, pictures, bar codes and rich texts (each written once, however many
// items share it), then the pages with their items referring to them by number.
//
// Reading trusts nothing in the file: every count and reference is checked against what the file
// can hold before anything is allocated, and a damaged file gives a ReportError, never a crash.

#include "platform/report/PreparedReport.h"

#include <QByteArray>
#include <QString>

namespace report {

inline constexpr int PreparedFileVersion = 1;

QByteArray preparedReportBytes(const PreparedReport &report);
// Throws ReportError with a German reason when the bytes are not a preview this version can read.
PreparedReport preparedReportFromBytes(const QByteArray &bytes);

// Writes through a temporary file: a failed save leaves an existing file as it was. Throws
// ReportError when the file cannot be written.
void savePreparedReport(const PreparedReport &report, const QString &fileName);
// Throws ReportError naming the file when it cannot be read or is no readable preview.
PreparedReport loadPreparedReport(const QString &fileName);

} // namespace report
