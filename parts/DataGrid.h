#pragma once
// A read-only grid over a dataset: chosen columns, rows fetched as the user scrolls, the current
// row kept in step with the dataset's in both directions, sorting by a column header (which loads
// every row first), columns filling the width, incremental search by typing, and optionally the
// mark column "M" of a mark list.

#include "platform/fb/DataSetModel.h"

#include <QElapsedTimer>
#include <QTableView>
#include <functional>

class MarkList;
class QSettings;
class QSortFilterProxyModel;

class DataGrid : public QTableView {
    Q_OBJECT
public:
    DataGrid(fb::DataSet &dataSet, QList<fb::ModelColumn> columns, QWidget *parent = nullptr);

    fb::DataSet &dataSet() const { return model_->dataSet(); }
    fb::DataSetModel *dataModel() const { return model_; }

    // Adds the column "M" showing the marks of keyField's value; a click on it toggles the mark.
    void addMarkColumn(MarkList *marks, const QString &keyField);
    int markColumn() const { return markColumn_; }
    bool isMarkedRow(int dataSetRow) const;

    // The dataset row shown in a grid row, and back.
    int dataSetRow(int gridRow) const;
    int gridRow(int dataSetRow) const;
    QString fieldOf(int gridColumn) const;

    // Column widths kept under a group of the user's settings, by field name (only the fields
    // named, when some are).
    void saveWidths(QSettings &settings, const QString &group, const QStringList &fields = {}) const;
    void restoreWidths(QSettings &settings, const QString &group);

    // Lets the user edit these fields of the current row in place (double click or F2); typing
    // still searches.
    void setEditableFields(const QStringList &fields);

    // Lets the user sort by clicking a column header.
    void enableHeaderSorting();

    // Called with the dataset row and the field of a clicked or double-clicked cell.
    std::function<void(int row, const QString &field)> cellClicked;
    std::function<void(int row, const QString &field)> cellDoubleClicked;

    // Incremental search by typing: the first row whose text in the current column begins with
    // what was typed (case ignored), fetching rows not read yet until it is found.
    void keyboardSearch(const QString &search) override;

protected:
    // Ctrl+End goes to the last row of the whole list, not of the rows fetched so far.
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The background the skin gives every main grid.
    void applyBackground();
    void followDataSet(int row);
    void fillWidth();
    void markClicked(const QModelIndex &index);
    int searchColumn() const;
    int findGridRow(int gridColumn, const QString &prefix);

    fb::DataSetModel *model_;
    QSortFilterProxyModel *proxy_;
    MarkList *marks_ = nullptr;
    QString markKeyField_;
    int markColumn_ = -1;
    bool following_ = false;
    QString typed_;
    QElapsedTimer typing_;
};
