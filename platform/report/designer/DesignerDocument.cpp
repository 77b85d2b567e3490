/*
 * Keeps the report being designed, its selection and an undo stack of whole-layout snapshots.
 * change() runs an edit on the live report, serializes the result and pushes a SnapshotCommand
 * holding the bytes from before and after. Undo and redo rebuild the report from those bytes
 * through restore(), which validates the stored selection against the rebuilt layout. The script
 * is left out of snapshots and carried across restores, so its modified state is tracked by
 * savedScript_ instead of the undo stack. current_ holds the bytes the report matched after the
 * latest step.
 */
#include "platform/report/designer/DesignerDocument.h"

#include "platform/report/LayoutFormat.h"

#include <algorithm>
#include <utility>

namespace report::designer {

Selection Selection::ofObjects(int page, const std::vector<ObjectRef> &objects)
{
    // With no objects, only the page is selected.
    if (objects.empty())
        return Selection(page);
    return Selection(page, objects.front().band, objects.front().object, {objects.begin() + 1, objects.end()});
}

Selection Selection::ofDialog(int page, int dialog, int control)
{
    Selection s(page);
    s.dialog = dialog;
    s.control = control;
    return s;
}

std::vector<ObjectRef> Selection::objects() const
{
    // When object is -1, the result is empty even if `others` is not.
    if (object < 0)
        return {};
    std::vector<ObjectRef> all{{band, object}};
    all.insert(all.end(), others.begin(), others.end());
    return all;
}

bool Selection::contains(ObjectRef ref) const
{
    const std::vector<ObjectRef> all = objects();
    return std::find(all.begin(), all.end(), ref) != all.end();
}

std::vector<ReportObject *> selectedObjects(Report &report, const Selection &selection)
{
    std::vector<ReportObject *> objects;
    ReportPage &page = *report.pages[size_t(selection.page)];
    // Indices are not checked, so the selection must refer to existing bands and objects.
    for (ObjectRef ref : selection.objects())
        objects.push_back(page.bands[size_t(ref.band)]->objects[size_t(ref.object)].get());
    return objects;
}

Selection selectionOf(const ReportPage &page, int pageIndex, const std::vector<ReportObject *> &objects)
{
    std::vector<ObjectRef> refs;
    // Every band is searched for each object, in the given order. An object that is not found is
    // skipped, so the result can be shorter than the input.
    for (const ReportObject *object : objects)
        for (int b = 0; b < int(page.bands.size()); ++b) {
            const auto &list = page.bands[size_t(b)]->objects;
            for (int o = 0; o < int(list.size()); ++o)
                if (list[size_t(o)].get() == object)
                    refs.push_back({b, o});
        }
    return Selection::ofObjects(pageIndex, refs);
}

class SnapshotCommand : public QUndoCommand {
public:
    SnapshotCommand(DesignerDocument &doc, const QString &text, QByteArray before, QByteArray after,
                    Selection selectionBefore, Selection selectionAfter, QString mergeKey)
        : QUndoCommand(text), doc_(doc), before_(std::move(before)), after_(std::move(after)),
          selectionBefore_(selectionBefore), selectionAfter_(selectionAfter), mergeKey_(std::move(mergeKey))
    {
    }

    // The change is already made when the command is pushed.
    void redo() override
    {
        // QUndoStack::push calls redo() at once. pushed_ skips that first call, and later redos
        // restore the snapshot from after the step.
        if (pushed_)
            doc_.restore(after_, selectionAfter_);
        pushed_ = true;
    }
    void undo() override { doc_.restore(before_, selectionBefore_); }
    // With id -1, Qt never tries to merge. Keyed commands share id 1, and mergeWith then compares
    // their keys.
    int id() const override { return mergeKey_.isEmpty() ? -1 : 1; }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const SnapshotCommand *>(other);
        if (next->mergeKey_ != mergeKey_)
            return false;
        // The merged step keeps its own `before` and takes the newer `after`, so one undo goes
        // back before the whole run.
        after_ = next->after_;
        selectionAfter_ = next->selectionAfter_;
        return true;
    }

private:
    DesignerDocument &doc_;
    QByteArray before_, after_;
    Selection selectionBefore_, selectionAfter_;
    QString mergeKey_;
    bool pushed_ = false;
};

DesignerDocument::DesignerDocument(std::unique_ptr<Report> report, QObject *parent)
    : QObject(parent), report_(std::move(report)), savedScript_(report_->script)
{
    if (report_->pages.empty()) {
        // Every layout the designer shows has a page to draw on.
        report_->pages.push_back(std::make_unique<ReportPage>());
        report_->pages.back()->name = QStringLiteral("Page1");
    }
    // This is the baseline that the first change() compares against.
    current_ = snapshot();
}

DesignerDocument::~DesignerDocument()
{
    // The commands refer to this document; they go first.
    undo_.clear();
}

Selection DesignerDocument::validated(Selection s) const
{
    const int pages = int(report_->pages.size());
    // The page index is clamped to the layout's pages; the constructor gives every layout at least
    // one.
    s.page = std::clamp(s.page, 0, pages - 1);
    if (s.dialog >= 0) {
        if (s.dialog >= int(report_->dialogs.size()))
            return Selection(s.page);
        const int controls = int(report_->dialogs[size_t(s.dialog)].controls.size());
        // A control past the end becomes -1, which selects the dialog alone.
        return Selection::ofDialog(s.page, s.dialog, s.control < controls ? s.control : -1);
    }
    const ReportPage &page = *report_->pages[size_t(s.page)];
    const auto exists = [&page](ObjectRef ref) {
        return ref.band >= 0 && ref.band < int(page.bands.size()) && ref.object >= 0
               && ref.object < int(page.bands[size_t(ref.band)]->objects.size());
    };
    if (s.object >= 0 || !s.others.empty()) {
        // A group keeps the objects that still exist, each once; the first of them leads.
        std::vector<ObjectRef> candidates{{s.band, s.object}};
        candidates.insert(candidates.end(), s.others.begin(), s.others.end());
        std::vector<ObjectRef> kept;
        for (ObjectRef ref : candidates)
            if (exists(ref) && std::find(kept.begin(), kept.end(), ref) == kept.end())
                kept.push_back(ref);
        if (!kept.empty())
            return Selection::ofObjects(s.page, kept);
        // When no object survives, the selection falls back to its band if the band exists, and
        // otherwise to the page.
        s.object = -1;
        s.others.clear();
    }
    if (s.band < 0 || s.band >= int(page.bands.size()))
        s.band = -1;
    return s;
}

void DesignerDocument::select(Selection s)
{
    s = validated(s);
    // Nothing is emitted when the selection is unchanged.
    if (s == selection_)
        return;
    selection_ = s;
    emit selectionChanged();
}

QByteArray DesignerDocument::snapshot() const
{
    // The script is lent out of the layout for the moment of writing it.
    const QString script = std::exchange(report_->script, QString());
    QByteArray bytes = saveLayout(*report_);
    report_->script = script;
    return bytes;
}

ReportPage *DesignerDocument::currentPage() const { return report_->pages[size_t(selection_.page)].get(); }

Band *DesignerDocument::selectedBand() const
{
    return selection_.band < 0 ? nullptr : currentPage()->bands[size_t(selection_.band)].get();
}

ReportObject *DesignerDocument::selectedObject() const
{
    // A validated selection with an object also has its band, so selectedBand() is not null here.
    return selection_.object < 0 ? nullptr : selectedBand()->objects[size_t(selection_.object)].get();
}

void DesignerDocument::change(const QString &text, const Edit &edit, const QString &mergeKey)
{
    const Selection before = selection_;
    Selection after = selection_;
    try {
        // The edit works on the live report. If it throws, the report is rebuilt from current_ and
        // the exception passes on.
        edit(*report_, after);
    } catch (...) {
        restore(current_, before);
        throw;
    }
    QByteArray bytes = snapshot();
    if (bytes == current_ && after == before)
        return; // nothing changed: no step to undo
    // The command must take current_ before current_ is overwritten with the new bytes.
    auto *command = new SnapshotCommand(*this, text, current_, bytes, before, after, mergeKey);
    current_ = std::move(bytes);
    // The selection is validated and its signal emitted before the push, whose first redo does
    // nothing.
    select(after);
    undo_.push(command);
    emit changed();
}

void DesignerDocument::restore(const QByteArray &layout, const Selection &s)
{
    // The rebuilt report takes the live script, because snapshots hold none.
    std::unique_ptr<Report> restored = loadLayout(layout);
    restored->script = report_->script;
    report_ = std::move(restored);
    current_ = layout;
    const Selection before = selection_;
    selection_ = validated(s);
    if (selection_ != before)
        emit selectionChanged();
    emit changed();
}

void DesignerDocument::setScript(const QString &script) { report_->script = script; }

// The layout counts as modified when the undo stack is away from its clean index or the script
// differs from the last saved one.
bool DesignerDocument::isModified() const { return !undo_.isClean() || report_->script != savedScript_; }

void DesignerDocument::markSaved()
{
    undo_.setClean();
    savedScript_ = report_->script;
}

} // namespace report::designer
