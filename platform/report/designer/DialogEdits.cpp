/*
 * Builds the undoable edits of dialog pages and their controls. Each public function checks the
 * selection first, then hands doc.change a lambda that edits the Report and rewrites the
 * Selection, so the undo step and the new selection come from one call. New controls take their
 * name from uniqueName over the whole report and their size from defaultSize; the OK and Abbrechen
 * buttons of a new page are made through button, which builds on makeControl. The kind captions
 * also name the undo steps, as in "Memo einfügen".
 */
#include "platform/report/designer/DialogEdits.h"

#include "platform/report/designer/LayoutEdits.h"

namespace report::designer {
namespace {

// Width and height in form pixels of a newly placed control; Edit, ComboBox and DateEdit fall to
// the default of 120 by 21.
QSize defaultSize(DialogControl::Kind kind)
{
    switch (kind) {
    case DialogControl::Kind::Label: return {80, 16};
    case DialogControl::Kind::Memo: return {180, 60};
    case DialogControl::Kind::CheckBox: return {120, 20};
    case DialogControl::Kind::Button: return {75, 25};
    default: return {120, 21};
    }
}

// Label, CheckBox and Button start out showing their own name, so a new Label1 reads "Label1"; a
// DateEdit starts at today's date. The name is checked against the report as it stands, so each
// control must be added before the next one is made.
DialogControl makeControl(const Report &report, DialogControl::Kind kind, QPoint at)
{
    DialogControl c;
    c.kind = kind;
    c.name = uniqueName(report, controlKindName(kind));
    c.geometry = QRect(at, defaultSize(kind));
    switch (kind) {
    case DialogControl::Kind::Label:
    case DialogControl::Kind::CheckBox:
    case DialogControl::Kind::Button: c.text = c.name; break;
    case DialogControl::Kind::DateEdit: c.date = QDate::currentDate(); break;
    default: break;
    }
    return c;
}

// Like any new button, but captioned with `caption` instead of its name and closing the dialog
// with `result`.
DialogControl button(const Report &report, const QString &caption, DialogControl::ModalResult result, QPoint at)
{
    DialogControl c = makeControl(report, DialogControl::Kind::Button, at);
    c.text = caption;
    c.modalResult = result;
    return c;
}

} // namespace

QString controlKindName(DialogControl::Kind kind)
{
    // Indexed by the enum's value, so this order must stay that of DialogControl::Kind, from Label
    // to Button.
    static const char *const names[] = {"Label", "Edit", "Memo", "CheckBox", "ComboBox", "DateEdit", "Button"};
    return QLatin1String(names[int(kind)]);
}

QString controlKindCaption(DialogControl::Kind kind)
{
    switch (kind) {
    case DialogControl::Kind::Label: return QStringLiteral("Text");
    case DialogControl::Kind::Edit: return QStringLiteral("Eingabefeld");
    case DialogControl::Kind::Memo: return QStringLiteral("Memo");
    case DialogControl::Kind::CheckBox: return QStringLiteral("Kontrollkästchen");
    case DialogControl::Kind::ComboBox: return QStringLiteral("Auswahlliste");
    case DialogControl::Kind::DateEdit: return QStringLiteral("Datum");
    case DialogControl::Kind::Button: return QStringLiteral("Schaltfläche");
    }
    // Reached only for a value outside the enumerators; the caption is then empty.
    return {};
}

void addDialogPage(DesignerDocument &doc)
{
    doc.change(QStringLiteral("Dialog hinzufügen"), [](Report &r, Selection &s) {
        DialogPage page;
        page.name = uniqueName(r, QStringLiteral("DialogPage"));
        page.caption = QStringLiteral("Bericht");
        r.dialogs.push_back(page);
        // Added one by one: the second button's name must see the first.
        DialogPage &added = r.dialogs.back();
        // The buttons sit at the page's lower right: with width W and height H, OK spans W-170 to
        // W-95 and Abbrechen W-85 to W-10 (75 wide each), both from H-35 to H-10, leaving 10
        // pixels between them and to the edges.
        const int top = page.size.height() - 35;
        added.controls.push_back(button(r, QStringLiteral("OK"), DialogControl::ModalResult::Ok, {page.size.width() - 170, top}));
        added.controls.push_back(
            button(r, QStringLiteral("Abbrechen"), DialogControl::ModalResult::Cancel, {page.size.width() - 85, top}));
        // The new page is the last in the list; the report page in the selection is kept.
        s = Selection::ofDialog(s.page, int(r.dialogs.size()) - 1);
    });
}

bool deleteDialogPage(DesignerDocument &doc)
{
    const int dialog = doc.selection().dialog;
    if (dialog < 0)
        return false;
    doc.change(QStringLiteral("Dialog löschen"), [dialog](Report &r, Selection &s) {
        r.dialogs.erase(r.dialogs.begin() + dialog);
        // The dialog now at the erased index is selected, or the new last one: deleting index 2 of
        // 3 selects 1. With no dialogs left only the report page stays selected.
        s = r.dialogs.empty() ? Selection(s.page) : Selection::ofDialog(s.page, std::min(dialog, int(r.dialogs.size()) - 1));
    });
    return true;
}

void addDialogControl(DesignerDocument &doc, DialogControl::Kind kind, QPoint at)
{
    // Without a selected dialog page there is nowhere to put the control, and nothing changes.
    if (doc.selection().dialog < 0)
        return;
    doc.change(QStringLiteral("%1 einfügen").arg(controlKindCaption(kind)), [kind, at](Report &r, Selection &s) {
        auto &controls = r.dialogs[size_t(s.dialog)].controls;
        controls.push_back(makeControl(r, kind, at));
        // The new control is last in the list, and it becomes the selection.
        s = Selection::ofDialog(s.page, s.dialog, int(controls.size()) - 1);
    });
}

void setControlGeometry(DesignerDocument &doc, const QRect &geometry, const QString &mergeKey)
{
    if (doc.selection().control < 0)
        return;
    // Each side below 4 pixels is raised to 4, keeping the top-left corner: a requested 2 by 10
    // becomes 4 by 10.
    const QRect g(geometry.topLeft(), geometry.size().expandedTo(QSize(4, 4)));
    doc.change(
        QStringLiteral("Steuerelement verschieben"),
        [g](Report &r, Selection &s) { r.dialogs[size_t(s.dialog)].controls[size_t(s.control)].geometry = g; }, mergeKey);
}

bool deleteDialogControl(DesignerDocument &doc)
{
    if (doc.selection().control < 0)
        return false;
    doc.change(QStringLiteral("Steuerelement löschen"), [](Report &r, Selection &s) {
        auto &controls = r.dialogs[size_t(s.dialog)].controls;
        controls.erase(controls.begin() + s.control);
        // The dialog page stays selected, with no control.
        s = Selection::ofDialog(s.page, s.dialog);
    });
    return true;
}

} // namespace report::designer
