#pragma once
// Values as text in a report: numbers and dates with the format strings report authors write
// ("%2.2f", "%2.2n", "#,##0.00", "dd.mm.yyyy hh:nn").

#include "platform/report/ReportModel.h"

#include <QVariant>

namespace report {

QString formatValue(const QVariant &value, const DisplayFormat &format);
bool isZero(const QVariant &value);

} // namespace report
