#pragma once
// Data-aware editors: each bound editor shows a field of its dataset's current row, and typing
// into it puts the dataset into edit state (through the dataset's edit hook) and sets the value.

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace fb {
class DataSet;
}

namespace ui {

class DataBinding : public QObject {
public:
    explicit DataBinding(fb::DataSet &dataSet, QObject *parent = nullptr);

    // Text and number fields; numbers and dates are shown as a collector writes them.
    void bind(QLineEdit *editor, const QString &field);
    // Multi-line text and text blobs.
    void bind(QPlainTextEdit *editor, const QString &field);
    // Yes/no flags: 1 when ticked, 0 when not; NULL shows unticked.
    void bind(QCheckBox *editor, const QString &field);
    // A lookup: the drop-down's item data is the stored value, its text what the user sees.
    // An editable drop-down stores typed text as it stands.
    void bind(QComboBox *editor, const QString &field);
    // Any other editor: load shows a value; the editor calls changed(value) when the user edits.
    using Loader = std::function<void(const QVariant &)>;
    using Changer = std::function<void(const QVariant &)>;
    Changer bindCustom(QWidget *editor, const QString &field, Loader load);

    fb::DataSet &dataSet() const { return dataSet_; }
    // Shows the current row in every editor (done by itself when the row or state changes).
    void refresh();
    QList<QWidget *> editors() const;

private:
    struct Binding {
        QWidget *editor;
        QString field;
        Loader load;
    };
    void userChanged(const QString &field, const QVariant &value);

    fb::DataSet &dataSet_;
    std::vector<Binding> bindings_;
    bool loading_ = false;
};

// The text an editor shows for a stored value.
QString editorText(const QVariant &value);

} // namespace ui
