#include "platform/report/designer/ReportDesigner.h"

#include "platform/report/LayoutFormat.h"
#include "platform/report/ReportError.h"
#include "platform/report/designer/Arrange.h"
#include "platform/report/designer/ArrangeIcons.h"
#include "platform/report/designer/ContentDialogs.h"
#include "platform/report/designer/DataTree.h"
#include "platform/report/designer/QueryDialogs.h"
#include "platform/report/designer/DesignerActions.h"
#include "platform/report/designer/DesignerDocument.h"
#include "platform/report/designer/DialogCanvas.h"
#include "platform/report/designer/DialogEdits.h"
#include "platform/report/designer/LayoutEdits.h"
#include "platform/report/designer/PageCanvas.h"
#include "platform/report/designer/PropertyEditor.h"
#include "platform/ui/MessageBoxes.h"

#include <Qsci/qscilexerpascal.h>
#include <Qsci/qsciscintilla.h>
#include <QActionGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace report {

using namespace designer;

namespace {
const QString CodeTab = QStringLiteral("Code");
// The widgets of the central stack.
enum { PageStack, CodeStack, DialogStack };
constexpr const char *ObjectMimeType = "application/x-stufarium-report-object";

QString mm(double value) { return QString::number(value, 'f', 1) + QStringLiteral(" mm"); }

QString geometryText(const QString &name, const QRectF &g)
{
    return QStringLiteral("%1: Links %2, Oben %3, Breite %4, Höhe %5").arg(name, mm(g.left()), mm(g.top()), mm(g.width()), mm(g.height()));
}
} // namespace

ReportDesigner::ReportDesigner(std::unique_ptr<Report> layout, const DataSources &sources, const QStringList &bindings,
                               QWidget *parent)
    : QDialog(parent), doc_(std::make_unique<DesignerDocument>(std::move(layout))), bindings_(bindings)
{
    setObjectName(QStringLiteral("ReportDesigner"));
    setModal(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1200, 800);

    canvas_ = new PageCanvas(*doc_);
    dialogCanvas_ = new DialogCanvas(*doc_);
    dataTree_ = new DataTree(sources, bindings);
    dataTree_->setQueries(doc_->report().queries);
    properties_ = new PropertyEditor(*doc_, bindings, [this](const QString &binding) { return dataTree_->fieldsOf(binding); });

    auto *menuBar = new QMenuBar;
    auto *editBar = new QToolBar;
    auto *toolBar = new QToolBar;
    auto *arrangeBar = new QToolBar;
    QMenu *editMenu = menuBar->addMenu(QStringLiteral("Bearbeiten"));
    QMenu *arrangeMenu = menuBar->addMenu(QStringLiteral("Ausrichten"));
    buildToolBars(editBar, toolBar, editMenu);
    buildArrangeBar(arrangeBar, arrangeMenu);
    QAction *queries = menuBar->addMenu(QStringLiteral("Daten"))->addAction(QStringLiteral("Abfragen…"), this,
                                                                           &ReportDesigner::editQueries);
    queries->setObjectName(QStringLiteral("queriesAction"));
    layoutActions_ << queries;
    canvas_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(canvas_, &QWidget::customContextMenuRequested, this, [this, editMenu, arrangeMenu](const QPoint &at) {
        QMenu menu;
        menu.addActions(editMenu->actions());
        menu.addSeparator();
        menu.addMenu(arrangeMenu);
        menu.exec(canvas_->mapToGlobal(at));
    });

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("canvasScroll"));
    scroll->setWidget(canvas_);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll->setBackgroundRole(QPalette::Dark);

    stack_ = new QStackedWidget;
    stack_->addWidget(scroll);
    stack_->addWidget(buildCodePage());
    auto *dialogScroll = new QScrollArea;
    dialogScroll->setObjectName(QStringLiteral("dialogScroll"));
    dialogScroll->setWidget(dialogCanvas_);
    dialogScroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    dialogScroll->setBackgroundRole(QPalette::Dark);
    stack_->addWidget(dialogScroll);
    tabs_ = new QTabBar;
    tabs_->setObjectName(QStringLiteral("pageTabs"));
    tabs_->setShape(QTabBar::RoundedSouth);
    auto *centre = new QWidget;
    auto *centreLayout = new QVBoxLayout(centre);
    centreLayout->setContentsMargins(0, 0, 0, 0);
    centreLayout->setSpacing(0);
    centreLayout->addWidget(stack_, 1);
    centreLayout->addWidget(tabs_);

    auto *side = new QSplitter(Qt::Vertical);
    side->addWidget(properties_);
    side->addWidget(dataTree_);
    side->setStretchFactor(0, 3);
    side->setStretchFactor(1, 2);
    auto *split = new QSplitter(Qt::Horizontal);
    split->addWidget(centre);
    split->addWidget(side);
    split->setStretchFactor(0, 1);
    split->setSizes({860, 440});

    auto *layoutBox = new QVBoxLayout(this);
    layoutBox->setContentsMargins(0, 0, 0, 0);
    layoutBox->setSpacing(0);
    layoutBox->setMenuBar(menuBar);
    auto *bars = new QHBoxLayout;
    bars->setSpacing(0);
    bars->addWidget(editBar);
    bars->addWidget(arrangeBar, 1);
    layoutBox->addLayout(bars);
    layoutBox->addWidget(toolBar);
    layoutBox->addWidget(split, 1);
    layoutBox->addWidget(buildStatusBar());

    syncTabs();
    connect(tabs_, &QTabBar::currentChanged, this, &ReportDesigner::tabChosen);
    connect(doc_.get(), &DesignerDocument::changed, this, [this] {
        dataTree_->setQueries(doc_->report().queries);
        syncTabs();
        updateTitle();
        updateActions();
        showSelectionStatus();
    });
    connect(doc_.get(), &DesignerDocument::selectionChanged, this, [this] {
        syncTabs();
        updateActions();
        showSelectionStatus();
    });
    connect(&doc_->undoStack(), &QUndoStack::cleanChanged, this, &ReportDesigner::updateTitle);
    connect(canvas_, &PageCanvas::editRequested, this, &ReportDesigner::editContent);
    connect(canvas_, &PageCanvas::pointerMoved, this, &ReportDesigner::showPointer);
    connect(canvas_, &PageCanvas::draggedTo, this, [this](const QRectF &g) { showSelectionStatus(g); });
    // After a command from a bar or a menu the arrows and Delete work on the page again, also
    // when the property editor held the focus (its editors are rebuilt for the new selection).
    // The designer's commands are the actions with a name (the widgets' own actions have none).
    for (QAction *a : findChildren<QAction *>(QRegularExpression(QStringLiteral("."))))
        connect(a, &QAction::triggered, this, [this] {
            if (stack_->currentIndex() == PageStack)
                canvas_->setFocus();
            else if (stack_->currentIndex() == DialogStack)
                dialogCanvas_->setFocus();
        });
    updateTitle();
    updateActions();
    showSelectionStatus();
    canvas_->setFocus();
}

void ReportDesigner::setQueryRunner(QueryRunner *runner) { dataTree_->setQueryRunner(runner); }

void ReportDesigner::editQueries()
{
    designer::QueriesDialog dialog(*doc_, bindings_, this);
    dialog.exec();
}

ReportDesigner::~ReportDesigner()
{
    // The editors refer to the document: they go while it still exists.
    qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
}

void ReportDesigner::buildToolBars(QToolBar *bar, QToolBar *toolBar, QMenu *editMenu)
{
    bar->setObjectName(QStringLiteral("designerEditBar"));
    toolBar->setObjectName(QStringLiteral("designerToolBar"));
    const auto action = [&](const char *name, const QString &text, auto slot) {
        QAction *a = bar->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    saveAction_ = action("actionSave", QStringLiteral("Speichern"), [this] { save(); });
    saveAction_->setShortcut(QKeySequence::Save);
    saveAction_->setEnabled(false);
    saveAsAction_ = action("actionSaveAs", QStringLiteral("Speichern unter"), [this] { save(); });
    saveAsAction_->setToolTip(QStringLiteral("Speichert das Layout im Bericht, wie „Speichern“"));
    saveAsAction_->setEnabled(false);
    previewAction_ = action("actionPreview", QStringLiteral("Vorschau"), [this] { preview(); });
    previewAction_->setEnabled(false);
    bar->addSeparator();

    undoAction_ = doc_->undoStack().createUndoAction(this, QStringLiteral("Rückgängig"));
    undoAction_->setObjectName(QStringLiteral("actionUndo"));
    undoAction_->setShortcut(QKeySequence::Undo);
    redoAction_ = doc_->undoStack().createRedoAction(this, QStringLiteral("Wiederholen"));
    redoAction_->setObjectName(QStringLiteral("actionRedo"));
    redoAction_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence::Redo});
    bar->addAction(undoAction_);
    bar->addAction(redoAction_);
    QAction *cut = action("actionCut", QStringLiteral("Ausschneiden"), [this] {
        if (copyToClipboard())
            deleteSelection(*doc_);
    });
    cut->setShortcut(QKeySequence::Cut);
    QAction *copy = action("actionCopy", QStringLiteral("Kopieren"), [this] { copyToClipboard(); });
    copy->setShortcut(QKeySequence::Copy);
    QAction *paste = action("actionPaste", QStringLiteral("Einfügen"), [this] { pasteFromClipboard(); });
    paste->setShortcut(QKeySequence::Paste);
    QAction *remove = action("actionDelete", QStringLiteral("Löschen"), [this] {
        if (!deleteDialogControl(*doc_))
            deleteSelection(*doc_);
    });
    // Not on the bar: Ctrl+A and the menu are where authors look for it.
    auto *selectAll = new QAction(QStringLiteral("Alles auswählen"), this);
    selectAll->setObjectName(QStringLiteral("actionSelectAll"));
    selectAll->setShortcut(QKeySequence::SelectAll);
    connect(selectAll, &QAction::triggered, this, [this] { selectAllObjects(*doc_); });
    addAction(selectAll);
    layoutActions_ = {undoAction_, redoAction_, cut, copy, paste, remove, selectAll};
    editMenu->addActions({undoAction_, redoAction_});
    editMenu->addSeparator();
    editMenu->addActions({cut, copy, paste, remove});
    editMenu->addSeparator();
    editMenu->addAction(selectAll);
    bar->addSeparator();

    auto *bandMenu = new QMenu(this);
    for (int k = 0; k < BandKindCount; ++k) {
        const auto kind = BandKind(k);
        QAction *a = bandMenu->addAction(bandKindCaption(kind), this, [this, kind] { addBand(*doc_, kind); });
        a->setObjectName(QStringLiteral("band_") + bandKindName(kind));
    }
    auto *bandButton = new QToolButton;
    bandButton->setText(QStringLiteral("Band einfügen"));
    bandButton->setMenu(bandMenu);
    bandButton->setPopupMode(QToolButton::InstantPopup);
    pageTools_ << toolBar->addWidget(bandButton) << toolBar->addSeparator();

    auto *tools = new QActionGroup(this);
    tools->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (int k = 0; k < ObjectKindCount; ++k) {
        const auto kind = ReportObject::Kind(k);
        QAction *a = toolBar->addAction(objectKindCaption(kind));
        a->setObjectName(QStringLiteral("tool_") + objectKindName(kind));
        a->setCheckable(true);
        a->setToolTip(QStringLiteral("%1 einfügen: auf ein Band klicken").arg(objectKindCaption(kind)));
        tools->addAction(a);
        pageTools_ << a;
        connect(a, &QAction::toggled, this, [this, kind](bool on) {
            if (on)
                canvas_->armTool(kind);
            else if (canvas_->armedTool() == kind)
                canvas_->armTool(std::nullopt);
        });
    }
    for (int k = 0; k < ControlKindCount; ++k) {
        const auto kind = DialogControl::Kind(k);
        QAction *a = toolBar->addAction(controlKindCaption(kind));
        a->setObjectName(QStringLiteral("dialogTool_") + controlKindName(kind));
        a->setCheckable(true);
        a->setToolTip(QStringLiteral("%1 einfügen: in den Dialog klicken").arg(controlKindCaption(kind)));
        tools->addAction(a);
        dialogTools_ << a;
        connect(a, &QAction::toggled, this, [this, kind](bool on) {
            if (on)
                dialogCanvas_->armTool(kind);
            else if (dialogCanvas_->armedTool() == kind)
                dialogCanvas_->armTool(std::nullopt);
        });
    }
    const auto disarm = [tools] {
        if (QAction *checked = tools->checkedAction())
            checked->setChecked(false);
    };
    connect(canvas_, &PageCanvas::toolDisarmed, this, disarm);
    connect(dialogCanvas_, &DialogCanvas::toolDisarmed, this, disarm);
    toolBar->addSeparator();

    action("actionAddPage", QStringLiteral("Seite hinzufügen"), [this] { addPage(*doc_); });
    action("actionAddDialog", QStringLiteral("Dialog hinzufügen"), [this] { addDialogPage(*doc_); });
    action("actionDeletePage", QStringLiteral("Seite löschen"), [this] {
        if (stack_->currentIndex() == DialogStack && deleteDialogPage(*doc_))
            return;
        if (!deletePage(*doc_, doc_->selection().page))
            ui::showMessage(QStringLiteral("Die letzte Seite eines Berichts kann nicht gelöscht werden."));
    });
    toolBar->addWidget(new QLabel(QStringLiteral(" Raster ")));
    auto *grid = new QDoubleSpinBox;
    grid->setObjectName(QStringLiteral("gridSize"));
    grid->setRange(0.5, 20);
    grid->setSingleStep(0.5);
    grid->setDecimals(1);
    grid->setSuffix(QStringLiteral(" mm"));
    grid->setValue(canvas_->grid());
    connect(grid, &QDoubleSpinBox::valueChanged, canvas_, &PageCanvas::setGrid);
    toolBar->addWidget(grid);
    auto *snap = new QCheckBox(QStringLiteral("am Raster ausrichten"));
    snap->setObjectName(QStringLiteral("snapToGrid"));
    snap->setChecked(canvas_->snapToGrid());
    connect(snap, &QCheckBox::toggled, canvas_, &PageCanvas::setSnapToGrid);
    toolBar->addWidget(snap);

    auto *zoom = new QComboBox;
    zoom->setObjectName(QStringLiteral("zoom"));
    for (int percent : {50, 75, 100, 150, 200})
        zoom->addItem(QStringLiteral("%1 %").arg(percent), percent / 100.0);
    zoom->setCurrentIndex(2);
    connect(zoom, &QComboBox::currentIndexChanged, this, [this, zoom](int i) {
        canvas_->setZoom(zoom->itemData(i).toDouble());
        dialogCanvas_->setZoom(zoom->itemData(i).toDouble());
    });
    toolBar->addWidget(new QLabel(QStringLiteral("  Zoom ")));
    toolBar->addWidget(zoom);
}

void ReportDesigner::buildArrangeBar(QToolBar *bar, QMenu *menu)
{
    bar->setObjectName(QStringLiteral("designerArrangeBar"));
    static const char *const names[] = {"alignLefts",  "alignRights",  "alignTops",
                                        "alignBottoms", "alignHCentres", "alignVCentres",
                                        "sameWidth",   "sameHeight",   "centreInBand"};
    for (int i = 0; i < AlignmentCount; ++i) {
        const auto alignment = Alignment(i);
        auto *a = new QAction(alignmentIcon(alignment), alignmentCaption(alignment), this);
        a->setObjectName(QLatin1String(names[i]));
        connect(a, &QAction::triggered, this, [this, alignment] { alignSelection(*doc_, alignment); });
        alignActions_ << a;
        bar->addAction(a);
        menu->addAction(a);
        // Edges and centres, sizes, the band: three groups.
        if (alignment == Alignment::VerticalCentres || alignment == Alignment::SameHeight) {
            bar->addSeparator();
            menu->addSeparator();
        }
    }
    bar->addSeparator();
    menu->addSeparator();
    frontAction_ = new QAction(orderIcon(true), QStringLiteral("In den Vordergrund"), this);
    frontAction_->setObjectName(QStringLiteral("bringToFront"));
    connect(frontAction_, &QAction::triggered, this, [this] { bringToFront(*doc_); });
    backAction_ = new QAction(orderIcon(false), QStringLiteral("In den Hintergrund"), this);
    backAction_->setObjectName(QStringLiteral("sendToBack"));
    connect(backAction_, &QAction::triggered, this, [this] { sendToBack(*doc_); });
    bar->addActions({frontAction_, backAction_});
    menu->addActions({frontAction_, backAction_});
}

QWidget *ReportDesigner::buildStatusBar()
{
    auto *bar = new QStatusBar;
    bar->setSizeGripEnabled(false);
    pointerStatus_ = new QLabel;
    pointerStatus_->setObjectName(QStringLiteral("statusPointer"));
    pointerStatus_->setMinimumWidth(260);
    selectionStatus_ = new QLabel;
    selectionStatus_->setObjectName(QStringLiteral("statusSelection"));
    bar->addWidget(selectionStatus_, 1);
    bar->addPermanentWidget(pointerStatus_);
    return bar;
}

void ReportDesigner::updateActions()
{
    const bool page = stack_->currentIndex() == PageStack;
    const bool dialog = stack_->currentIndex() == DialogStack;
    for (QAction *a : std::as_const(pageTools_))
        a->setVisible(!dialog);
    for (QAction *a : std::as_const(dialogTools_))
        a->setVisible(dialog);
    // The clipboard and "select all" work on report objects only.
    for (const char *name : {"actionCut", "actionCopy", "actionPaste", "actionSelectAll"})
        findChild<QAction *>(QLatin1String(name))->setEnabled(page);
    for (int i = 0; i < AlignmentCount; ++i)
        alignActions_[i]->setEnabled(page && canAlign(*doc_, Alignment(i)));
    const bool objects = page && doc_->selection().object >= 0;
    frontAction_->setEnabled(objects);
    backAction_->setEnabled(objects);
}

void ReportDesigner::showSelectionStatus(const std::optional<QRectF> &dragged)
{
    const Selection &s = doc_->selection();
    QString text;
    if (s.dialog >= 0) {
        const DialogPage &d = doc_->report().dialogs[size_t(s.dialog)];
        if (s.control >= 0) {
            const DialogControl &c = d.controls[size_t(s.control)];
            text = QStringLiteral("%1: X %2  Y %3  Breite %4  Höhe %5 Pixel")
                       .arg(c.name)
                       .arg(c.geometry.left())
                       .arg(c.geometry.top())
                       .arg(c.geometry.width())
                       .arg(c.geometry.height());
        } else {
            text = QStringLiteral("%1: %2 × %3 Pixel").arg(d.name).arg(d.size.width()).arg(d.size.height());
        }
    } else if (const ReportObject *o = doc_->selectedObject()) {
        text = geometryText(o->name, dragged.value_or(o->geometry));
        if (s.isMultiple())
            text = QStringLiteral("%1 Objekte ausgewählt – %2").arg(s.objects().size()).arg(text);
    } else if (const Band *band = doc_->selectedBand()) {
        text = QStringLiteral("%1: Höhe %2").arg(band->name, mm(band->height));
    } else {
        const ReportPage &page = *doc_->currentPage();
        text = QStringLiteral("%1: %2 × %3").arg(page.name, mm(page.size().width()), mm(page.size().height()));
    }
    selectionStatus_->setText(text);
}

void ReportDesigner::showPointer(int band, QPointF at)
{
    const QString where = band < 0 ? QStringLiteral("Seite") : doc_->currentPage()->bands[size_t(band)]->name;
    pointerStatus_->setText(QStringLiteral("X %1  Y %2 (%3)").arg(mm(at.x()), mm(at.y()), where));
}

QWidget *ReportDesigner::buildCodePage()
{
    code_ = new QsciScintilla;
    code_->setObjectName(QStringLiteral("codeEditor"));
    auto *lexer = new QsciLexerPascal(code_);
    const QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    lexer->setDefaultFont(mono);
    lexer->setFont(mono);
    code_->setLexer(lexer);
    code_->setUtf8(true);
    code_->setMarginType(0, QsciScintilla::NumberMargin);
    code_->setMarginWidth(0, QStringLiteral("00000"));
    code_->setAutoIndent(true);
    code_->setIndentationsUseTabs(false);
    code_->setTabWidth(2);
    code_->setBraceMatching(QsciScintilla::SloppyBraceMatch);
    code_->setText(doc_->report().script);
    code_->setModified(false);
    connect(code_, &QsciScintilla::textChanged, this, [this] {
        doc_->setScript(code_->text());
        updateTitle();
    });
    return code_;
}

void ReportDesigner::setSaveHandler(SaveHandler handler)
{
    saveHandler_ = std::move(handler);
    saveAction_->setEnabled(bool(saveHandler_));
    saveAsAction_->setEnabled(bool(saveHandler_));
}

void ReportDesigner::setPreviewHandler(PreviewHandler handler)
{
    previewHandler_ = std::move(handler);
    previewAction_->setEnabled(bool(previewHandler_));
}

const Report &ReportDesigner::layout() const { return doc_->report(); }

bool ReportDesigner::isModified() const { return doc_->isModified(); }

bool ReportDesigner::save()
{
    if (!saveHandler_)
        return false;
    try {
        saveHandler_(saveLayout(doc_->report()));
    } catch (const std::exception &e) {
        ui::showError(QString::fromUtf8(e.what()));
        return false;
    }
    doc_->markSaved();
    updateTitle();
    return true;
}

void ReportDesigner::preview()
{
    if (!previewHandler_)
        return;
    try {
        previewHandler_(doc_->report());
    } catch (const ReportCancelled &) {
        // the user cancelled a dialog form of the report: nothing to show, nothing to say
    } catch (const std::exception &e) {
        ui::showError(QString::fromUtf8(e.what()));
    }
}

bool ReportDesigner::copyToClipboard()
{
    const QByteArray bytes = copySelection(*doc_);
    if (bytes.isEmpty())
        return false;
    auto *mime = new QMimeData;
    mime->setData(QLatin1String(ObjectMimeType), bytes);
    QGuiApplication::clipboard()->setMimeData(mime);
    return true;
}

void ReportDesigner::pasteFromClipboard()
{
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    if (!mime || !mime->hasFormat(QLatin1String(ObjectMimeType)))
        return;
    if (!pasteObjects(*doc_, mime->data(QLatin1String(ObjectMimeType)), canvas_->grid()))
        ui::showMessage(QStringLiteral("Bitte zuerst das Band wählen, in das eingefügt werden soll."));
}

void ReportDesigner::editContent()
{
    const ReportObject *o = doc_->selectedObject();
    if (!o)
        return;
    const QString title = QStringLiteral("%1 bearbeiten").arg(o->name);
    if (o->kind == ReportObject::Kind::Text) {
        if (const auto text = editPlainText(this, title, static_cast<const TextObject *>(o)->text))
            doc_->change(QStringLiteral("Text ändern"), [&text](Report &r, Selection &s) {
                auto &t = static_cast<TextObject &>(*r.pages[size_t(s.page)]->bands[size_t(s.band)]->objects[size_t(s.object)]);
                t.text = *text;
            });
    } else if (o->kind == ReportObject::Kind::RichText) {
        if (const auto rtf = editRichText(this, title, static_cast<const RichTextObject *>(o)->rtf))
            doc_->change(QStringLiteral("Text ändern"), [&rtf](Report &r, Selection &s) {
                auto &t = static_cast<RichTextObject &>(*r.pages[size_t(s.page)]->bands[size_t(s.band)]->objects[size_t(s.object)]);
                t.rtf = *rtf;
            });
    }
}

void ReportDesigner::syncTabs()
{
    const QSignalBlocker block(tabs_);
    const auto &pages = doc_->report().pages;
    const auto &dialogs = doc_->report().dialogs;
    const int wanted = int(pages.size() + dialogs.size()) + 1;
    while (tabs_->count() < wanted)
        tabs_->addTab(QString());
    while (tabs_->count() > wanted)
        tabs_->removeTab(tabs_->count() - 1);
    for (size_t i = 0; i < pages.size(); ++i)
        tabs_->setTabText(int(i), pages[i]->name);
    for (size_t i = 0; i < dialogs.size(); ++i)
        tabs_->setTabText(int(pages.size() + i), dialogs[i].name);
    tabs_->setTabText(wanted - 1, CodeTab);
    if (stack_->currentIndex() != CodeStack) {
        // An added, deleted or undone dialog page may change which kind of page is shown.
        const int dialog = doc_->selection().dialog;
        stack_->setCurrentIndex(dialog >= 0 ? DialogStack : PageStack);
        tabs_->setCurrentIndex(dialog >= 0 ? int(pages.size()) + dialog : doc_->selection().page);
    }
}

void ReportDesigner::tabChosen(int index)
{
    const int pages = int(doc_->report().pages.size());
    const bool code = index == tabs_->count() - 1;
    const bool dialog = !code && index >= pages;
    stack_->setCurrentIndex(code ? CodeStack : dialog ? DialogStack : PageStack);
    // The code editor has its own undo and clipboard; the layout's wait until a page is shown again.
    for (QAction *a : std::as_const(layoutActions_))
        a->setEnabled(!code);
    undoAction_->setEnabled(!code && doc_->undoStack().canUndo());
    redoAction_->setEnabled(!code && doc_->undoStack().canRedo());
    updateActions();
    if (code) {
        code_->setFocus();
        return;
    }
    if (dialog) {
        doc_->select(Selection::ofDialog(doc_->selection().page, index - pages));
        dialogCanvas_->setFocus();
        return;
    }
    doc_->select({index, -1, -1});
    canvas_->update();
    canvas_->setFocus();
}

void ReportDesigner::updateTitle()
{
    const QString name = doc_->report().name.isEmpty() ? QStringLiteral("Neuer Bericht") : doc_->report().name;
    setWindowTitle(QStringLiteral("Berichtdesigner – %1%2").arg(name, doc_->isModified() ? QStringLiteral(" *") : QString()));
}

bool ReportDesigner::mayClose()
{
    if (!isModified() || !saveHandler_)
        return true;
    if (!ui::confirm(QStringLiteral("Das Berichtlayout wurde geändert. Sollen die Änderungen gespeichert werden?")))
        return true;
    return save();
}

void ReportDesigner::reject()
{
    if (mayClose())
        QDialog::reject();
}

void ReportDesigner::closeEvent(QCloseEvent *event)
{
    if (mayClose())
        QDialog::closeEvent(event);
    else
        event->ignore();
}

} // namespace report
