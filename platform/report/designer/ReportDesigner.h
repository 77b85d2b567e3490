#pragma once
// The report designer: a modal dialog on one layout. Its pages are tabs, followed by the page
// "Code" with the report's script; bands and objects are drawn to scale and edited with the mouse,
// the keyboard, the toolbar and the property editor; fields are dragged from the data tree onto
// bands; every change can be undone. It keeps no file of its own: saving hands the layout's bytes
// to the caller.
//
//   report::ReportDesigner designer(std::move(layout), sources, {"frDBDataSetReportSQL1"}, parent);
//   designer.setSaveHandler([&](const QByteArray &bytes) { store(bytes); });  // throws to refuse
//   designer.setPreviewHandler([&](const report::Report &layout) { showPreview(layout); });
//   designer.exec();

#include "platform/report/DataSource.h"
#include "platform/report/ReportModel.h"

#include <QDialog>
#include <QList>
#include <functional>
#include <memory>

class QAction;
class QStackedWidget;
class QTabBar;
class QToolBar;
class QsciScintilla;

namespace report {

namespace designer {
class DataTree;
class DesignerDocument;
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

    // "Speichern" (also "Speichern unter"): true when the caller stored the layout.
    bool save();
    void preview();
    bool isModified() const;
    // The layout as it stands, with the script of the code page.
    const Report &layout() const;

    designer::DesignerDocument &document() { return *doc_; }
    designer::PageCanvas &canvas() { return *canvas_; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The edit bar (save, undo, pages, preview) and the tool bar (bands, objects, grid, zoom).
    void buildToolBars(QToolBar *editBar, QToolBar *toolBar);
    QWidget *buildCodePage();
    void syncTabs();
    void tabChosen(int index);
    void updateTitle();
    // The selected object to the clipboard (false when none is selected), and back into the selected band.
    bool copyToClipboard();
    void pasteFromClipboard();
    // What a double-clicked text or rich-text object shows, in an editor of its own.
    void editContent();
    // Asks whether to save unsaved changes; false keeps the designer open.
    bool mayClose();

    std::unique_ptr<designer::DesignerDocument> doc_;
    designer::PageCanvas *canvas_ = nullptr;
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
    SaveHandler saveHandler_;
    PreviewHandler previewHandler_;
    bool closing_ = false;
};

} // namespace report
