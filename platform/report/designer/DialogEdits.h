#pragma once
// The designer's edits of dialog pages: each is one undoable step of the document and selects
// what it made or changed. The selected dialog page and control are those of the selection.

#include "platform/report/designer/DesignerDocument.h"

#include <QPoint>
#include <QRect>

namespace report::designer {

// The kind's name as scripts know it ("Edit" for Edit1) and its German caption for the tool bar.
QString controlKindName(DialogControl::Kind kind);
QString controlKindCaption(DialogControl::Kind kind);
inline constexpr int ControlKindCount = int(DialogControl::Kind::Button) + 1;

// "Dialog hinzufügen": a new dialog page with the buttons OK and Abbrechen, after the others.
void addDialogPage(DesignerDocument &doc);
// The selected dialog page; false when none is selected.
bool deleteDialogPage(DesignerDocument &doc);
// A new control of that kind with its top-left corner at `at` (pixels in the form).
void addDialogControl(DesignerDocument &doc, DialogControl::Kind kind, QPoint at);
// Moves or resizes the selected control; consecutive steps with the same mergeKey are one undo step.
void setControlGeometry(DesignerDocument &doc, const QRect &geometry, const QString &mergeKey = {});
// The selected control; false when none is selected.
bool deleteDialogControl(DesignerDocument &doc);

} // namespace report::designer
