#pragma once
// The layout the designer works on, what is selected in it, and its undo history. Every change goes
// through change(): the layout is kept as bytes before and after, so undo and redo restore whole
// states and can never get out of step with the model (layouts are small). The report's script is
// edited on the code page, which has its own undo; restoring a state leaves the script alone.

#include "platform/report/ReportModel.h"

#include <QObject>
#include <QUndoStack>
#include <functional>
#include <memory>
#include <vector>

namespace report::designer {

// An object of the current page: its band and its place in the band's list.
struct ObjectRef {
    int band = -1;
    int object = -1;
    bool operator==(const ObjectRef &) const = default;
};

// What is selected: a page (band -1), a band of it (object -1), or objects of the page; or, when
// `dialog` is set, a dialog page (control -1) or one of its controls, `page` staying the report page
// shown last. The first
// selected object is band/object; it leads the group (alignment follows it, the grid holds it).
// Further objects, in the order they were added, are in `others`.
struct Selection {
    Selection(int page = 0, int band = -1, int object = -1, std::vector<ObjectRef> others = {})
        : page(page), band(band), object(object), others(std::move(others))
    {
    }
    // The objects in that order on `page`; none selects the page.
    static Selection ofObjects(int page, const std::vector<ObjectRef> &objects);
    static Selection ofDialog(int page, int dialog, int control = -1);

    int page;
    int band;
    int object;
    std::vector<ObjectRef> others;
    int dialog = -1;
    int control = -1;

    // Every selected object, the first one first.
    std::vector<ObjectRef> objects() const;
    bool contains(ObjectRef ref) const;
    bool isMultiple() const { return object >= 0 && !others.empty(); }
    bool operator==(const Selection &) const = default;
};

// For edits that move objects about: the selected objects themselves, and the selection of the
// given objects of a page wherever they are afterwards.
std::vector<ReportObject *> selectedObjects(Report &report, const Selection &selection);
Selection selectionOf(const ReportPage &page, int pageIndex, const std::vector<ReportObject *> &objects);

class DesignerDocument : public QObject {
    Q_OBJECT
public:
    explicit DesignerDocument(std::unique_ptr<Report> report, QObject *parent = nullptr);
    ~DesignerDocument() override;

    const Report &report() const { return *report_; }
    QUndoStack &undoStack() { return undo_; }

    const Selection &selection() const { return selection_; }
    // Out-of-range parts of the selection are dropped (an object of a band that no longer exists).
    void select(Selection selection);
    ReportPage *currentPage() const;
    Band *selectedBand() const;
    // The first selected object.
    ReportObject *selectedObject() const;

    // Applies `edit` as one undoable step named `text`; the edit may set the selection that follows
    // it. Consecutive changes with the same non-empty mergeKey become one step (typing into a
    // property). An edit that throws leaves the layout as it was.
    using Edit = std::function<void(Report &, Selection &)>;
    void change(const QString &text, const Edit &edit, const QString &mergeKey = {});

    void setScript(const QString &script);
    // Whether anything changed since the layout was opened or last saved.
    bool isModified() const;
    void markSaved();

signals:
    void changed();
    void selectionChanged();

private:
    friend class SnapshotCommand;
    void restore(const QByteArray &layout, const Selection &selection);
    Selection validated(Selection selection) const;
    // The layout as bytes without its script.
    QByteArray snapshot() const;

    std::unique_ptr<Report> report_;
    QByteArray current_; // the snapshot after the last step
    Selection selection_;
    QUndoStack undo_;
    QString savedScript_;
};

} // namespace report::designer
