#pragma once
// The property editor: one editor per property of the selected object, band or page. For several
// selected objects it offers the properties they have in common; a value they do not share shows
// empty, and a value entered applies to all of them. Every edit is one undoable step of the
// document; a refused value shows its reason and the old value returns.

#include "platform/report/designer/DesignerDocument.h"
#include "platform/report/designer/Properties.h"

#include <QScrollArea>
#include <functional>
#include <optional>

namespace report::designer {

// The field names of a data source, by its binding name.
using FieldLister = std::function<QStringList(const QString &binding)>;

class PropertyEditor : public QScrollArea {
    Q_OBJECT
public:
    PropertyEditor(DesignerDocument &doc, QStringList bindings, FieldLister fieldsOf, QWidget *parent = nullptr);

private:
    void rebuild();
    // Shows the values of the same properties again (after a move or an undo); false when the
    // selection now has other properties and the editors must be built anew.
    bool refreshValues();
    // The value to show: none when the selected objects differ in it.
    using Shown = std::optional<QVariant>;
    static void setEditorValue(QWidget *editor, const Property &property, const Shown &value);
    void scheduleRebuild();
    // One target per selected object, or the selected band or page.
    std::vector<PropertyTarget> targets() const;
    Shown commonValue(const Property &property) const;
    QWidget *editorFor(const Property &property, const Shown &value, const std::vector<Property> &all);
    void apply(const Property &property, const QVariant &value, bool merge);
    // Runs `f` only while the editors built in this generation are the current ones: an editor
    // being replaced may still report its last change, which belongs to the old selection.
    template <class F> auto guarded(F f);

    DesignerDocument &doc_;
    QStringList bindings_;
    FieldLister fieldsOf_;
    std::vector<Property> properties_;
    int generation_ = 0;
    bool applying_ = false;
    bool rebuildPending_ = false;
};

} // namespace report::designer
