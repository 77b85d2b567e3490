#pragma once
// NUMERIC and DECIMAL values as the database keeps them: an integer scaled by a power of ten.
// Conversion goes through the digits, never through a binary fraction, so "0.5005" typed into a
// column with three places is stored as 0.501, not as whatever the nearest double rounds to.

#include <QHash>
#include <QString>
#include <QVariant>

namespace fb {

class Connection;

namespace fixedpoint {

// What a column can hold: its scaled integer range and, where known, its declared precision.
struct Limit {
    qint64 min = 0;
    qint64 max = 0;
    int precision = 0;  // total digits the column was declared with; 0 when only the storage is known
};

// The range of a column with this many digits in all.
Limit declared(int precision);

// The scaled integer for scale places after the point, rounded half away from zero. Text takes a
// decimal point or comma and an exponent ("1,5", "-2.0035", "1e-05"); a double counts as the
// shortest decimal that reads back as it. Throws ValueError for what is no number or does not fit.
qint64 toScaled(const QVariant &value, int scale, const Limit &limit);

// The exact decimal text ("-0.050" for -50 at scale 3).
QString text(qint64 scaled, int scale);

// The value as read: an integer without places after the point, else a double where it carries
// every digit (up to 15 significant digits), the exact text beyond that.
QVariant value(qint64 scaled, int scale);

// The declared precision of the fixed-point columns of a table, by column name (upper case).
QHash<QString, int> declaredPrecisions(Connection &connection, const QString &table);

} // namespace fixedpoint
} // namespace fb
