/*
 * Builds a condition for the localities as a tree inside the dialog, where each tree item carries
 * its group or comparison in item data roles. The top-level item is the outermost group and is
 * never removed. Selecting an item makes showCurrent copy its data into one of two editor pages
 * under the showing_ flag. Edits flow back through storeComparison or storeGroup, and each change
 * ends in refreshTexts. Columns come from the database on the first show, and cmdSaveClick turns
 * the tree into a ConditionGroup through groupOf and hands its selection to the localities window.
 */
#include "main/SucheFundortKomplex.h"

#include "core/Forms.h"
#include "core/MainData.h"
#include "main/SearchTermDialog.h"
#include "parts/Navigator.h"
#include "parts/WindowParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// What a tree item holds: a group (join, negation) or a comparison (column, operator, values).
enum Role { IsGroup = Qt::UserRole, AnyOf, Negated, Column, Operator, Values };

// The order matters: combo index 0 means AND and index 1 means OR in showCurrent and storeGroup,
// and the same strings serve as the group captions.
const QString kAllOf = QStringLiteral("alle Bedingungen erfüllt (UND)");
const QString kAnyOf = QStringLiteral("eine der Bedingungen erfüllt (ODER)");

// An item whose IsGroup data was never set reads false, and a null item is no group.
bool isGroup(const QTreeWidgetItem *item) { return item && item->data(0, IsGroup).toBool(); }

// A new group joins its members with AND and is not negated.
QTreeWidgetItem *newGroup()
{
    auto *item = new QTreeWidgetItem;
    item->setData(0, IsGroup, true);
    item->setData(0, AnyOf, false);
    item->setData(0, Negated, false);
    return item;
}

// Any operator starting with "IS " takes no value, BETWEEN takes two, and every other operator
// takes one.
qsizetype valuesNeeded(const QString &op)
{
    return op.startsWith(QLatin1String("IS ")) ? 0 : op == QLatin1String("BETWEEN") ? 2 : 1;
}

} // namespace

TfrmSucheFundortKomplex::TfrmSucheFundortKomplex(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSucheFundortKomplex"));
    setWindowTitle(QStringLiteral("Suche Fundort (erweitert)"));
    setModal(true);
    resize(533, 313);
    registerForm(FormId::SucheFundortKomplex, this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    tvConditions = new QTreeWidget(this);
    tvConditions->setObjectName(QStringLiteral("tvConditions"));
    tvConditions->setHeaderHidden(true);
    tvConditions->setColumnCount(1);
    tvConditions->header()->setStretchLastSection(true);
    // This is the root group: targetGroup, refreshTexts and condition all start from top-level
    // item 0, and cmdRemoveClick never deletes it.
    auto *root = newGroup();
    tvConditions->addTopLevelItem(root);
    layout->addWidget(tvConditions, 1);

    buildEditors();
    layout->addWidget(editors);

    auto *treeButtons = new QHBoxLayout;
    cmdAddCondition = parts::button(QStringLiteral("Bedingung hinzufügen"), QStringLiteral("cmdAddCondition"), this);
    cmdAddGroup = parts::button(QStringLiteral("Gruppe hinzufügen"), QStringLiteral("cmdAddGroup"), this);
    cmdRemove = parts::button(QStringLiteral("Entfernen"), QStringLiteral("cmdRemove"), this);
    for (QPushButton *b : {cmdAddCondition, cmdAddGroup, cmdRemove})
        treeButtons->addWidget(b);
    treeButtons->addStretch();
    layout->addLayout(treeButtons);

    auto *textRow = new QHBoxLayout;
    textRow->addWidget(new QLabel(QStringLiteral("Bedingung:"), this));
    txtCondition = new QLineEdit(this);
    txtCondition->setObjectName(QStringLiteral("txtCondition"));
    txtCondition->setReadOnly(true);
    textRow->addWidget(txtCondition, 1);
    layout->addLayout(textRow);

    cmdCancel = parts::button(QStringLiteral("Abbrechen"), QStringLiteral("cmdCancel"), this);
    cmdSave = parts::button(QStringLiteral("Suchen"), QStringLiteral("cmdSave"), this);
    layout->addLayout(parts::rightButtonRow({cmdCancel, cmdSave}));
    // No button takes Return as its default, so pressing Return in a line edit presses no button.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);

    parts::onClick(cmdAddCondition, [this] { cmdAddConditionClick(); });
    parts::onClick(cmdAddGroup, [this] { cmdAddGroupClick(); });
    parts::onClick(cmdRemove, [this] { cmdRemoveClick(); });
    parts::onClick(cmdCancel, [this] { reject(); });
    parts::onClick(cmdSave, [this] { cmdSaveClick(); });
    // Each change of selection refills the editors from the newly current item.
    connect(tvConditions, &QTreeWidget::currentItemChanged, this, [this] { showCurrent(); });
    tvConditions->setCurrentItem(root);
    // Before the first show the column combo is empty, but the root already gets its caption.
    refreshTexts();
}

void TfrmSucheFundortKomplex::buildEditors()
{
    editors = new QStackedWidget(this);
    editors->setObjectName(QStringLiteral("editors"));

    // Page 0 edits a group and page 1 edits a comparison; showCurrent switches between them by
    // these indices.
    auto *groupPage = new QWidget(editors);
    auto *groupRow = new QHBoxLayout(groupPage);
    groupRow->setContentsMargins(0, 0, 0, 0);
    groupRow->addWidget(new QLabel(QStringLiteral("Gruppe:"), groupPage));
    cboJoin = new QComboBox(groupPage);
    cboJoin->setObjectName(QStringLiteral("cboJoin"));
    cboJoin->addItems({kAllOf, kAnyOf});
    groupRow->addWidget(cboJoin, 1);
    chkNot = new QCheckBox(QStringLiteral("nicht (NOT)"), groupPage);
    chkNot->setObjectName(QStringLiteral("chkNot"));
    groupRow->addWidget(chkNot);
    editors->addWidget(groupPage);

    auto *comparisonPage = new QWidget(editors);
    auto *row = new QHBoxLayout(comparisonPage);
    row->setContentsMargins(0, 0, 0, 0);
    cboColumn = new QComboBox(comparisonPage);
    cboColumn->setObjectName(QStringLiteral("cboColumn"));
    cboColumn->setMinimumContentsLength(12);
    cboComparison = new QComboBox(comparisonPage);
    cboComparison->setObjectName(QStringLiteral("cboComparison"));
    txtValue1 = new QLineEdit(comparisonPage);
    txtValue1->setObjectName(QStringLiteral("txtValue1"));
    lblAnd = new QLabel(QStringLiteral("und"), comparisonPage);
    txtValue2 = new QLineEdit(comparisonPage);
    txtValue2->setObjectName(QStringLiteral("txtValue2"));
    row->addWidget(cboColumn);
    row->addWidget(cboComparison);
    row->addWidget(txtValue1, 1);
    row->addWidget(lblAnd);
    row->addWidget(txtValue2, 1);
    editors->addWidget(comparisonPage);

    connect(cboJoin, &QComboBox::currentIndexChanged, this, [this] { storeGroup(); });
    connect(chkNot, &QCheckBox::toggled, this, [this] { storeGroup(); });
    // While the editors are being filled, a new column must not re-offer comparisons or overwrite
    // the item. When the user changes the column, the current operator is kept if the new column's
    // kind offers it.
    connect(cboColumn, &QComboBox::currentTextChanged, this, [this](const QString &column) {
        if (showing_)
            return;
        offerComparisons(column, cboComparison->currentText());
        storeComparison();
    });
    // The value editors follow the operator even while filling; storing is left to
    // storeComparison, which ignores changes made while showing_ is set.
    connect(cboComparison, &QComboBox::currentTextChanged, this, [this] {
        showValueEditors();
        storeComparison();
    });
    connect(txtValue1, &QLineEdit::textChanged, this, [this] { storeComparison(); });
    connect(txtValue2, &QLineEdit::textChanged, this, [this] { storeComparison(); });
}

void TfrmSucheFundortKomplex::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The columns as the localities list reports them; the database is open only once shown.
    if (columns_.isEmpty()) {
        // The list is read again only while it is empty, so the columns are loaded on the first
        // show that finds any.
        columns_ = ConditionData::columns(MainDataModule->MinDB);
        // showing_ keeps the first added column, which becomes current, from rewriting the
        // selected item.
        showing_ = true;
        for (const ConditionColumn &c : columns_)
            cboColumn->addItem(c.name);
        showing_ = false;
        // The editors are filled again now that the combo holds the columns.
        showCurrent();
    }
}

QTreeWidgetItem *TfrmSucheFundortKomplex::targetGroup() const
{
    QTreeWidgetItem *current = tvConditions->currentItem();
    if (!current)
        return tvConditions->topLevelItem(0);
    // A selected comparison adds the new item beside itself, into its parent group; with nothing
    // selected the root takes it.
    return isGroup(current) ? current : current->parent();
}

QTreeWidgetItem *TfrmSucheFundortKomplex::addItem(QTreeWidgetItem *item)
{
    QTreeWidgetItem *group = targetGroup();
    group->addChild(item);
    group->setExpanded(true);
    // Selecting the new item runs showCurrent, so the editors show it at once.
    tvConditions->setCurrentItem(item);
    refreshTexts();
    return item;
}

void TfrmSucheFundortKomplex::cmdAddConditionClick()
{
    auto *item = new QTreeWidgetItem;
    item->setData(0, IsGroup, false);
    // The place name first: what a collector searches by most.
    auto first = std::find_if(columns_.cbegin(), columns_.cend(),
                              [](const ConditionColumn &c) { return c.name == QLatin1String("FO_FUNDORT"); });
    // Without FO_FUNDORT the first column is taken. With no columns at all, before the first show,
    // the condition gets an empty column and an empty operator.
    if (first == columns_.cend())
        first = columns_.cbegin();
    const QString column = first == columns_.cend() ? QString() : first->name;
    const QStringList offered = first == columns_.cend() ? QStringList() : ConditionData::comparisonsFor(first->kind);
    item->setData(0, Column, column);
    // LIKE is preferred when the column's kind offers it, otherwise the kind's first comparison is
    // used.
    item->setData(0, Operator, offered.contains(QStringLiteral("LIKE")) ? QStringLiteral("LIKE") : offered.value(0));
    item->setData(0, Values, QStringList{});
    addItem(item);
    txtValue1->setFocus();
}

void TfrmSucheFundortKomplex::cmdAddGroupClick()
{
    addItem(newGroup());
}

void TfrmSucheFundortKomplex::cmdRemoveClick()
{
    QTreeWidgetItem *current = tvConditions->currentItem();
    if (!current || !current->parent())
        return; // the outermost group stays
    QTreeWidgetItem *parent = current->parent();
    // Deleting the item takes it and its whole subtree out of the tree.
    delete current;
    tvConditions->setCurrentItem(parent);
    refreshTexts();
}

void TfrmSucheFundortKomplex::showCurrent()
{
    const QTreeWidgetItem *item = tvConditions->currentItem();
    // showing_ stays set until the end, so the change signals fired while filling the editors
    // store nothing back.
    showing_ = true;
    cmdRemove->setEnabled(item && item->parent());
    if (isGroup(item) || !item) {
        editors->setCurrentIndex(0);
        // With no item, the group page shows AND, not negated.
        cboJoin->setCurrentIndex(item && item->data(0, AnyOf).toBool() ? 1 : 0);
        chkNot->setChecked(item && item->data(0, Negated).toBool());
    } else {
        editors->setCurrentIndex(1);
        const Comparison c = comparisonOf(item);
        cboColumn->setCurrentText(c.column);
        // The stored operator is reselected if the column still offers it; otherwise the column's
        // first comparison is shown.
        offerComparisons(c.column, c.op);
        txtValue1->setText(c.values.value(0));
        txtValue2->setText(c.values.value(1));
        showValueEditors();
    }
    showing_ = false;
}

void TfrmSucheFundortKomplex::offerComparisons(const QString &column, const QString &chosen)
{
    // The flag is saved and restored because the callers differ: showCurrent calls with showing_
    // set and the column handler calls without it. Clearing and refilling the combo fires changes
    // that must not be stored.
    const bool wasShowing = showing_;
    showing_ = true;
    cboComparison->clear();
    for (const ConditionColumn &c : columns_)
        if (c.name == column)
            cboComparison->addItems(ConditionData::comparisonsFor(c.kind));
    const int index = cboComparison->findText(chosen);
    // An operator the column does not offer falls back to the column's first one.
    cboComparison->setCurrentIndex(index >= 0 ? index : 0);
    showing_ = wasShowing;
}

void TfrmSucheFundortKomplex::showValueEditors()
{
    const qsizetype needed = valuesNeeded(cboComparison->currentText());
    txtValue1->setVisible(needed >= 1);
    lblAnd->setVisible(needed == 2);
    txtValue2->setVisible(needed == 2);
}

void TfrmSucheFundortKomplex::storeComparison()
{
    QTreeWidgetItem *item = tvConditions->currentItem();
    if (showing_ || !item || isGroup(item))
        return;
    const QString op = cboComparison->currentText();
    QStringList values = {txtValue1->text(), txtValue2->text()};
    // Only the values the operator uses are kept. With one value needed, {"a", "b"} becomes {"a"},
    // and an IS operator keeps none, so text left in hidden fields is not stored.
    values = values.mid(0, valuesNeeded(op));
    item->setData(0, Column, cboColumn->currentText());
    item->setData(0, Operator, op);
    item->setData(0, Values, values);
    refreshTexts();
}

void TfrmSucheFundortKomplex::storeGroup()
{
    QTreeWidgetItem *item = tvConditions->currentItem();
    if (showing_ || !isGroup(item))
        return;
    item->setData(0, AnyOf, cboJoin->currentIndex() == 1);
    item->setData(0, Negated, chkNot->isChecked());
    refreshTexts();
}

void TfrmSucheFundortKomplex::refreshTexts()
{
    // Every item's caption, from the innermost out, then the whole condition.
    std::function<void(QTreeWidgetItem *)> caption = [&](QTreeWidgetItem *item) {
        for (int i = 0; i < item->childCount(); ++i)
            caption(item->child(i));
        if (isGroup(item)) {
            const QString join = item->data(0, AnyOf).toBool() ? kAnyOf : kAllOf;
            // A negated group's caption is the join text with "nicht " in front.
            item->setText(0, item->data(0, Negated).toBool() ? QStringLiteral("nicht ") + join : join);
        } else {
            item->setText(0, ConditionData::text(comparisonOf(item), columns_));
        }
    };
    caption(tvConditions->topLevelItem(0));
    txtCondition->setText(ConditionData::text(condition(), columns_));
    // The cursor goes to the start so that a long condition shows its beginning.
    txtCondition->setCursorPosition(0);
}

Comparison TfrmSucheFundortKomplex::comparisonOf(const QTreeWidgetItem *item) const
{
    return {item->data(0, Column).toString(), item->data(0, Operator).toString(), item->data(0, Values).toStringList()};
}

ConditionGroup TfrmSucheFundortKomplex::groupOf(const QTreeWidgetItem *item) const
{
    ConditionGroup group;
    group.anyOf = item->data(0, AnyOf).toBool();
    group.negated = item->data(0, Negated).toBool();
    // Members keep their tree order. A subgroup is copied recursively into a shared
    // ConditionGroup, and a comparison carries a null group pointer.
    for (int i = 0; i < item->childCount(); ++i) {
        const QTreeWidgetItem *child = item->child(i);
        if (isGroup(child))
            group.items.push_back({{}, std::make_shared<ConditionGroup>(groupOf(child))});
        else
            group.items.push_back({comparisonOf(child), nullptr});
    }
    return group;
}

ConditionGroup TfrmSucheFundortKomplex::condition() const
{
    return groupOf(tvConditions->topLevelItem(0));
}

void TfrmSucheFundortKomplex::cmdSaveClick()
{
    // A refused condition is shown before the localities are touched; a database error leaves
    // them closed, as the search left them.
    const Selection selection = ConditionData::selection(condition(), columns_);
    const Found found = navigator::showFound(FormId::Fundorte, selection);
    // A failed search other than a pending edit leaves the dialog open so the condition can be
    // changed; a pending edit closes it without accepting.
    if (reportFound(found, false, {}))
        accept();
    else if (found == Found::EditPending)
        reject();
}
