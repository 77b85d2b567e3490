#include "platform/report/designer/DataTree.h"

#include "platform/report/QueryRunner.h"

#include <QHeaderView>

namespace report::designer {

QMimeData *fieldMimeData(const FieldReference &field)
{
    auto *data = new QMimeData;
    data->setData(QLatin1String(FieldMimeType), (field.binding + u'\n' + field.field).toUtf8());
    data->setText(QStringLiteral("[%1.\"%2\"]").arg(field.binding, field.field));
    return data;
}

std::optional<FieldReference> fieldFromMimeData(const QMimeData *data)
{
    if (!data || !data->hasFormat(QLatin1String(FieldMimeType)))
        return std::nullopt;
    const QStringList parts = QString::fromUtf8(data->data(QLatin1String(FieldMimeType))).split(u'\n');
    if (parts.size() != 2 || parts[0].isEmpty() || parts[1].isEmpty())
        return std::nullopt;
    return FieldReference{parts[0], parts[1]};
}

DataTree::DataTree(const DataSources &sources, const QStringList &bindings, QWidget *parent)
    : QTreeWidget(parent), sources_(sources), bindings_(bindings)
{
    setObjectName(QStringLiteral("dataTree"));
    setHeaderLabel(QStringLiteral("Daten"));
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setSelectionMode(QAbstractItemView::SingleSelection);
    rebuild();
}

void DataTree::setQueryRunner(QueryRunner *runner)
{
    runner_ = runner;
    queryFields_.clear();
    rebuild();
}

void DataTree::setQueries(const std::vector<ReportQuery> &queries)
{
    if (queries == queries_)
        return;
    queries_ = queries;
    rebuild();
}

void DataTree::rebuild()
{
    clear();
    QStringList names = bindings_;
    for (const auto &q : queries_)
        names << q.name;
    for (const QString &binding : names) {
        auto *top = new QTreeWidgetItem(this, {binding});
        top->setFlags(Qt::ItemIsEnabled);
        for (const QString &field : fieldsOf(binding)) {
            auto *item = new QTreeWidgetItem(top, {field});
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        }
    }
    expandAll();
}

QStringList DataTree::fieldsOf(const QString &binding) const
{
    for (const auto &q : queries_)
        if (q.name.compare(binding, Qt::CaseInsensitive) == 0)
            return queryFields(q);
    const ReportDataSource *source = sources_.find(binding);
    return source ? source->fieldNames() : QStringList();
}

QStringList DataTree::queryFields(const ReportQuery &query) const
{
    if (!runner_)
        return {};
    if (const auto it = queryFields_.constFind(query.sql); it != queryFields_.cend())
        return *it;
    QStringList fields;
    try {
        fields = runner_->fieldNames(query.sql);
    } catch (const std::exception &) {
        // A query that does not run yet (being written, or needing values) simply shows no fields.
    }
    queryFields_.insert(query.sql, fields);
    return fields;
}

QStringList DataTree::mimeTypes() const { return {QLatin1String(FieldMimeType)}; }

QMimeData *DataTree::mimeData(const QList<QTreeWidgetItem *> &items) const
{
    if (items.isEmpty() || !items.first()->parent())
        return nullptr;
    return fieldMimeData({items.first()->parent()->text(0), items.first()->text(0)});
}

} // namespace report::designer
