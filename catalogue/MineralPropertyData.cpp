#include "catalogue/MineralPropertyData.h"

#include "platform/fb/Connection.h"
#include "platform/fb/Errors.h"

#include <QRegularExpression>

MineralPropertyData::MineralPropertyData(fb::Connection &db, const QString &name, const QString &table,
                                         const QString &selectSql, QString insertSql)
    : row(db, name), db_(db), insertSql_(std::move(insertSql))
{
    row.setSelectSql(selectSql);
    row.setUpdateTable(table, QStringLiteral("MINKEY"));
}

MineralPropertyData MineralPropertyData::optics(fb::Connection &db)
{
    return MineralPropertyData(db, QStringLiteral("qryOptik"), QStringLiteral("T_OPTIK_MIN"),
                               QStringLiteral("select * from T_OPTIK_MIN WHERE MinKey = :MinKey"),
                               QStringLiteral("Insert into T_Optik_Min (MINKEY) VALUES (:MINKEY)"));
}

MineralPropertyData MineralPropertyData::solubility(fb::Connection &db)
{
    return MineralPropertyData(db, QStringLiteral("qryLoeslichkeit"), QStringLiteral("T_LOESLICHKEIT_MIN"),
                               QStringLiteral("select * from T_LOESLICHKEIT_MIN WHERE MinKey = :MinKey"),
                               QStringLiteral("Insert into T_Loeslichkeit_Min (MINKEY) VALUES (:MINKEY)"));
}

void MineralPropertyData::openForMineral(qint64 mineralKey)
{
    row.close();
    row.setParam(QStringLiteral("MinKey"), mineralKey);
    row.open();
    if (!row.isEmpty())
        return;
    fb::Statement insert(db_, insertSql_);
    insert.setParam(QStringLiteral("MINKEY"), mineralKey);
    insert.execute();
    db_.commitRetaining();
    row.close();
    row.open();
}

void MineralPropertyData::post()
{
    if (!row.isEditing())
        return;
    for (int i = 0; i < row.fieldCount(); ++i) {
        const fb::FieldInfo &field = row.field(i);
        if (field.kind != fb::FieldKind::Fixed)
            continue;
        const QVariant typed = row.value(field.name);
        if (typed.typeId() != QMetaType::QString)
            continue;
        try {
            row.setValue(field.name, fixedDecimal(typed.toString()));
        } catch (const fb::ValueError &e) {
            throw fb::ValueError(field.name + QStringLiteral(": ") + e.message());
        }
    }
    row.post();
    db_.commitRetaining();
}

QVariant MineralPropertyData::fixedDecimal(const QString &typed)
{
    QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    static const QRegularExpression number(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty()))
        throw fb::ValueError(QStringLiteral("\"%1\" ist keine gültige Zahl.").arg(typed.trimmed()));
    const QString fraction = match.captured(3);
    // Thousandths as a string of digits, so that no binary fraction creeps into the rounding.
    QString digits = match.captured(2) + fraction.left(3).leftJustified(3, QLatin1Char('0'));
    if (fraction.size() > 3 && fraction.at(3) >= QLatin1Char('5')) {
        qsizetype i = digits.size() - 1;
        while (i >= 0 && digits.at(i) == QLatin1Char('9'))
            digits[i--] = QLatin1Char('0');
        if (i < 0)
            digits.prepend(QLatin1Char('1'));
        else
            digits[i] = QChar(digits.at(i).unicode() + 1);
    }
    while (digits.size() > 4 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    if (digits.size() > 15)
        throw fb::ValueError(QStringLiteral("Die Zahl %1 ist zu gross (höchstens 12 Stellen vor dem Komma).").arg(typed.trimmed()));
    digits = digits.rightJustified(4, QLatin1Char('0'));
    const bool negative = match.captured(1) == QLatin1String("-") && digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return QString((negative ? QStringLiteral("-") : QString()) + digits.left(digits.size() - 3) + QLatin1Char('.') + digits.right(3));
}
