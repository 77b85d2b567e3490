/*
 * Binds the editors of a maintenance window to columns of one dataset through a ui::DataBinding
 * and keeps each column's label for messages. Line editors are also listed apart, so their maximum
 * length can be set from the field definitions every time the dataset opens. Saving goes through
 * postWhileSaving, which raises the data module's Saving flag around post and commit and rewrites
 * value errors to name the label.
 */
#include "parts/BoundEditors.h"

#include "parts/WindowParts.h"
#include "core/MainData.h"
#include "platform/fb/DataSet.h"
#include "platform/fb/Errors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

BoundEditors::BoundEditors(fb::DataSet &dataSet) : dataSet_(dataSet), binding_(dataSet)
{
    // Field lengths are only known once the dataset is open, so the limits are applied again on
    // each open.
    QObject::connect(&dataSet_, &fb::DataSet::opened, &binding_, [this] { limitTextLengths(); });
}

QWidget *BoundEditors::add(QWidget *editor, const QString &column, const QString &label)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        line->setObjectName(QStringLiteral("txt") + column);
        binding_.bind(line, column);
        // Only line editors get a length limit; text areas, combo boxes and check boxes are bound
        // but not listed here.
        lineEditors_.append({line, column});
    } else if (auto *text = qobject_cast<QPlainTextEdit *>(editor)) {
        text->setObjectName(QStringLiteral("mem") + column);
        binding_.bind(text, column);
    } else if (auto *box = qobject_cast<QComboBox *>(editor)) {
        box->setObjectName(QStringLiteral("com") + column);
        binding_.bind(box, column);
    } else if (auto *check = qobject_cast<QCheckBox *>(editor)) {
        check->setObjectName(QStringLiteral("chk") + column);
        binding_.bind(check, column);
    }
    editors_.append(editor);
    labels_.insert(column, label);
    return editor;
}

ui::DataBinding::Changer BoundEditors::addCustom(QWidget *editor, const QString &column, ui::DataBinding::Loader load)
{
    return binding_.bindCustom(editor, column, std::move(load));
}

void BoundEditors::limitTextLengths()
{
    if (!dataSet_.isOpen())
        return;
    for (const auto &[editor, column] : lineEditors_) {
        const int field = dataSet_.fieldIndex(column);
        const bool text = field >= 0 && dataSet_.field(field).kind == fb::FieldKind::Text && dataSet_.field(field).length > 0;
        // A column that is missing, not text or without a length gets 32767, the QLineEdit
        // default, which also lifts any earlier limit.
        editor->setMaxLength(text ? dataSet_.field(field).length : 32767);
    }
}

void BoundEditors::setBorderColor(SkinColor color)
{
    parts::setEditorBorders(editors_, color);
}

QString BoundEditors::withLabel(const QString &message) const
{
    return parts::withFieldLabel(message, labels_);
}

void BoundEditors::postWhileSaving()
{
    // The destructor clears the flag even when post or Commit throws.
    struct SavingFlag {
        SavingFlag() { MainDataModule->Saving = true; }
        ~SavingFlag() { MainDataModule->Saving = false; }
    } saving;
    try {
        dataSet_.post();
        MainDataModule->Commit();
    } catch (const fb::ValueError &e) {
        // The message is rebuilt with the column replaced by the label the user sees.
        throw fb::ValueError(withLabel(e.message()));
    }
}
