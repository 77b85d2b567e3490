#pragma once
// The editors of a maintenance window, bound to the current row of its dataset: each named after
// its column, with the label the user knows it by (for messages), text editors limited to the
// length of their column, and a border that tells browse mode from edit mode.

#include "core/SkinColor.h"
#include "platform/ui/DataBinding.h"

#include <QHash>
#include <QList>

class QLineEdit;
class QWidget;

class BoundEditors {
public:
    explicit BoundEditors(fb::DataSet &dataSet);

    // Binds a QLineEdit, QPlainTextEdit, QComboBox or QCheckBox to column; returns it.
    QWidget *add(QWidget *editor, const QString &column, const QString &label);
    // Binds an editor of another kind (see ui::DataBinding::bindCustom).
    ui::DataBinding::Changer addCustom(QWidget *editor, const QString &column, ui::DataBinding::Loader load);

    // Text editors take no more characters than their column holds (call once the dataset is open).
    void limitTextLengths();
    void setBorderColor(SkinColor color);
    // A value error names its column; the user reads the editor's label instead.
    QString withLabel(const QString &message) const;
    // Posts the row and commits, with the data module's Saving flag set meanwhile (so the edit hook
    // leaves the window as it is). A refused value names the editor's label; the edit stays pending.
    void postWhileSaving();

    const QList<QWidget *> &editors() const { return editors_; }
    ui::DataBinding &binding() { return binding_; }

private:
    fb::DataSet &dataSet_;
    ui::DataBinding binding_;
    QList<QWidget *> editors_;
    QList<std::pair<QLineEdit *, QString>> lineEditors_;
    QHash<QString, QString> labels_;
};
