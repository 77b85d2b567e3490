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

namespace report::designer {

// What is selected: a page (band -1), a band of it (object -1), or an object of that band.
struct Selection {
    int page = 0;
    int band = -1;
    int object = -1;
    bool operator==(const Selection &) const = default;
};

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
