#include "platform/ui/DataBinding.h"

#include "platform/fb/DataSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace ui {

QString editorText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType: return {};
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime: return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    case QMetaType::Double: return QString::number(value.toDouble(), 'g', 15);
    default: return value.toString();
    }
}

DataBinding::DataBinding(fb::DataSet &dataSet, QObject *parent) : QObject(parent), dataSet_(dataSet)
{
    connect(&dataSet_, &fb::DataSet::currentRowChanged, this, &DataBinding::refresh);
    connect(&dataSet_, &fb::DataSet::rowChanged, this, &DataBinding::refresh);
    connect(&dataSet_, &fb::DataSet::opened, this, &DataBinding::refresh);
    connect(&dataSet_, &fb::DataSet::closed, this, &DataBinding::refresh);
}

void DataBinding::userChanged(const QString &field, const QVariant &value)
{
    if (loading_)
        return;
    dataSet_.setValue(field, value);
}

void DataBinding::bind(QLineEdit *editor, const QString &field)
{
    bindings_.push_back({editor, field, [editor](const QVariant &v) { editor->setText(editorText(v)); }});
    connect(editor, &QLineEdit::textEdited, this, [this, field](const QString &text) { userChanged(field, text); });
    refresh();
}

void DataBinding::bind(QPlainTextEdit *editor, const QString &field)
{
    bindings_.push_back({editor, field, [editor](const QVariant &v) { editor->setPlainText(editorText(v)); }});
    connect(editor, &QPlainTextEdit::textChanged, this,
            [this, editor, field] { userChanged(field, editor->toPlainText()); });
    refresh();
}

void DataBinding::bind(QCheckBox *editor, const QString &field)
{
    bindings_.push_back({editor, field, [editor](const QVariant &v) { editor->setChecked(!v.isNull() && v.toInt() == 1); }});
    connect(editor, &QCheckBox::clicked, this, [this, field](bool checked) { userChanged(field, checked ? 1 : 0); });
    refresh();
}

void DataBinding::bind(QComboBox *editor, const QString &field)
{
    bindings_.push_back({editor, field, [editor](const QVariant &v) {
                             int index = -1;
                             for (int i = 0; i < editor->count() && !v.isNull(); ++i) {
                                 const QVariant data = editor->itemData(i);
                                 if ((data.isValid() ? data : QVariant(editor->itemText(i))).toString() == v.toString())
                                     index = i;
                             }
                             editor->setCurrentIndex(index);
                             if (editor->isEditable())
                                 editor->setEditText(index < 0 ? editorText(v) : editor->itemText(index));
                         }});
    connect(editor, &QComboBox::activated, this, [this, editor, field](int index) {
        const QVariant data = editor->itemData(index);
        userChanged(field, data.isValid() ? data : QVariant(editor->itemText(index)));
    });
    if (editor->isEditable() && editor->lineEdit()) {
        connect(editor->lineEdit(), &QLineEdit::textEdited, this, [this, field](const QString &text) { userChanged(field, text); });
    }
    refresh();
}

DataBinding::Changer DataBinding::bindCustom(QWidget *editor, const QString &field, Loader load)
{
    bindings_.push_back({editor, field, std::move(load)});
    refresh();
    return [this, field](const QVariant &value) { userChanged(field, value); };
}

void DataBinding::refresh()
{
    loading_ = true;
    for (const Binding &b : bindings_) {
        const bool blocked = b.editor->blockSignals(true);
        const QVariant value = dataSet_.isOpen() && dataSet_.fieldIndex(b.field) >= 0 ? dataSet_.value(b.field) : QVariant();
        b.load(value);
        b.editor->blockSignals(blocked);
    }
    loading_ = false;
}

QList<QWidget *> DataBinding::editors() const
{
    QList<QWidget *> list;
    for (const Binding &b : bindings_)
        list.append(b.editor);
    return list;
}

} // namespace ui
