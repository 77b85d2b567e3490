#pragma once
// The report designer: a modal dialog on one layout. Its pages are tabs, followed by its dialog
// pages (forms the report shows before it prints) and the page "Code" with the report's script; bands and objects are drawn to scale and edited with the mouse,
// the keyboard, the toolbar and the property editor; fields are dragged from the data tree onto
// bands; every change can be undone. It keeps no file of its own: saving hands the layout's bytes
// to the caller.
//
//   report::ReportDesigner designer(std::move(layout), sources, {"frDBDataSetReportSQL1"}, parent);
//   designer.setSaveHandler([&](const QByteArray &bytes) { store(bytes); });  // throws to refuse
//   designer.setPreviewHandler([&](const report::Report &layout) { showPreview(layout); });
//   designer.setQueryRunner(&runner);   // optional: fields of the layout's own queries
//   designer.exec();

#include "platform/report/DataSource.h"
#include "platform/report/ReportModel.h"

#include <QDialog>
#include <QList>
#include <QRectF>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolBar;
class QsciScintilla;

namespace report {

class QueryRunner;

namespace designer {
class DataTree;
class DesignerDocument;
class DialogCanvas;
class PageCanvas;
class PropertyEditor;
} // namespace designer

class ReportDesigner : public QDialog {
    Q_OBJECT
public:
    // `bindings`: the names of the data sources the layout may use, shown with their fields.
    ReportDesigner(std::unique_ptr<Report> layout, const DataSources &sources, const QStringList &bindings,
                   QWidget *parent = nullptr);
    ~ReportDesigner() override;

    // Receives the layout as bytes; an exception refuses the save: its message is shown and the
    // changes stay unsaved in the designer.
    using SaveHandler = std::function<void(const QByteArray &layout)>;
    void setSaveHandler(SaveHandler handler);
    // Prepares and shows the layout as it stands (with its script).
    using PreviewHandler = std::function<void(const Report &layout)>;
    void setPreviewHandler(PreviewHandler handler);
    // Lets the data tree show the fields of the layout's own queries.
    void setQueryRunner(QueryRunner *runner);
    // "Abfragen": the layout's own queries, added, edited and deleted as undoable steps.
    void editQueries();

    // "Speichern" (also "Speichern unter"): true when the caller stored the layout.
    bool save();
    void preview();
    bool isModified() const;
    // The layout as it stands, with the script of the code page.
    const Report &layout() const;

    designer::DesignerDocument &document() { return *doc_; }
    designer::PageCanvas &canvas() { return *canvas_; }
    designer::DialogCanvas &dialogCanvas() { return *dialogCanvas_; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The edit bar (save, undo, pages, preview) and the tool bar (bands, objects, grid, zoom), with
    // the menu "Bearbeiten".
    void buildToolBars(QToolBar *editBar, QToolBar *toolBar, QMenu *editMenu);
    // Alignment and order: a tool bar of their own and the menu "Ausrichten".
    void buildArrangeBar(QToolBar *bar, QMenu *menu);
    QWidget *buildStatusBar();
    // What the selection allows; nothing of the layout while the code page is shown.
    void updateActions();
    // The selection's place and size in the status bar; `dragged` while its first object is dragged.
    void showSelectionStatus(const std::optional<QRectF> &dragged = std::nullopt);
    void showPointer(int band, QPointF mm);
    QWidget *buildCodePage();
    void syncTabs();
    void tabChosen(int index);
    void updateTitle();
    // The selected objects to the clipboard (false when none is selected), and back into the selected band.
    bool copyToClipboard();
    void pasteFromClipboard();
    // What a double-clicked text or rich-text object shows, in an editor of its own.
    void editContent();
    // Asks whether to save unsaved changes; false keeps the designer open.
    bool mayClose();

    std::unique_ptr<designer::DesignerDocument> doc_;
    designer::PageCanvas *canvas_ = nullptr;
    designer::DialogCanvas *dialogCanvas_ = nullptr;
    designer::DataTree *dataTree_ = nullptr;
    designer::PropertyEditor *properties_ = nullptr;
    QTabBar *tabs_ = nullptr;
    QStackedWidget *stack_ = nullptr;
    QsciScintilla *code_ = nullptr;
    QAction *saveAction_ = nullptr;
    QAction *saveAsAction_ = nullptr;
    QAction *previewAction_ = nullptr;
    QAction *undoAction_ = nullptr;
    QAction *redoAction_ = nullptr;
    QList<QAction *> layoutActions_; // off while the code page is shown
    QList<QAction *> alignActions_;  // in the order of designer::Alignment
    QList<QAction *> pageTools_;     // bands and objects: shown on report pages
    QList<QAction *> dialogTools_;   // controls: shown on dialog pages
    QAction *frontAction_ = nullptr;
    QAction *backAction_ = nullptr;
    QLabel *pointerStatus_ = nullptr;
    QLabel *selectionStatus_ = nullptr;
    QStringList bindings_;
    SaveHandler saveHandler_;
    PreviewHandler previewHandler_;
    bool closing_ = false;
};

} // namespace report
