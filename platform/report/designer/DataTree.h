#pragma once
// The data sources a layout can use, each with its fields; a field dragged onto a band becomes a
// text object showing it.

#include "platform/report/DataSource.h"

#include <QMimeData>
#include <QTreeWidget>
#include <optional>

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

    QStringList fieldsOf(const QString &binding) const;

protected:
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override;

private:
    const DataSources &sources_;
};

} // namespace report::designer
