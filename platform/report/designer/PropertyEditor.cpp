#include "platform/report/designer/PropertyEditor.h"

#include "platform/report/designer/ContentDialogs.h"
#include "platform/report/designer/LayoutEdits.h"
#include "platform/ui/MessageBoxes.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <type_traits>

namespace report::designer {
namespace {

PropertyTarget targetOf(Report &r, const Selection &s)
{
    PropertyTarget t;
    t.report = &r;
    t.page = r.pages[size_t(s.page)].get();
    if (s.band >= 0)
        t.band = t.page->bands[size_t(s.band)].get();
    if (s.object >= 0)
        t.object = t.band->objects[size_t(s.object)].get();
    return t;
}

QStringList keysOf(const std::vector<Property> &list)
{
    QStringList keys;
    for (const Property &p : list)
        keys << p.key;
    return keys;
}

QString selectionTitle(const PropertyTarget &t)
{
    if (t.object)
        return QStringLiteral("%1 (%2)").arg(t.object->name, objectKindCaption(t.object->kind));
    if (t.band)
        return QStringLiteral("%1 (%2)").arg(t.band->name, bandKindCaption(t.band->kind));
    return QStringLiteral("Seite %1").arg(t.page->name);
}

// Enter in a property's line must not press a button of the panel, as dialogs do with their
// default buttons.
QPushButton *panelButton(const QString &text = {})
{
    auto *button = new QPushButton(text);
    button->setAutoDefault(false);
    return button;
}

void showColor(QPushButton *button, const QColor &color)
{
    button->setText(color.name(QColor::HexRgb));
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; }")
                              .arg(color.name(QColor::HexRgb), color.lightness() < 128 ? "white" : "black"));
}

// Combo boxes size to the panel, not to their longest entry.
void fitToPanel(QComboBox *combo)
{
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(8);
}

QComboBox *editableCombo(const QStringList &items, const QString &value)
{
    auto *combo = new QComboBox;
    fitToPanel(combo);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    combo->setCurrentText(value);
    return combo;
}

} // namespace

PropertyEditor::PropertyEditor(DesignerDocument &doc, QStringList bindings, FieldLister fieldsOf, QWidget *parent)
    : QScrollArea(parent), doc_(doc), bindings_(std::move(bindings)), fieldsOf_(std::move(fieldsOf))
{
    setObjectName(QStringLiteral("propertyEditor"));
    setWidgetResizable(true);
    connect(&doc_, &DesignerDocument::selectionChanged, this, [this] {
        if (!applying_)
            rebuild();
    });
    connect(&doc_, &DesignerDocument::changed, this, [this] {
        if (!applying_ && !refreshValues())
            rebuild();
    });
    rebuild();
}

PropertyTarget PropertyEditor::target() const
{
    // The getters only read; the document hands out its layout read-only.
    return targetOf(const_cast<Report &>(doc_.report()), doc_.selection());
}

template <class F> auto PropertyEditor::guarded(F f)
{
    return [this, generation = generation_, f](auto &&...args) {
        if (generation != generation_)
            return;
        if constexpr (std::is_invocable_v<F, decltype(args)...>)
            f(std::forward<decltype(args)>(args)...);
        else
            f(); // a signal's arguments the editor does not need (clicked's checked state)
    };
}

void PropertyEditor::scheduleRebuild()
{
    if (rebuildPending_)
        return;
    rebuildPending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (rebuildPending_)
            rebuild();
    });
}

void PropertyEditor::rebuild()
{
    rebuildPending_ = false;
    ++generation_;
    const int scroll = verticalScrollBar()->value();
    const PropertyTarget t = target();
    properties_ = propertiesFor(t);

    auto *content = new QWidget;
    auto *form = new QFormLayout(content);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    auto *title = new QLabel(selectionTitle(t));
    title->setObjectName(QStringLiteral("propertyTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    form->addRow(title);
    for (const Property &p : properties_)
        form->addRow(p.label, editorFor(p, p.get(t), properties_));
    // The old editors may be in the middle of reporting a change: they go once that is done.
    if (QWidget *old = takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    setWidget(content);
    verticalScrollBar()->setValue(scroll);
}

bool PropertyEditor::refreshValues()
{
    const PropertyTarget t = target();
    if (keysOf(propertiesFor(t)) != keysOf(properties_))
        return false;
    for (const Property &p : properties_)
        if (QWidget *editor = widget()->findChild<QWidget *>(QStringLiteral("prop_") + p.key))
            setEditorValue(editor, p, p.get(t));
    if (auto *title = widget()->findChild<QLabel *>(QStringLiteral("propertyTitle")))
        title->setText(selectionTitle(t));
    return true;
}

void PropertyEditor::setEditorValue(QWidget *editor, const Property &p, const QVariant &value)
{
    const QSignalBlocker quiet(editor);
    switch (p.type) {
    case PropertyType::Text: static_cast<QLineEdit *>(editor)->setText(value.toString()); break;
    case PropertyType::MultilineText: {
        auto *text = static_cast<QPlainTextEdit *>(editor);
        if (text->toPlainText() != value.toString())
            text->setPlainText(value.toString());
        break;
    }
    case PropertyType::Number: static_cast<QDoubleSpinBox *>(editor)->setValue(value.toDouble()); break;
    case PropertyType::Integer: static_cast<QSpinBox *>(editor)->setValue(value.toInt()); break;
    case PropertyType::Bool: static_cast<QCheckBox *>(editor)->setChecked(value.toBool()); break;
    case PropertyType::Choice: static_cast<QComboBox *>(editor)->setCurrentIndex(value.toInt()); break;
    case PropertyType::Color: showColor(static_cast<QPushButton *>(editor), value.value<QColor>()); break;
    case PropertyType::FontFamily:
    case PropertyType::TextChoice:
    case PropertyType::DataSet:
    case PropertyType::DataField:
    case PropertyType::PageName: static_cast<QComboBox *>(editor)->setCurrentText(value.toString()); break;
    case PropertyType::Picture:
    case PropertyType::RichText: break; // buttons: nothing of the value to show
    }
}

QWidget *PropertyEditor::editorFor(const Property &p, const QVariant &value, const std::vector<Property> &all)
{
    QWidget *editor = nullptr;
    switch (p.type) {
    case PropertyType::Text: {
        auto *line = new QLineEdit(value.toString());
        connect(line, &QLineEdit::editingFinished, this, guarded([this, p, line] {
                    if (line->text() != p.get(target()).toString())
                        apply(p, line->text(), false);
                }));
        editor = line;
        break;
    }
    case PropertyType::MultilineText: {
        auto *text = new QPlainTextEdit(value.toString());
        text->setFixedHeight(text->fontMetrics().lineSpacing() * 4 + 10);
        connect(text, &QPlainTextEdit::textChanged, this, guarded([this, p, text] { apply(p, text->toPlainText(), true); }));
        editor = text;
        break;
    }
    case PropertyType::Number: {
        auto *spin = new QDoubleSpinBox;
        spin->setDecimals(2);
        spin->setRange(p.minimum, p.maximum);
        spin->setValue(value.toDouble());
        spin->setKeyboardTracking(false);
        connect(spin, &QDoubleSpinBox::valueChanged, this, guarded([this, p](double v) { apply(p, v, true); }));
        editor = spin;
        break;
    }
    case PropertyType::Integer: {
        auto *spin = new QSpinBox;
        spin->setRange(int(p.minimum), int(p.maximum));
        spin->setValue(value.toInt());
        spin->setKeyboardTracking(false);
        connect(spin, &QSpinBox::valueChanged, this, guarded([this, p](int v) { apply(p, v, true); }));
        editor = spin;
        break;
    }
    case PropertyType::Bool: {
        auto *check = new QCheckBox;
        check->setChecked(value.toBool());
        connect(check, &QCheckBox::toggled, this, guarded([this, p](bool on) { apply(p, on, false); }));
        editor = check;
        break;
    }
    case PropertyType::Choice: {
        auto *combo = new QComboBox;
        fitToPanel(combo);
        combo->addItems(p.choices);
        combo->setCurrentIndex(value.toInt());
        connect(combo, &QComboBox::currentIndexChanged, this, guarded([this, p](int index) { apply(p, index, false); }));
        editor = combo;
        break;
    }
    case PropertyType::Color: {
        auto *button = panelButton();
        showColor(button, value.value<QColor>());
        connect(button, &QPushButton::clicked, this, guarded([this, p, button] {
                    const QColor chosen = QColorDialog::getColor(p.get(target()).value<QColor>(), this, p.label);
                    if (chosen.isValid())
                        apply(p, chosen, false);
                }));
        editor = button;
        break;
    }
    case PropertyType::FontFamily: {
        auto *fonts = new QFontComboBox;
        fitToPanel(fonts);
        fonts->setCurrentFont(QFont(value.toString()));
        // The stored family stays even when this machine lacks it; only a choice replaces it.
        fonts->setCurrentText(value.toString());
        connect(fonts, &QFontComboBox::currentFontChanged, this,
                guarded([this, p](const QFont &font) { apply(p, font.family(), false); }));
        editor = fonts;
        break;
    }
    case PropertyType::TextChoice:
    case PropertyType::DataSet:
    case PropertyType::DataField:
    case PropertyType::PageName: {
        QStringList items = p.choices;
        if (p.type == PropertyType::DataSet)
            items = bindings_;
        else if (p.type == PropertyType::PageName)
            for (const auto &page : doc_.report().pages)
                items << page->name;
        else if (p.type == PropertyType::DataField)
            for (const Property &other : all)
                if (other.key == QLatin1String("dataSet"))
                    items = fieldsOf_(other.get(target()).toString());
        QComboBox *combo = editableCombo(items, value.toString());
        const auto take = guarded([this, p, combo] {
            if (combo->currentText() != p.get(target()).toString())
                apply(p, combo->currentText(), false);
        });
        connect(combo, &QComboBox::textActivated, this, take);
        connect(combo->lineEdit(), &QLineEdit::editingFinished, this, take);
        editor = combo;
        break;
    }
    case PropertyType::RichText: {
        auto *button = panelButton(QStringLiteral("Text bearbeiten …"));
        connect(button, &QPushButton::clicked, this, guarded([this, p] {
                    if (const auto rtf = editRichText(this, p.label, p.get(target()).toString()))
                        apply(p, *rtf, false);
                }));
        editor = button;
        break;
    }
    case PropertyType::Picture: {
        auto *button = panelButton(value.toByteArray().isEmpty() ? QStringLiteral("Bild laden …")
                                                                 : QStringLiteral("Anderes Bild laden …"));
        connect(button, &QPushButton::clicked, this, guarded([this, p] {
                    const QString file = QFileDialog::getOpenFileName(
                        this, QStringLiteral("Bild laden"), QString(),
                        QStringLiteral("Bilder (*.jpg *.jpeg *.png *.bmp *.gif)"));
                    if (file.isEmpty())
                        return;
                    QFile in(file);
                    const QByteArray bytes = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
                    if (QImage::fromData(bytes).isNull()) {
                        ui::showError(QStringLiteral("Die Datei „%1“ ist kein lesbares Bild.").arg(file));
                        return;
                    }
                    apply(p, bytes, false);
                }));
        editor = button;
        break;
    }
    }
    editor->setObjectName(QStringLiteral("prop_") + p.key);
    return editor;
}

void PropertyEditor::apply(const Property &p, const QVariant &value, bool merge)
{
    const QStringList before = keysOf(properties_);
    const Selection s = doc_.selection();
    const QString mergeKey =
        merge ? QStringLiteral("%1@%2/%3/%4").arg(p.key).arg(s.page).arg(s.band).arg(s.object) : QString();
    applying_ = true;
    try {
        doc_.change(QStringLiteral("%1 ändern").arg(p.label),
                    [&p, &value](Report &r, Selection &sel) { p.set(targetOf(r, sel), value); }, mergeKey);
    } catch (const std::exception &e) {
        applying_ = false;
        ui::showError(QString::fromUtf8(e.what()));
        scheduleRebuild(); // the editor shows the value that stayed
        return;
    }
    applying_ = false;
    if (auto *title = widget()->findChild<QLabel *>(QStringLiteral("propertyTitle")))
        title->setText(selectionTitle(target()));
    if (keysOf(propertiesFor(target())) != before)
        scheduleRebuild(); // e.g. a custom paper size brings its width and height
}

} // namespace report::designer
