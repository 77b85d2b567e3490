#pragma once
// Number and date texts in the Swiss convention the program uses throughout: decimal point ".",
// thousands separator "'", dates "dd.mm.yyyy", times "hh:nn:ss". TDateTime is days since 30.12.1899.

#include <QDateTime>
#include <QString>
#include <optional>

namespace script::text {

QString floatToStr(double value);
// "1234567" → "1'234'567": a run of digits with the thousands separator.
QString groupThousands(const QString &digits);
std::optional<int64_t> parseInt(const QString &text);     // decimal or $hex, surrounding blanks allowed
std::optional<double> parseFloat(const QString &text);

double toDateTime(const QDateTime &dt);
QDateTime fromDateTime(double value);
QString dateTimeToStr(double value);   // date, time or both, as the value has them
QString formatDateTime(const QString &format, double value);
std::optional<double> parseDate(const QString &text);
std::optional<double> parseDateTime(const QString &text);

// FormatFloat patterns: "0", "#", ".", ",", "E+00", quoted text and ";" sections.
QString formatFloat(const QString &format, double value);

} // namespace script::text
