/*
 * Presents a DataSet to Qt views as a flat table. Each model column is bound to a dataset field by
 * name whenever the dataset opens or closes. The model keeps its own count of rows it has
 * announced to views (shownRows_); that count grows only in onRowsInserted and shrinks only in
 * onRowRemoved, so it can lag behind the dataset's rowCount. Views pull further rows through
 * canFetchMore and fetchMore. Dataset signals for a changed row or field become dataChanged for
 * that whole row, and grid edits reach the dataset only on its current row.
 */
#include "platform/fb/DataSetModel.h"

#include "platform/fb/DataSet.h"

#include <QDateTime>

namespace fb {

namespace {
// Rows asked of the dataset each time a view scrolls near the end of what it shows.
constexpr int kFetchChunk = 200;
}

QString displayText(const QVariant &value)
{
    // A null QVariant shows as empty text. Doubles use up to 12 significant digits in 'g' form, so
    // 2.50 shows as 2.5. Binary values show only a marker, or nothing when empty.
    switch (value.typeId()) {
    case QMetaType::UnknownType: return {};
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime: return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    case QMetaType::Double: return QString::number(value.toDouble(), 'g', 12);
    case QMetaType::QByteArray: return value.toByteArray().isEmpty() ? QString() : QStringLiteral("(Daten)");
    default: return value.toString();
    }
}

DataSetModel::DataSetModel(DataSet &dataSet, QList<ModelColumn> columns, QObject *parent)
    : QAbstractTableModel(parent), dataSet_(&dataSet), columns_(std::move(columns))
{
    connect(dataSet_, &DataSet::opened, this, &DataSetModel::reset);
    connect(dataSet_, &DataSet::closed, this, &DataSetModel::reset);
    connect(dataSet_, &DataSet::rowsInserted, this, &DataSetModel::onRowsInserted);
    connect(dataSet_, &DataSet::rowRemoved, this, &DataSetModel::onRowRemoved);
    // Changes to rows the model has not yet announced are ignored; views learn of those rows later
    // through onRowsInserted.
    connect(dataSet_, &DataSet::rowChanged, this, [this](int row) {
        if (row >= 0 && row < shownRows_)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    // fieldChanged carries no row, so the dataset's current row is the one refreshed.
    connect(dataSet_, &DataSet::fieldChanged, this, [this] {
        const int row = dataSet_->currentRow();
        if (row >= 0 && row < shownRows_)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    reset();
}

void DataSetModel::reset()
{
    beginResetModel();
    // Field indexes are looked up again on every reset, because a reopened dataset may select its
    // columns in another order. While the dataset is closed, every column maps to -1.
    fieldIndexes_.clear();
    for (const ModelColumn &c : columns_)
        fieldIndexes_.push_back(dataSet_->isOpen() ? dataSet_->fieldIndex(c.field) : -1);
    shownRows_ = dataSet_->rowCount();
    endResetModel();
}

void DataSetModel::onRowsInserted(int first, int last)
{
    // Rows the dataset fetched by itself (a jump to a far row) or a new row being inserted.
    if (first > shownRows_)
        first = shownRows_;
    // The count comes from the dataset's rowCount rather than from first and last. Example: 200
    // rows shown, the dataset fetches up to 650 and reports first 500; first is clamped to 200,
    // count is 450, and rows 200 to 649 are announced.
    const int count = dataSet_->rowCount() - shownRows_;
    if (count <= 0)
        return;
    last = first + count - 1;
    beginInsertRows({}, first, last);
    shownRows_ += count;
    endInsertRows();
}

void DataSetModel::onRowRemoved(int row)
{
    if (row < 0 || row >= shownRows_)
        return;
    // Stays true across both begin and end, so views that react to the removal can consult
    // removingRow().
    removingRow_ = true;
    beginRemoveRows({}, row, row);
    --shownRows_;
    endRemoveRows();
    removingRow_ = false;
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : shownRows_;
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

int DataSetModel::columnOf(const QString &field) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && editableFields_.contains(columns_[index.column()].field, Qt::CaseInsensitive))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // setValue writes to the dataset's current row, so an edit to any other row is refused here.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || index.row() != dataSet_->currentRow())
        return false;
    const QString &field = columns_[index.column()].field;
    dataSet_->setValue(field, value);
    if (edited)
        edited(field);
    return true;
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= shownRows_)
        return {};
    // A negative index (closed dataset, or a name the dataset does not resolve) is left to
    // extraData, if one is set.
    const int field = fieldIndexes_[static_cast<std::size_t>(index.column())];
    if (field < 0)
        return extraData ? extraData(index.row(), index.column(), role) : QVariant();
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return displayText(dataSet_->value(index.row(), field));
    // EditRole returns the raw value, so an editor starts from the value itself and not from its
    // formatted text.
    if (role == Qt::EditRole)
        return dataSet_->value(index.row(), field);
    return {};
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns_.size())
        return columns_[section].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool DataSetModel::canFetchMore(const QModelIndex &parent) const
{
    // Returns false once the dataset is closed or has fetched every row, and views then stop
    // asking.
    return !parent.isValid() && dataSet_->isOpen() && !dataSet_->allFetched();
}

void DataSetModel::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid())
        dataSet_->fetchMore(kFetchChunk);
}

} // namespace fb
