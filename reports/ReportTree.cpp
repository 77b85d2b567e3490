#include "reports/ReportTree.h"

#include "platform/fb/DataSet.h"
#include "platform/ui/GuiApplication.h"
#include "reports/ReportGroups.h"

#include <QHeaderView>
#include <QRegularExpression>

namespace {
constexpr int kRowRole = Qt::UserRole;

// "*" any text, "?" one character, everything else as it stands; the pattern covers the whole name.
QString wildcardPattern(const QString &filter)
{
    QString pattern;
    for (const QChar c : filter) {
        if (c == QLatin1Char('*'))
            pattern += QStringLiteral(".*");
        else if (c == QLatin1Char('?'))
            pattern += QLatin1Char('.');
        else
            pattern += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression::anchoredPattern(pattern);
}
}

ReportTree::ReportTree(fb::DataSet &reports, QWidget *parent) : QTreeWidget(parent), reports_(reports)
{
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("Berichtname"), QStringLiteral("Autor")});
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);

    connect(&reports_, &fb::DataSet::opened, this, [this] { rebuild(); });
    connect(&reports_, &fb::DataSet::closed, this, [this] { rebuild(); });
    connect(&reports_, &fb::DataSet::rowRemoved, this, [this] { rebuild(); });
    // A new or changed row takes its place in the groups once it is stored or given up.
    connect(&reports_, &fb::DataSet::stateChanged, this, [this](fb::DataSet::State state) {
        if (state == fb::DataSet::State::Browse)
            rebuild();
    });
    connect(&reports_, &fb::DataSet::currentRowChanged, this, [this](int row) { followList(row); });
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        const int row = rowOf(item);
        if (following_ || row < 0 || row == reports_.currentRow())
            return;
        ui::guarded([this, row] { reports_.setCurrentRow(row); });
    });
    rebuild();
}

int ReportTree::rowOf(const QTreeWidgetItem *item)
{
    return item && item->parent() ? item->data(0, kRowRole).toInt() : -1;
}

void ReportTree::rebuild()
{
    following_ = true;
    clear();
    if (reports_.isOpen()) {
        const int name = reports_.fieldIndex(QStringLiteral("REPORTNAME"));
        const int author = reports_.fieldIndex(QStringLiteral("AUTHOR"));
        for (const ReportGroup &group : groupReports(reports_)) {
            auto *groupItem = new QTreeWidgetItem(
                this, {group.category.isNull() ? QStringLiteral("Ohne Kategorie") : group.category.toString()});
            groupItem->setFirstColumnSpanned(true);
            QFont bold = groupItem->font(0);
            bold.setBold(true);
            groupItem->setFont(0, bold);
            for (int row : group.rows) {
                auto *item = new QTreeWidgetItem(groupItem, {reports_.value(row, name).toString(),
                                                             reports_.value(row, author).toString()});
                item->setData(0, kRowRole, row);
            }
        }
        expandAll();
    }
    following_ = false;
    applyFilter();
    followList(reports_.isOpen() ? reports_.currentRow() : -1);
}

void ReportTree::setFilter(const QString &pattern)
{
    filter_ = pattern;
    applyFilter();
}

void ReportTree::applyFilter()
{
    const QRegularExpression match(wildcardPattern(filter_), QRegularExpression::CaseInsensitiveOption);
    for (int g = 0; g < topLevelItemCount(); ++g) {
        QTreeWidgetItem *group = topLevelItem(g);
        bool anyShown = false;
        for (int i = 0; i < group->childCount(); ++i) {
            QTreeWidgetItem *item = group->child(i);
            const bool shown = filter_.isEmpty() || match.match(item->text(0)).hasMatch();
            item->setHidden(!shown);
            anyShown = anyShown || shown;
        }
        group->setHidden(!anyShown);
    }
}

void ReportTree::followList(int row)
{
    if (following_)
        return;
    following_ = true;
    QTreeWidgetItem *found = nullptr;
    for (int g = 0; g < topLevelItemCount() && !found; ++g)
        for (int i = 0; i < topLevelItem(g)->childCount() && !found; ++i)
            if (rowOf(topLevelItem(g)->child(i)) == row)
                found = topLevelItem(g)->child(i);
    if (found)
        setCurrentItem(found);
    else
        clearSelection();
    following_ = false;
}
