#include "app/cli/ReportAnswers.h"

#include "core/ReportPlaceholders.h"
#include "platform/fb/DataSet.h"

#include "platform/report/ReportModel.h"

#include <QDate>
#include <QTextStream>
#include <optional>

namespace {

using Kind = report::DialogControl::Kind;

bool takesAnswer(const report::DialogControl &c)
{
    return c.kind == Kind::Edit || c.kind == Kind::Memo || c.kind == Kind::CheckBox || c.kind == Kind::ComboBox
           || c.kind == Kind::DateEdit;
}

std::optional<bool> checkValue(const QString &value)
{
    const QString v = value.trimmed().toLower();
    if (v == QLatin1String("1") || v == QLatin1String("ja") || v == QLatin1String("true"))
        return true;
    if (v == QLatin1String("0") || v == QLatin1String("nein") || v == QLatin1String("false"))
        return false;
    return std::nullopt;
}

QDate dateValue(const QString &value)
{
    const QDate swiss = QDate::fromString(value.trimmed(), QStringLiteral("d.M.yyyy"));
    return swiss.isValid() ? swiss : QDate::fromString(value.trimmed(), Qt::ISODate);
}

// Why the field cannot take the value; empty when it can.
QString refusal(const report::DialogControl &c, const QString &value)
{
    switch (c.kind) {
    case Kind::CheckBox:
        return checkValue(value) ? QString() : QStringLiteral("erwartet 1 oder 0 (ja/nein)");
    case Kind::DateEdit:
        return dateValue(value).isValid() ? QString() : QStringLiteral("erwartet ein Datum wie 31.12.2024");
    case Kind::ComboBox:
        return c.items.isEmpty() || c.items.contains(value)
                   ? QString()
                   : QStringLiteral("erwartet einen der Einträge „%1“").arg(c.items.join(QStringLiteral("“, „")));
    default:
        return {};
    }
}

void apply(report::DialogControl &c, const QString &value)
{
    switch (c.kind) {
    case Kind::CheckBox: c.checked = *checkValue(value); break;
    case Kind::DateEdit: c.date = dateValue(value); break;
    case Kind::ComboBox:
        c.text = value;
        c.itemIndex = int(c.items.indexOf(value));
        break;
    default: c.text = value; break;
    }
}

QString storedValue(const report::DialogControl &c)
{
    switch (c.kind) {
    case Kind::CheckBox: return c.checked ? QStringLiteral("1") : QStringLiteral("0");
    case Kind::DateEdit: return c.date.toString(QStringLiteral("dd.MM.yyyy"));
    default: return c.text;
    }
}

const report::DialogControl *findField(const report::Report &layout, const QString &name)
{
    for (const report::DialogPage &page : layout.dialogs)
        for (const report::DialogControl &c : page.controls)
            if (takesAnswer(c) && c.name.compare(name, Qt::CaseInsensitive) == 0)
                return &c;
    return nullptr;
}

} // namespace

void requireRowOptions(const QString &reportName, const QStringList &sqlTexts, const report::Report &layout,
                       const QStringList &given)
{
    // The command-line options that choose the row a placeholder stands for.
    struct RowOption {
        CurrentRow row;
        const char *option;
        const char *what;
    };
    static constexpr RowOption kOptions[] = {{CurrentRow::Locality, "--fo", "einen Fundort"},
                                             {CurrentRow::Mineral, "--min", "ein Mineral"},
                                             {CurrentRow::Address, "--adr", "eine Adresse"}};
    QStringList texts = sqlTexts;
    for (const report::ReportQuery &query : layout.queries)
        texts << query.sql;
    for (CurrentRow row : CurrentRowsNeeded(texts)) {
        for (const RowOption &o : kOptions) {
            if (o.row != row || given.contains(QLatin1String(o.option)))
                continue;
            throw UsageError(QStringLiteral("Der Bericht „%1“ braucht %2 (%3 in seinem SQL): Option %4 SCHLÜSSEL fehlt.")
                                 .arg(reportName, QString::fromUtf8(o.what), PlaceholderText(row), QLatin1String(o.option)));
        }
    }
}

void DialogAnswers::add(const QString &entry)
{
    const qsizetype eq = entry.indexOf(u'=');
    if (eq <= 0)
        throw UsageError(QStringLiteral("--dialog erwartet NAME=WERT, nicht „%1“.").arg(entry));
    const QString name = entry.left(eq).trimmed();
    values_[name.toLower()] = {name, entry.mid(eq + 1)};
}

void DialogAnswers::checkAgainst(const report::Report &layout) const
{
    for (const auto &[key, answer] : values_) {
        const report::DialogControl *field = findField(layout, answer.name);
        if (!field)
            throw UsageError(QStringLiteral("Der Bericht hat kein Eingabefeld „%1“ (--dialog).").arg(answer.name));
        const QString why = refusal(*field, answer.value);
        if (!why.isEmpty())
            throw UsageError(QStringLiteral("--dialog %1=%2: %3.").arg(field->name, answer.value, why));
    }
}

void DialogAnswers::fill(report::DialogPage &page) const
{
    for (report::DialogControl &c : page.controls) {
        if (!takesAnswer(c))
            continue;
        const auto given = values_.find(c.name.toLower());
        if (given != values_.end())
            apply(c, given->second.value);
        else if (c.visible)
            QTextStream(stderr) << QStringLiteral("Dialog „%1“: %2 nicht angegeben, gespeicherte Antwort „%3“ verwendet "
                                                  "(ändern mit --dialog %2=WERT).\n")
                                       .arg(page.caption.isEmpty() ? page.name : page.caption, c.name, storedValue(c));
    }
}

namespace {

void position(fb::DataSet &dataSet, const QString &keyField, int key)
{
    dataSet.open();
    if (!dataSet.locate(keyField, key))
        throw std::runtime_error(QStringLiteral("%1: es gibt keine Zeile mit %2 = %3.")
                                     .arg(dataSet.name(), keyField)
                                     .arg(key)
                                     .toStdString());
}

} // namespace

bool CurrentRowOptions::take(const QString &option, const QString &value, bool &ok)
{
    if (option == QLatin1String("--fo"))
        positions_.emplace_back(&TMainDataModule::tFundort, QStringLiteral("FO_KEY"), value.toInt(&ok));
    else if (option == QLatin1String("--min"))
        positions_.emplace_back(&TMainDataModule::tStufarium, QStringLiteral("MINKEY"), value.toInt(&ok));
    else if (option == QLatin1String("--adr"))
        positions_.emplace_back(&TMainDataModule::tAdressen, QStringLiteral("ADRESSNUMMER"), value.toInt(&ok));
    else
        return false;
    return true;
}

void CurrentRowOptions::applyTo(TMainDataModule &data) const
{
    for (const auto &[dataSet, keyField, key] : positions_)
        position(data.*dataSet, keyField, key);
}

ReportSession::ReportSession(const QString &database, const CurrentRowOptions &rows)
{
    MainDataModule = &data;
    Engine = &engine;
    try {
        data.Connect(database);
        rows.applyTo(data);
    } catch (...) {
        Engine = nullptr;
        MainDataModule = nullptr;
        throw;
    }
}

ReportSession::~ReportSession()
{
    Engine = nullptr;
    MainDataModule = nullptr;
}
