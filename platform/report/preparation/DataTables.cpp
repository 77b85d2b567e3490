/*
 * Loads the rows of each data source or layout query a report uses into tables in memory, where
 * fields are then looked up by index. open either compiles a query's parameters and runs the query
 * through the query runner, or reads a connected data source. refresh runs a query again only when
 * its parameter values have changed. Picture and rich-text fields are collected up front so their
 * columns are read as blobs. Rows are stored row after row: cell (r, f) is at r × field count + f.
 */
#include "platform/report/preparation/DataTables.h"

#include "platform/report/Expression.h"
#include "platform/report/ReportError.h"

namespace report::prep {

void Table::clearRows()
{
    cells.clear();
    rows = 0;
    current = 0;
    // The key indexes are built from the rows, so they are cleared with them.
    indexes.clear();
}

int Table::fieldIndex(const QString &name) const
{
    // Field names match regardless of case; the first match wins, and -1 means there is none.
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const std::vector<int> &Table::rowsWithKey(int field, const QString &key)
{
    auto &index = indexes[field];
    // The index for a field is built on its first use: each row's value as text maps to the rows
    // that carry it, in row order. For example, with 3 fields, field 1 of row 2 is cells[7].
    if (index.isEmpty())
        for (int r = 0; r < rows; ++r)
            index[cells[size_t(r) * fields.size() + field].toString()].push_back(r);
    // An unknown key returns a shared empty vector, so a reference can be returned in every case.
    static const std::vector<int> none;
    const auto it = index.constFind(key);
    return it == index.cend() ? none : *it;
}

DataTables::DataTables(const Report &layout, const DataSources &sources, QueryRunner *runner, QueryParameters &parameters)
    : layout_(layout), sources_(sources), runner_(runner), parameters_(parameters)
{
    collectBlobFields();
}

void DataTables::collectBlobFields()
{
    for (const auto &p : layout_.pages)
        for (const auto &b : p->bands)
            for (const auto &o : b->objects) {
                if (o->kind == ReportObject::Kind::Picture) {
                    const auto &pic = static_cast<const PictureObject &>(*o);
                    if (!pic.dataField.isEmpty())
                        blobFields_.insert((pic.dataSet + u'\n' + pic.dataField).toLower());
                } else if (o->kind == ReportObject::Kind::RichText) {
                    const auto &rich = static_cast<const RichTextObject &>(*o);
                    if (!rich.dataField.isEmpty())
                        blobFields_.insert((rich.dataSet + u'\n' + rich.dataField).toLower());
                }
            }
}

int DataTables::open(const QString &name)
{
    // Tables are cached under their lower-cased name, so opening the same name twice, in any case,
    // returns the same index.
    const QString key = name.toLower();
    if (const auto it = tableIndex_.constFind(key); it != tableIndex_.cend())
        return *it;
    Table t;
    // A query of the layout comes before a connected source with the same name.
    if (const ReportQuery *q = layout_.query(name)) {
        t.query = compileQuery(*q);
        OpenQuery &query = openQueries_[size_t(t.query)];
        // The parameter values the query was opened with are kept so refresh can tell whether they
        // changed.
        query.openedWith = parameterValues(query);
        readQuery(t, query);
    } else {
        ReportDataSource *source = sources_.find(name);
        if (!source)
            throw ReportError(QStringLiteral("Die Datenquelle „%1“ ist nicht verbunden.").arg(name));
        t.fields = source->fieldNames();
        readRows(t, *source, name);
    }
    tables_.push_back(std::move(t));
    tableIndex_.insert(key, int(tables_.size()) - 1);
    return int(tables_.size()) - 1;
}

int DataTables::fieldOf(int table, const QString &dataSet, const QString &field) const
{
    const int f = tables_[size_t(table)].fieldIndex(field);
    if (f < 0)
        throw ReportError(QStringLiteral("Das Feld „%1“ fehlt in der Datenquelle „%2“.").arg(field, dataSet));
    return f;
}

void DataTables::refresh(int table)
{
    Table &t = tables_[size_t(table)];
    // Only a query with parameters can change; data sources and queries without parameters keep
    // their rows.
    if (t.query < 0)
        return;
    OpenQuery &q = openQueries_[size_t(t.query)];
    if (q.parameters.empty())
        return;
    QVariantMap values = parameterValues(q);
    // QVariantMap compares by parameter name and value, so unchanged values leave the rows as they
    // are.
    if (values == q.openedWith)
        return;
    q.openedWith = std::move(values);
    readQuery(t, q);
}

void DataTables::readRows(Table &t, ReportDataSource &source, const QString &name)
{
    // Which columns are blobs is worked out once, before any row is read.
    std::vector<bool> blob(size_t(t.fields.size()));
    for (int f = 0; f < t.fields.size(); ++f)
        blob[size_t(f)] = blobFields_.contains((name + u'\n' + t.fields[f]).toLower());
    source.beginRead();
    try {
        for (source.first(); !source.eof(); source.next()) {
            for (int f = 0; f < t.fields.size(); ++f)
                t.cells.push_back(blob[size_t(f)] ? QVariant(source.blob(f)) : source.value(f));
            ++t.rows;
        }
    } catch (...) {
        // endRead also runs when reading fails, before the error is passed on.
        source.endRead();
        throw;
    }
    source.endRead();
}

int DataTables::compileQuery(const ReportQuery &q)
{
    const QString key = q.name.toLower();
    // A query that is met again while its own parameters are being compiled refers back to itself.
    if (compilingQueries_.contains(key))
        throw ReportError(QStringLiteral("Die Parameter der Abfrage „%1“ verweisen auf die Abfrage selbst.").arg(q.name));
    compilingQueries_.insert(key);
    OpenQuery open;
    open.query = &q;
    for (const auto &p : q.parameters) {
        if (p.name.trimmed().isEmpty())
            throw ReportError(QStringLiteral("Die Abfrage „%1“ hat einen Parameter ohne Namen.").arg(q.name));
        Template t;
        t.source = p.expression;
        // Each parameter is a template. Literal parts are kept as text, and each expression part
        // is compiled into an index by the query parameters. Expressions parsed as an aggregate
        // are refused.
        for (const auto &part : parseTemplate(p.expression)) {
            if (part.isExpression && parseExpression(part.text).kind == ParsedExpression::Kind::Aggregate)
                throw ReportError(QStringLiteral("Der Parameter „%1“ der Abfrage „%2“ darf keine Summe oder Zählung enthalten.")
                                      .arg(p.name, q.name));
            // A part holds either its text with -1, or an empty text with its compiled expression
            // index.
            t.parts.emplace_back(part.isExpression ? QString() : part.text,
                                 part.isExpression ? parameters_.compileParameter(part.text) : -1);
        }
        // The name is stored trimmed, and parameterValues uses it as the map key.
        open.parameters.emplace_back(p.name.trimmed(), std::move(t));
    }
    compilingQueries_.remove(key);
    openQueries_.push_back(std::move(open));
    return int(openQueries_.size()) - 1;
}

QVariantMap DataTables::parameterValues(const OpenQuery &q)
{
    QVariantMap values;
    for (const auto &[name, t] : q.parameters)
        values.insert(name, parameters_.parameterValue(t));
    return values;
}

void DataTables::readQuery(Table &t, const OpenQuery &q)
{
    const QString &name = q.query->name;
    if (!runner_)
        throw ReportError(QStringLiteral("Die Abfrage „%1“ kann nicht geöffnet werden: Es besteht keine Datenbankverbindung.")
                              .arg(name));
    std::unique_ptr<ReportDataSource> source;
    // A std::exception thrown while opening or reading is reported again as a ReportError that
    // names the query.
    try {
        source = runner_->open(q.query->sql, q.openedWith);
        if (source) {
            // The old rows and indexes are dropped only after the runner returns a source.
            t.clearRows();
            t.fields = source->fieldNames();
            readRows(t, *source, name);
        }
    } catch (const std::exception &e) {
        throw ReportError(QStringLiteral("Fehler in der Abfrage „%1“:\n%2").arg(name, QString::fromUtf8(e.what())));
    }
    // A runner that returns no source also counts as an error.
    if (!source)
        throw ReportError(QStringLiteral("Die Abfrage „%1“ hat keine Daten geliefert.").arg(name));
}

} // namespace report::prep
