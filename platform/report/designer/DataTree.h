#pragma once
// The data sources a layout can use, each with its fields; a field dragged onto a band becomes a
// text object showing it.

#include "platform/report/DataSource.h"
#include "platform/report/ReportModel.h"

#include <QHash>
#include <QMimeData>
#include <QTreeWidget>
#include <optional>

namespace report {
class QueryRunner;
}

namespace report::designer {

inline constexpr const char *FieldMimeType = "application/x-stufarium-report-field";

struct FieldReference {
    QString binding;
    QString field;
};

// The drag data for a field, and the field a drop carries (none for other data).
QMimeData *fieldMimeData(const FieldReference &field);
std::optional<FieldReference> fieldFromMimeData(const QMimeData *data);

class DataTree : public QTreeWidget {
    Q_OBJECT
public:
    // `bindings` in the order shown; a name that is not bound, or whose rows are not open, shows no fields.
    DataTree(const DataSources &sources, const QStringList &bindings, QWidget *parent = nullptr);

    // The layout's own queries, listed after the bound sources. Their fields come from running them
    // (parameters empty) through the runner; without one, or when a query fails, they show none.
    void setQueryRunner(QueryRunner *runner);
    void setQueries(const std::vector<ReportQuery> &queries);

    QStringList fieldsOf(const QString &binding) const;

protected:
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override;

private:
    void rebuild();
    QStringList queryFields(const ReportQuery &query) const;

    const DataSources &sources_;
    QStringList bindings_;
    std::vector<ReportQuery> queries_;
    QueryRunner *runner_ = nullptr;
    mutable QHash<QString, QStringList> queryFields_; // by SQL text: a query runs once, not per edit
};

} // namespace report::designer
