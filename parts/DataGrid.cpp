/*
 * Shows a dataset in a read-only table through a fb::DataSetModel behind a sorting proxy, so grid
 * rows must be mapped to dataset rows and back with dataSetRow and gridRow. A current-row change
 * in the grid sets the dataset's current row, and the dataset's currentRowChanged moves the grid;
 * following_ keeps the second from echoing into the first. Sorting, Ctrl+End and typing search
 * fetch the rest of the lazily read rows when they need them. An optional mark column is drawn by
 * a delegate and toggled by clicks, and column widths are shared out over the viewport on show,
 * resize and restore.
 */
#include "parts/DataGrid.h"

#include "core/MainData.h"
#include "parts/MarkList.h"
#include "platform/fb/DataSet.h"
#include "platform/ui/GuiApplication.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <optional>

namespace {

constexpr int kMarkColumnWidth = 26;

// Sorting a list the view fetches lazily would sort only what was fetched so far: load it all first.
class LoadingSortProxy : public QSortFilterProxyModel {
public:
    LoadingSortProxy(fb::DataSetModel *source, QObject *parent) : QSortFilterProxyModel(parent), source_(source)
    {
        setSourceModel(source);
        setSortCaseSensitivity(Qt::CaseInsensitive);
        setSortLocaleAware(true);
    }
    int unsortableColumn = -1;

    void sort(int column, Qt::SortOrder order) override
    {
        // The mark column holds no text, so a header click on it leaves the order as it is.
        if (column >= 0 && column == unsortableColumn)
            return;
        // Column -1 restores the order of the select statement and needs no further rows; any real
        // column first fetches all remaining rows under a wait cursor.
        if (column >= 0 && !source_->dataSet().allFetched()) {
            ui::WaitCursor wait;
            source_->dataSet().fetchAll();
        }
        QSortFilterProxyModel::sort(column, order);
    }

private:
    fb::DataSetModel *source_;
};

class MarkDelegate : public QStyledItemDelegate {
public:
    MarkDelegate(const DataGrid *grid, QObject *parent) : QStyledItemDelegate(parent), grid_(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The cell shows nothing but its background and, for a marked row, the mark symbol.
        QBrush background = option.palette.base();
        if (option.state & QStyle::State_Selected)
            background = option.palette.highlight();
        else if (option.features & QStyleOptionViewItem::Alternate)
            background = option.palette.alternateBase();
        painter->fillRect(option.rect, background);
        bool marked = false;
        try {
            // The grid row is mapped through the proxy, so a mark stays with its row after
            // sorting.
            marked = grid_->isMarkedRow(grid_->dataSetRow(index.row()));
        } catch (const std::exception &) {
            // A mark that cannot be looked up leaves the cell empty.
        }
        if (!marked)
            return;
        const QPixmap &symbol = MarkList::symbol();
        const QRect r = option.rect;
        // Centres the symbol in the cell; e.g. a cell from x 0 to 25 (width 26) and a 16-pixel
        // symbol give left = (0 + 25 + 1 - 16) / 2 = 5.
        const int left = (r.left() + r.right() + 1 - symbol.width()) / 2;
        const int top = (r.top() + r.bottom() + 1 - symbol.height()) / 2;
        painter->drawPixmap(left, top, symbol);
    }

private:
    const DataGrid *grid_;
};

} // namespace

void DataGrid::applyBackground()
{
    const QColor color = toQColor(MainDataModule->cxGridBackground.color());
    QPalette p = palette();
    // An invalid skin colour falls back to the application palette for both plain and alternate
    // rows.
    p.setColor(QPalette::Base, color.isValid() ? color : QApplication::palette().color(QPalette::Base));
    p.setColor(QPalette::AlternateBase,
               color.isValid() ? color.darker(106) : QApplication::palette().color(QPalette::AlternateBase));
    setPalette(p);
}

DataGrid::DataGrid(fb::DataSet &dataSet, QList<fb::ModelColumn> columns, QWidget *parent)
    : QTableView(parent), model_(new fb::DataSetModel(dataSet, std::move(columns), this)),
      proxy_(new LoadingSortProxy(model_, this))
{
    setModel(proxy_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Read-only until setEditableFields turns on double-click and F2 editing.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setWordWrap(false);
    verticalHeader()->setVisible(false);
    // Row height is the font height plus 6 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setSortIndicatorShown(false);
    // Every column starts at 120 pixels; restoreWidths and fillWidth change them later.
    for (int c = 0; c < model_->columnCount(); ++c)
        setColumnWidth(c, 120);

    // Without a data module the grid keeps the application palette and does not follow skin
    // changes.
    if (MainDataModule) {
        connect(&MainDataModule->cxGridBackground, &GridBackgroundStyle::changed, this, &DataGrid::applyBackground);
        applyBackground();
    }

    connect(&dataSet, &fb::DataSet::currentRowChanged, this, &DataGrid::followDataSet);
    connect(&dataSet, &fb::DataSet::opened, this, [this] {
        typed_.clear();  // a new list, a new search
        followDataSet(this->dataSet().currentRow());
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        // Ignores changes made by followDataSet, those arising while the model removes a row, and
        // a cleared current index, so only the user's moves reach the dataset.
        if (following_ || model_->removingRow() || !current.isValid())
            return;
        ui::guarded([&] { this->dataSet().setCurrentRow(dataSetRow(current.row())); });
    });
    connect(this, &QTableView::clicked, this, [this](const QModelIndex &index) {
        ui::guarded([&] {
            // A click on the mark column toggles the mark and is still reported through
            // cellClicked, with that column's empty field name.
            if (index.column() == markColumn_)
                markClicked(index);
            if (cellClicked)
                cellClicked(dataSetRow(index.row()), fieldOf(index.column()));
        });
    });
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (cellDoubleClicked)
            ui::guarded([&] { cellDoubleClicked(dataSetRow(index.row()), fieldOf(index.column())); });
    });
}

void DataGrid::setEditableFields(const QStringList &fields)
{
    model_->setEditableFields(fields);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
}

void DataGrid::addMarkColumn(MarkList *marks, const QString &keyField)
{
    marks_ = marks;
    markKeyField_ = keyField;
    // The mark column is the model column whose field name is empty.
    markColumn_ = model_->columnOf(QString());
    // proxy_ is created as a LoadingSortProxy in the constructor, so this cast matches.
    static_cast<LoadingSortProxy *>(proxy_)->unsortableColumn = markColumn_;
    setItemDelegateForColumn(markColumn_, new MarkDelegate(this, this));
    horizontalHeader()->setSectionResizeMode(markColumn_, QHeaderView::Fixed);
    setColumnWidth(markColumn_, kMarkColumnWidth);
}

bool DataGrid::isMarkedRow(int dataSetRow) const
{
    // A grid without marks, or a row outside the dataset, counts as unmarked.
    if (!marks_ || dataSetRow < 0 || dataSetRow >= dataSet().rowCount())
        return false;
    const int field = dataSet().fieldIndex(markKeyField_);
    return field >= 0 && marks_->isMarked(dataSet().value(dataSetRow, field));
}

void DataGrid::markClicked(const QModelIndex &index)
{
    const int row = dataSetRow(index.row());
    const int field = dataSet().fieldIndex(markKeyField_);
    if (!marks_ || row < 0 || field < 0)
        return;
    // The cell is repainted only when click reports a change.
    if (marks_->click(dataSet(), dataSet().value(row, field)))
        viewport()->update(visualRect(index));
}

int DataGrid::dataSetRow(int gridRow) const
{
    // Column 0 suffices as only the row matters; a grid row the proxy does not have gives an
    // invalid index, whose row is -1.
    return proxy_->mapToSource(proxy_->index(gridRow, 0)).row();
}

int DataGrid::gridRow(int dataSetRow) const
{
    return proxy_->mapFromSource(model_->index(dataSetRow, 0)).row();
}

QString DataGrid::fieldOf(int gridColumn) const
{
    return gridColumn >= 0 && gridColumn < model_->columns().size() ? model_->columns()[gridColumn].field : QString();
}

void DataGrid::followDataSet(int row)
{
    following_ = true;
    // No current dataset row, or one with no grid row, clears the selection.
    const int shown = row < 0 ? -1 : gridRow(row);
    if (shown < 0) {
        selectionModel()->clearSelection();
    } else {
        // Keeps the column the user was in, so arrow keys and typing search go on there.
        const QModelIndex index = proxy_->index(shown, currentIndex().isValid() ? currentIndex().column() : 0);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(index);
    }
    following_ = false;
}

void DataGrid::enableHeaderSorting()
{
    // No sort of its own to begin with: the rows keep the order of the select statement.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    horizontalHeader()->setSortIndicatorShown(true);
    setSortingEnabled(true);
}

void DataGrid::saveWidths(QSettings &settings, const QString &group, const QStringList &fields) const
{
    settings.beginGroup(group);
    for (int c = 0; c < model_->columnCount(); ++c) {
        const QString &field = model_->columns()[c].field;
        // Only visible, non-mark columns are stored, keyed by field name, and only the listed
        // fields when a list is given.
        if (c != markColumn_ && !isColumnHidden(c) && (fields.isEmpty() || fields.contains(field)))
            settings.setValue(field, columnWidth(c));
    }
    settings.endGroup();
}

void DataGrid::restoreWidths(QSettings &settings, const QString &group)
{
    settings.beginGroup(group);
    for (int c = 0; c < model_->columnCount(); ++c) {
        const QString &field = model_->columns()[c].field;
        // A width of 0 means nothing was stored, and the column keeps its current width.
        const int width = field.isEmpty() ? 0 : settings.value(field, 0).toInt();
        if (c != markColumn_ && width > 0)
            setColumnWidth(c, width);
    }
    settings.endGroup();
    // The stored widths then act as proportions, rescaled by fillWidth to the present viewport.
    fillWidth();
}

void DataGrid::fillWidth()
{
    // The columns share the visible width in proportion to their widths.
    const int available = viewport()->width() - (markColumn_ >= 0 ? columnWidth(markColumn_) : 0);
    int total = 0;
    for (int c = 0; c < model_->columnCount(); ++c)
        if (c != markColumn_ && !isColumnHidden(c))
            total += columnWidth(c);
    if (total <= 0 || available <= 0)
        return;
    int last = -1;
    int used = 0;
    for (int c = 0; c < model_->columnCount(); ++c) {
        if (c == markColumn_ || isColumnHidden(c))
            continue;
        // Each share is at least 30 pixels; e.g. available 500 with widths 100 and 200 gives 166
        // and 333, used 499.
        const int width = std::max(30, columnWidth(c) * available / total);
        setColumnWidth(c, width);
        used += width;
        last = c;
    }
    // The rounding remainder goes to the last visible column: in the example it becomes 333 + 500
    // - 499 = 334.
    if (last >= 0 && used != available)
        setColumnWidth(last, std::max(30, columnWidth(last) + available - used));
}

int DataGrid::searchColumn() const
{
    // Prefers the current cell's column, then the first visible non-mark column, then 0.
    const int current = currentIndex().isValid() ? currentIndex().column() : 0;
    if (current != markColumn_ && !isColumnHidden(current))
        return current;
    for (int c = 0; c < model_->columnCount(); ++c)
        if (c != markColumn_ && !isColumnHidden(c))
            return c;
    return 0;
}

int DataGrid::findGridRow(int gridColumn, const QString &prefix)
{
    const auto matches = [&](const QString &text) { return text.startsWith(prefix, Qt::CaseInsensitive); };
    // A sorted proxy already has every row, fetched by LoadingSortProxy::sort, so scanning it in
    // display order is enough.
    if (proxy_->sortColumn() >= 0) {
        // A list sorted by a header holds every row already; search in the order shown.
        for (int r = 0; r < proxy_->rowCount(); ++r)
            if (matches(proxy_->index(r, gridColumn).data().toString()))
                return r;
        return -1;
    }
    fb::DataSet &rows = dataSet();
    const int field = rows.fieldIndex(fieldOf(gridColumn));
    if (field < 0 || !rows.isOpen())
        return -1;
    std::optional<ui::WaitCursor> wait;
    // Walks the dataset rows in order and reads 1000 more whenever the fetched ones run out; the
    // wait cursor appears at the first such fetch and lasts until return.
    for (int r = 0;; ++r) {
        if (r >= rows.rowCount()) {
            if (rows.allFetched())
                return -1;
            if (!wait)
                wait.emplace();
            // A fetch that brings no rows ends the search without a match.
            if (rows.fetchMore(1000) == 0)
                return -1;
        }
        if (matches(fb::displayText(rows.value(r, field))))
            return gridRow(r);
    }
}

void DataGrid::keyboardSearch(const QString &search)
{
    if (search.isEmpty())
        return;
    // Keys typed within the platform's keyboard interval extend the text: "b" then "r" quickly
    // searches "br", while after a pause "r" starts afresh.
    if (!typing_.isValid() || typing_.elapsed() > QApplication::keyboardInputInterval())
        typed_.clear();
    typing_.start();
    typed_ += search;
    const int column = searchColumn();
    ui::guarded([&] {
        const int row = findGridRow(column, typed_);
        if (row >= 0)
            setCurrentIndex(proxy_->index(row, column));
    });
}

QModelIndex DataGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    // Every row is fetched before the base class computes the move, so it reaches the true last
    // row.
    if (cursorAction == MoveEnd && (modifiers & Qt::ControlModifier) && !dataSet().allFetched()) {
        ui::WaitCursor wait;
        ui::guarded([this] { dataSet().fetchAll(); });
    }
    return QTableView::moveCursor(cursorAction, modifiers);
}

void DataGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    // The viewport width has changed, so the widths are shared out again.
    fillWidth();
}

void DataGrid::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    // The viewport has its real width only once shown, so the widths are shared out here too.
    fillWidth();
}
