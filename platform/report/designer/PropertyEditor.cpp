/*
 * Builds the property panel: one editor widget per property of the current selection, each showing
 * the value all selected targets share and writing edits back through the document as undoable
 * changes. rebuild creates a fresh form when the selection or the set of property keys changes.
 * When a document change leaves the keys the same, refreshValues only updates the existing
 * editors, found again by their object name "prop_<key>". Every editor handler is wrapped by
 * guarded, so signals from a form that a later rebuild replaced do nothing, and applying_ keeps
 * the document's own notifications from touching the panel while apply writes.
 */
#include "platform/report/designer/PropertyEditor.h"

#include "platform/report/designer/ContentDialogs.h"
#include "platform/report/designer/DialogEdits.h"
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
#include <algorithm>
#include <type_traits>

namespace report::designer {
namespace {

// Turns the selection's indices into pointers, without checking them; s.page must be valid. A
// selected dialog takes precedence and gives one target, with its control if one is selected. With
// no object selected, the result is the page alone or the page with its band. Otherwise there is
// one target per selected object, each carrying its own band.
std::vector<PropertyTarget> targetsOf(Report &r, const Selection &s)
{
    PropertyTarget t;
    t.report = &r;
    t.page = r.pages[size_t(s.page)].get();
    if (s.dialog >= 0) {
        t.dialog = &r.dialogs[size_t(s.dialog)];
        if (s.control >= 0)
            t.control = &t.dialog->controls[size_t(s.control)];
        return {t};
    }
    if (s.object < 0) {
        if (s.band >= 0)
            t.band = t.page->bands[size_t(s.band)].get();
        return {t};
    }
    std::vector<PropertyTarget> all;
    for (ObjectRef ref : s.objects()) {
        t.band = t.page->bands[size_t(ref.band)].get();
        t.object = t.band->objects[size_t(ref.object)].get();
        all.push_back(t);
    }
    return all;
}

std::vector<Property> propertiesOf(const std::vector<PropertyTarget> &targets)
{
    // One target gets its kind's full list; several get only the properties they all have.
    return targets.size() == 1 ? propertiesFor(targets.front()) : commonProperties(targets);
}

// The same property as the target's own kind defines it.
std::optional<Property> ownProperty(const PropertyTarget &t, const QString &key)
{
    // The list is a temporary kept alive for the loop, so the match can be moved out of it.
    for (Property &own : propertiesFor(t))
        if (own.key == key)
            return std::move(own);
    return std::nullopt;
}

// Two lists with equal keys in equal order give the same form, so the editors can be kept.
QStringList keysOf(const std::vector<Property> &list)
{
    QStringList keys;
    for (const Property &p : list)
        keys << p.key;
    return keys;
}

QString selectionTitle(const std::vector<PropertyTarget> &targets)
{
    // Several targets show a count, e.g. "3 Objekte"; a single one is named by its most specific
    // part: control, dialog, object, band, then page.
    if (targets.size() > 1)
        return QStringLiteral("%1 Objekte").arg(targets.size());
    const PropertyTarget &t = targets.front();
    if (t.control)
        return QStringLiteral("%1 (%2)").arg(t.control->name, controlKindCaption(t.control->kind));
    if (t.dialog)
        return QStringLiteral("Dialog %1").arg(t.dialog->name);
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

void showColor(QPushButton *button, const std::optional<QVariant> &value)
{
    // With no shared colour the button stands blank rather than showing one of the differing
    // colours.
    if (!value) {
        button->setText(QString());
        button->setStyleSheet(QString());
        return;
    }
    const QColor color = value->value<QColor>();
    // The hex name is drawn on the colour itself, in white on dark colours (lightness below 128)
    // and in black on light ones.
    button->setText(color.name(QColor::HexRgb));
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; }")
                              .arg(color.name(QColor::HexRgb), color.lightness() < 128 ? "white" : "black"));
}

// A number editor that can stand empty for values the selected objects do not share: a step
// below its range shows as a blank, and the first step or entry leaves it.
class NumberSpin : public QDoubleSpinBox {
public:
    NumberSpin(double minimum, double maximum) : minimum_(minimum)
    {
        setDecimals(2);
        setRange(minimum, maximum);
        // Without keyboard tracking, valueChanged comes only on Enter, focus loss or a step, not
        // for every typed digit.
        setKeyboardTracking(false);
    }

    void showValue(const std::optional<QVariant> &value)
    {
        if (value) {
            leaveBlank();
            setValue(value->toDouble());
        } else {
            // Blank is shown by lowering the minimum one step below the real one and standing on
            // it, where the spin box shows the special text instead of the number; e.g. range 0 to
            // 500 becomes -0.01 to 500, at -0.01.
            setMinimum(minimum_ - Blank);
            setSpecialValueText(QStringLiteral(" "));
            setValue(minimum());
        }
    }
    // Both tests are needed: after leaveBlank the value may rightly equal the real minimum without
    // being blank.
    bool isBlank() const { return !specialValueText().isEmpty() && value() == minimum(); }
    void leaveBlank()
    {
        setSpecialValueText(QString());
        setMinimum(minimum_);
    }

    void stepBy(int steps) override
    {
        // From blank, the step starts at 0 moved into the range, not at the hidden value below it;
        // e.g. range 10 to 100 starts at 10 and one step up gives 11. Signals stay blocked so the
        // jump itself is not applied.
        if (isBlank()) {
            const QSignalBlocker quiet(this);
            leaveBlank();
            setValue(std::clamp(0.0, minimum_, maximum()));
        }
        QDoubleSpinBox::stepBy(steps);
    }

private:
    static constexpr double Blank = 0.01; // one step of the two decimals shown
    double minimum_;
};

// Combo boxes size to the panel, not to their longest entry.
void fitToPanel(QComboBox *combo)
{
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Eight characters wide at least, however long the entries are.
    combo->setMinimumContentsLength(8);
}

QComboBox *editableCombo(const QStringList &items, const QString &value)
{
    auto *combo = new QComboBox;
    fitToPanel(combo);
    combo->setEditable(true);
    // Typed texts are not added to the list; the current text may be one that is not an item.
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
    // A new selection always needs a new form. Both handlers ignore notifications while apply
    // runs, as apply updates the title and a changed key list itself.
    connect(&doc_, &DesignerDocument::selectionChanged, this, [this] {
        if (!applying_)
            rebuild();
    });
    connect(&doc_, &DesignerDocument::changed, this, [this] {
        // Keeping the editors preserves focus and cursor while a value is typed; only a changed
        // key list forces a new form.
        if (!applying_ && !refreshValues())
            rebuild();
    });
    rebuild();
}

std::vector<PropertyTarget> PropertyEditor::targets() const
{
    // The getters only read; the document hands out its layout read-only.
    return targetsOf(const_cast<Report &>(doc_.report()), doc_.selection());
}

PropertyEditor::Shown PropertyEditor::commonValue(const Property &p) const
{
    // With several targets each is read through its own kind's property, and any missing key or
    // differing value gives no common value; e.g. widths 20, 20 and 35 show blank.
    const std::vector<PropertyTarget> all = targets();
    if (all.size() == 1)
        return p.get(all.front());
    std::optional<QVariant> common;
    for (const PropertyTarget &t : all) {
        const std::optional<Property> own = ownProperty(t, p.key);
        if (!own)
            return std::nullopt;
        const QVariant value = own->get(t);
        if (common && *common != value)
            return std::nullopt;
        common = value;
    }
    return common;
}

template <class F> auto PropertyEditor::guarded(F f)
{
    // The generation is captured when the handler is made. rebuild raises generation_, so handlers
    // of a replaced form, still alive until deleted later, return without effect.
    return [this, generation = generation_, f](auto &&...args) {
        if (generation != generation_)
            return;
        // The argument check is made at compile time, so one wrapper fits signals with or without
        // arguments.
        if constexpr (std::is_invocable_v<F, decltype(args)...>)
            f(std::forward<decltype(args)>(args)...);
        else
            f(); // a signal's arguments the editor does not need (clicked's checked state)
    };
}

void PropertyEditor::scheduleRebuild()
{
    // Several requests before the event loop turns give one rebuild. A direct rebuild in between
    // clears the flag, so the timer then does nothing.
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
    // Raised before any new editor exists, so every handler of the old form is already inert.
    ++generation_;
    // Kept and restored after the new content is set, so the panel does not jump back to its top.
    const int scroll = verticalScrollBar()->value();
    const std::vector<PropertyTarget> t = targets();
    properties_ = propertiesOf(t);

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
        form->addRow(p.label, editorFor(p, commonValue(p), properties_));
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
    const std::vector<PropertyTarget> t = targets();
    // A different key list cannot reuse the form; the caller then rebuilds.
    if (keysOf(propertiesOf(t)) != keysOf(properties_))
        return false;
    for (const Property &p : properties_)
        if (QWidget *editor = widget()->findChild<QWidget *>(QStringLiteral("prop_") + p.key))
            setEditorValue(editor, p, commonValue(p));
    if (auto *title = widget()->findChild<QLabel *>(QStringLiteral("propertyTitle")))
        title->setText(selectionTitle(t));
    return true;
}

void PropertyEditor::setEditorValue(QWidget *editor, const Property &p, const Shown &value)
{
    // Showing a value must not read as an edit, or it would be applied again.
    const QSignalBlocker quiet(editor);
    const QString text = value ? value->toString() : QString();
    switch (p.type) {
    case PropertyType::Text: static_cast<QLineEdit *>(editor)->setText(text); break;
    case PropertyType::MultilineText: {
        auto *edit = static_cast<QPlainTextEdit *>(editor);
        // Replacing equal text would reset the cursor; this editor applies as typed, so its own
        // change returns here through refreshValues.
        if (edit->toPlainText() != text)
            edit->setPlainText(text);
        break;
    }
    case PropertyType::Number: static_cast<NumberSpin *>(editor)->showValue(value); break;
    case PropertyType::Integer: static_cast<QSpinBox *>(editor)->setValue(value ? value->toInt() : 0); break;
    case PropertyType::Bool: {
        auto *check = static_cast<QCheckBox *>(editor);
        // Tristate only while the values differ, where the partial state stands for them.
        check->setTristate(!value);
        check->setCheckState(!value ? Qt::PartiallyChecked : value->toBool() ? Qt::Checked : Qt::Unchecked);
        break;
    }
    // Index -1 leaves no entry selected when the choices differ.
    case PropertyType::Choice: static_cast<QComboBox *>(editor)->setCurrentIndex(value ? value->toInt() : -1); break;
    case PropertyType::Color: showColor(static_cast<QPushButton *>(editor), value); break;
    case PropertyType::FontFamily:
    case PropertyType::TextChoice:
    case PropertyType::DataSet:
    case PropertyType::DataField:
    case PropertyType::PageName: static_cast<QComboBox *>(editor)->setCurrentText(text); break;
    case PropertyType::Picture:
    case PropertyType::RichText: break; // buttons: nothing of the value to show
    }
}

QWidget *PropertyEditor::editorFor(const Property &p, const Shown &value, const std::vector<Property> &all)
{
    // A typed or chosen text is taken when it differs from what the objects share; an empty field
    // standing for differing values stays without effect until something is entered.
    const auto differs = [this, p](const QString &text, bool edited) {
        const Shown common = commonValue(p);
        // E.g. with a shared "A", entering "A" again changes nothing. With no shared value, an
        // empty text counts only if the user changed the field.
        return common ? text != common->toString() : !text.isEmpty() || edited;
    };
    QWidget *editor = nullptr;
    switch (p.type) {
    case PropertyType::Text: {
        auto *line = new QLineEdit;
        connect(line, &QLineEdit::editingFinished, this, guarded([this, p, line, differs] {
                    if (differs(line->text(), line->isModified()))
                        apply(p, line->text(), false);
                }));
        editor = line;
        break;
    }
    case PropertyType::MultilineText: {
        auto *text = new QPlainTextEdit;
        text->setFixedHeight(text->fontMetrics().lineSpacing() * 4 + 10);
        // Applied at every keystroke with merge set, so the changes of one property on one
        // selection share a merge key built in apply.
        connect(text, &QPlainTextEdit::textChanged, this, guarded([this, p, text] { apply(p, text->toPlainText(), true); }));
        editor = text;
        break;
    }
    case PropertyType::Number: {
        auto *spin = new NumberSpin(p.minimum, p.maximum);
        connect(spin, &QDoubleSpinBox::valueChanged, this, guarded([this, p, spin](double v) {
                    // Values reported while the spin still stands blank come from showing, not
                    // from the user.
                    if (spin->isBlank())
                        return;
                    {
                        const QSignalBlocker quiet(spin);
                        // Leaving blank with signals blocked, since raising the minimum could
                        // report another value.
                        spin->leaveBlank();
                    }
                    apply(p, v, true);
                }));
        editor = spin;
        break;
    }
    case PropertyType::Integer: {
        auto *spin = new QSpinBox;
        spin->setRange(int(p.minimum), int(p.maximum));
        spin->setKeyboardTracking(false);
        connect(spin, &QSpinBox::valueChanged, this, guarded([this, p](int v) { apply(p, v, true); }));
        editor = spin;
        break;
    }
    case PropertyType::Bool: {
        auto *check = new QCheckBox;
        connect(check, &QCheckBox::stateChanged, this, guarded([this, p, check](int state) {
                    // The partial state only displays differing values; it is never written.
                    if (state == Qt::PartiallyChecked)
                        return;
                    check->setTristate(false); // once chosen, the objects agree
                    apply(p, state == Qt::Checked, false);
                }));
        editor = check;
        break;
    }
    case PropertyType::Choice: {
        auto *combo = new QComboBox;
        fitToPanel(combo);
        combo->addItems(p.choices);
        connect(combo, &QComboBox::currentIndexChanged, this, guarded([this, p](int index) {
                    // Index -1 comes when the list is cleared or nothing is chosen.
                    if (index >= 0)
                        apply(p, index, false);
                }));
        editor = combo;
        break;
    }
    case PropertyType::Color: {
        auto *button = panelButton();
        connect(button, &QPushButton::clicked, this, guarded([this, p] {
                    // The dialog starts from the shared colour, or from black when the colours
                    // differ. Cancelling gives an invalid colour, which is not applied.
                    const QColor start = commonValue(p).value_or(QVariant::fromValue(QColor(Qt::black))).value<QColor>();
                    const QColor chosen = QColorDialog::getColor(start, this, p.label);
                    if (chosen.isValid())
                        apply(p, chosen, false);
                }));
        editor = button;
        break;
    }
    case PropertyType::FontFamily: {
        auto *fonts = new QFontComboBox;
        fitToPanel(fonts);
        // The stored family stays even when this machine lacks it; only a choice replaces it.
        if (value)
            fonts->setCurrentFont(QFont(value->toString()));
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
        // Data sets offer the binding names followed by the report's query names. Page names are
        // added to the property's own choices.
        if (p.type == PropertyType::DataSet) {
            items = bindings_;
            for (const auto &q : doc_.report().queries)
                items << q.name;
        }
        else if (p.type == PropertyType::PageName)
            for (const auto &page : doc_.report().pages)
                items << page->name;
        else if (p.type == PropertyType::DataField)
            for (const Property &other : all)
                if (other.key == QLatin1String("dataSet"))
                    if (const Shown dataSet = commonValue(other))
                        items = fieldsOf_(dataSet->toString());
        // Created empty; the value is set with signals blocked at the end of this method.
        QComboBox *combo = editableCombo(items, QString());
        const auto take = guarded([this, p, combo, differs] {
            if (differs(combo->currentText(), combo->lineEdit()->isModified()))
                apply(p, combo->currentText(), false);
        });
        // textActivated covers a pick from the list and editingFinished covers typing. Both may
        // fire for one entry, and differs keeps the second from applying the same text again.
        connect(combo, &QComboBox::textActivated, this, take);
        connect(combo->lineEdit(), &QLineEdit::editingFinished, this, take);
        editor = combo;
        break;
    }
    case PropertyType::RichText: {
        auto *button = panelButton(QStringLiteral("Text bearbeiten …"));
        connect(button, &QPushButton::clicked, this, guarded([this, p] {
                    const QString rtf = commonValue(p).value_or(QVariant()).toString();
                    if (const auto edited = editRichText(this, p.label, rtf))
                        apply(p, *edited, false);
                }));
        editor = button;
        break;
    }
    case PropertyType::Picture: {
        // "Bild laden" appears only when all targets share an empty picture; differing or loaded
        // pictures offer another one.
        const bool empty = value && value->toByteArray().isEmpty();
        auto *button = panelButton(empty ? QStringLiteral("Bild laden …") : QStringLiteral("Anderes Bild laden …"));
        connect(button, &QPushButton::clicked, this, guarded([this, p] {
                    const QString file = QFileDialog::getOpenFileName(
                        this, QStringLiteral("Bild laden"), QString(),
                        QStringLiteral("Bilder (*.jpg *.jpeg *.png *.bmp *.gif)"));
                    if (file.isEmpty())
                        return;
                    QFile in(file);
                    // A file that cannot be opened gives no bytes, which fromData rejects as well,
                    // so one error covers both cases.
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
    // Set before the object name, so refreshValues can find the editor later by "prop_<key>".
    setEditorValue(editor, p, value);
    editor->setObjectName(QStringLiteral("prop_") + p.key);
    return editor;
}

void PropertyEditor::apply(const Property &p, const QVariant &value, bool merge)
{
    const QStringList before = keysOf(properties_);
    const Selection s = doc_.selection();
    // The merge key names the property and the exact selection, e.g. "width@0/2/2.0/2.3" for page
    // 0, band 2 and objects 0 and 3 of band 2, so only edits of one property on one selection
    // share a key.
    QString where = QStringLiteral("%1/%2").arg(s.page).arg(s.band);
    for (ObjectRef ref : s.objects())
        where += QStringLiteral("/%1.%2").arg(ref.band).arg(ref.object);
    const QString mergeKey = merge ? p.key + QLatin1Char('@') + where : QString();
    // While the document changes, its notifications must not replace the editor whose handler is
    // still running.
    applying_ = true;
    try {
        doc_.change(QStringLiteral("%1 ändern").arg(p.label), [&p, &value](Report &r, Selection &sel) {
            // Each object through its own kind's property: one key may reach different fields.
            for (const PropertyTarget &t : targetsOf(r, sel))
                if (const std::optional<Property> own = ownProperty(t, p.key))
                    own->set(t, value);
        }, mergeKey);
    } catch (const std::exception &e) {
        // Cleared before the message shows, so notifications after the failure are handled again.
        applying_ = false;
        ui::showError(QString::fromUtf8(e.what()));
        scheduleRebuild(); // the editor shows the value that stayed
        return;
    }
    applying_ = false;
    // The title may change with the value, as when a name is edited.
    if (auto *title = widget()->findChild<QLabel *>(QStringLiteral("propertyTitle")))
        title->setText(selectionTitle(targets()));
    if (keysOf(propertiesOf(targets())) != before)
        scheduleRebuild(); // e.g. a custom paper size brings its width and height
}

} // namespace report::designer
