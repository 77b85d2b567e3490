#include "platform/report/designer/QueryEdits.h"

#include "platform/report/ReportError.h"

namespace report::designer {
namespace {

// The query as it is stored: names without surrounding blanks.
ReportQuery checked(const Report &r, int index, ReportQuery q, const QStringList &taken)
{
    q.name = q.name.trimmed();
    if (q.name.isEmpty())
        throw ReportError(QStringLiteral("Die Abfrage braucht einen Namen."));
    if (q.name.contains(u'"') || q.name.contains(u'[') || q.name.contains(u']') || q.name.contains(u'.'))
        throw ReportError(QStringLiteral("Der Name „%1“ darf weder Punkt, Anführungszeichen noch eckige Klammern enthalten.")
                              .arg(q.name));
    for (size_t i = 0; i < r.queries.size(); ++i)
        if (int(i) != index && r.queries[i].name.compare(q.name, Qt::CaseInsensitive) == 0)
            throw ReportError(QStringLiteral("Es gibt schon eine Abfrage „%1“.").arg(q.name));
    if (taken.contains(q.name, Qt::CaseInsensitive))
        throw ReportError(QStringLiteral("„%1“ ist schon der Name einer Datenquelle.").arg(q.name));
    if (q.sql.trimmed().isEmpty())
        throw ReportError(QStringLiteral("Die Abfrage „%1“ hat keinen SQL-Text.").arg(q.name));
    QStringList seen;
    for (auto &p : q.parameters) {
        p.name = p.name.trimmed();
        if (p.name.startsWith(u':'))
            p.name.remove(0, 1);
        if (p.name.isEmpty())
            throw ReportError(QStringLiteral("Ein Parameter der Abfrage „%1“ hat keinen Namen.").arg(q.name));
        if (seen.contains(p.name, Qt::CaseInsensitive))
            throw ReportError(QStringLiteral("Der Parameter „%1“ kommt in der Abfrage „%2“ zweimal vor.").arg(p.name, q.name));
        seen << p.name;
    }
    return q;
}

void requireIndex(const Report &r, int index)
{
    if (index < 0 || index >= int(r.queries.size()))
        throw ReportError(QStringLiteral("Diese Abfrage gibt es nicht mehr."));
}

} // namespace

void addQuery(DesignerDocument &doc, const ReportQuery &query, const QStringList &taken)
{
    const ReportQuery q = checked(doc.report(), -1, query, taken);
    doc.change(QStringLiteral("Abfrage „%1“ einfügen").arg(q.name), [&q](Report &r, Selection &) { r.queries.push_back(q); });
}

void replaceQuery(DesignerDocument &doc, int index, const ReportQuery &query, const QStringList &taken)
{
    requireIndex(doc.report(), index);
    const ReportQuery q = checked(doc.report(), index, query, taken);
    doc.change(QStringLiteral("Abfrage „%1“ ändern").arg(q.name),
               [&q, index](Report &r, Selection &) { r.queries[size_t(index)] = q; });
}

void deleteQuery(DesignerDocument &doc, int index)
{
    requireIndex(doc.report(), index);
    const QString name = doc.report().queries[size_t(index)].name;
    doc.change(QStringLiteral("Abfrage „%1“ löschen").arg(name),
               [index](Report &r, Selection &) { r.queries.erase(r.queries.begin() + index); });
}

} // namespace report::designer
