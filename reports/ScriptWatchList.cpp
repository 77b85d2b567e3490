/*
 * A dialog with a two-column list of watch expressions and their values, whose buttons and
 * double-click add, edit and delete rows. refresh stores the evaluator it is given, so later adds
 * and edits are evaluated at once with the same function. An empty evaluator leaves every value
 * blank. expressions and values read the rows back in the same order, so their entries pair up by
 * index.
 */
#include "reports/ScriptWatchList.h"

#include "platform/ui/MessageBoxes.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const QString kTitle = QStringLiteral("ScripterStudio - Watch List");
const QString kPrompt = QStringLiteral("Ausdruck:");
}

ScriptWatchList::ScriptWatchList(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ScriptWatchList"));
    setWindowTitle(kTitle);
    resize(420, 220);
    lstWatches = new QTreeWidget(this);
    lstWatches->setObjectName(QStringLiteral("lstWatches"));
    lstWatches->setHeaderLabels({QStringLiteral("Ausdruck"), QStringLiteral("Wert")});
    lstWatches->setRootIsDecorated(false);
    lstWatches->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    cmdAdd = new QPushButton(QStringLiteral("Hinzufügen"), this);
    cmdEdit = new QPushButton(QStringLiteral("Bearbeiten"), this);
    cmdDelete = new QPushButton(QStringLiteral("Löschen"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {cmdAdd, cmdEdit, cmdDelete})
        buttons->addWidget(b);
    auto *column = new QVBoxLayout(this);
    column->addWidget(lstWatches);
    column->addLayout(buttons);
    connect(cmdAdd, &QPushButton::clicked, this, [this] { addWatch(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { editWatch(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { deleteWatch(); });
    connect(lstWatches, &QTreeWidget::itemDoubleClicked, this, [this] { editWatch(); });
}

bool ScriptWatchList::addWatch()
{
    const auto text = ui::input(kTitle, kPrompt);
    if (!text || text->trimmed().isEmpty())
        return false;
    // The trimmed text is stored, and whitespace-only input is refused above; the new row becomes
    // current so that Edit and Delete act on it.
    auto *item = new QTreeWidgetItem(lstWatches, {text->trimmed(), evaluate_ ? evaluate_(text->trimmed()) : QString()});
    lstWatches->setCurrentItem(item);
    return true;
}

void ScriptWatchList::editWatch()
{
    QTreeWidgetItem *item = lstWatches->currentItem();
    if (!item)
        return;
    // The current expression is offered as the default, and cancelling or blank input leaves the
    // row as it was.
    const auto text = ui::input(kTitle, kPrompt, item->text(0));
    if (!text || text->trimmed().isEmpty())
        return;
    item->setText(0, text->trimmed());
    item->setText(1, evaluate_ ? evaluate_(text->trimmed()) : QString());
}

// With no current row this deletes a null pointer, which does nothing; deleting an item takes it
// out of the tree.
void ScriptWatchList::deleteWatch() { delete lstWatches->currentItem(); }

void ScriptWatchList::refresh(const Evaluate &evaluate)
{
    // Stored for addWatch and editWatch, so rows added or changed while paused get their values at
    // once.
    evaluate_ = evaluate;
    for (int i = 0; i < lstWatches->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = lstWatches->topLevelItem(i);
        item->setText(1, evaluate_ ? evaluate_(item->text(0)) : QString());
    }
}

QStringList ScriptWatchList::expressions() const
{
    QStringList out;
    for (int i = 0; i < lstWatches->topLevelItemCount(); ++i)
        out << lstWatches->topLevelItem(i)->text(0);
    return out;
}

QStringList ScriptWatchList::values() const
{
    QStringList out;
    for (int i = 0; i < lstWatches->topLevelItemCount(); ++i)
        out << lstWatches->topLevelItem(i)->text(1);
    return out;
}
