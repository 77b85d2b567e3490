#pragma once
// A table model over a dataset for grids: chosen columns with captions, rows fetched as the view
// scrolls, so a list of many thousand rows opens at once.

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>

namespace fb {

class DataSet;

struct ModelColumn {
    QString field;
    QString caption;
};

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    DataSetModel(DataSet &dataSet, QList<ModelColumn> columns, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // An edit in the grid goes to the dataset's current row (and puts it into edit state).
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    DataSet &dataSet() const { return *dataSet_; }
    const QList<ModelColumn> &columns() const { return columns_; }
    int columnOf(const QString &field) const;

    // The fields the user may edit in the grid (none unless set).
    void setEditableFields(QStringList fields) { editableFields_ = std::move(fields); }
    // Called after an edit in the grid has set a field.
    std::function<void(const QString &field)> edited;

    // Extra columns a window computes itself (e.g. a mark), drawn after the bound ones.
    std::function<QVariant(int row, int column, int role)> extraData;

    // True while a row the dataset deleted leaves the model: views that move their current row
    // meanwhile must not move the dataset's, which already stands on the following row.
    bool removingRow() const { return removingRow_; }

private:
    void reset();
    void onRowsInserted(int first, int last);
    void onRowRemoved(int row);

    DataSet *dataSet_;
    QList<ModelColumn> columns_;
    std::vector<int> fieldIndexes_;
    QStringList editableFields_;
    int shownRows_ = 0;
    bool removingRow_ = false;
};

// The text a grid shows for a value: dates as dd.MM.yyyy, numbers without trailing zeros.
QString displayText(const QVariant &value);

} // namespace fb
