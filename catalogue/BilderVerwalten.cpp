/*
 * Builds the picture management window over MainDataModule->tBilder: a category drop-down with a
 * picture count, the category's pictures as cards, and an editor panel whose fields are bound
 * through editors_. The window has two modes. While browsing, the cards and the category drop-down
 * are enabled, and the New, Delete and Assign picture buttons show. While editing, those controls
 * are locked and only Save and Cancel show. EnterEditMode and LeaveEditMode switch between the
 * modes, and dataset edit and insert hooks enter editing on their own. UpdateEditorState enables
 * the editors only while a picture is current or one is being created. Save, cancel, delete and
 * the JPEG assignment each end in browse mode.
 */
#include "catalogue/BilderVerwalten.h"

#include "core/DependentDelete.h"
#include "core/Engine.h"
#include "core/HelpTopics.h"
#include "core/MainData.h"
#include "core/PictureStore.h"
#include "parts/Dialogs.h"
#include "parts/PictureCards.h"
#include "parts/WindowParts.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/GuiApplication.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/WaitCursor.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shorthand for the shared picture dataset that the methods here work on.
fb::DataSet &pictures()
{
    return MainDataModule->tBilder;
}

} // namespace

TfrmBilderVerwalten::TfrmBilderVerwalten(QWidget *parent)
    : QWidget(parent, Qt::Window), editors_(MainDataModule->tBilder)
{
    setObjectName(QStringLiteral("frmBilderVerwalten"));
    setWindowTitle(QStringLiteral("Bilder verwalten"));
    registerForm(FormId::BilderVerwalten, this);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    QHBoxLayout *heading = parts::strip(this, QStringLiteral("pnlHeading"), pnlHeading);
    Image6 = parts::helpIcon(pnlHeading, topics::Bilder);
    Image6->setObjectName(QStringLiteral("Image6"));
    lblTitle = new QLabel(QStringLiteral("Bildverwaltung"), pnlHeading);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFont(parts::titleFont());
    heading->addWidget(Image6);
    heading->addWidget(lblTitle, 1);
    outer->addWidget(pnlHeading);

    auto *content = new QWidget(this);
    auto *inner = new QVBoxLayout(content);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
    pnlCategory = parts::panel(content, QStringLiteral("pnlCategory"));
    auto *categoryRow = new QHBoxLayout(pnlCategory);
    categoryRow->setContentsMargins(8, 6, 8, 6);
    categoryRow->addWidget(new QLabel(QStringLiteral("Kategorie wählen:"), pnlCategory));
    cxLookupComboBox1 = new QComboBox(pnlCategory);
    cxLookupComboBox1->setObjectName(QStringLiteral("cxLookupComboBox1"));
    cxLookupComboBox1->setMinimumWidth(200);
    categoryRow->addWidget(cxLookupComboBox1);
    lblCount = new QLabel(pnlCategory);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    categoryRow->addWidget(lblCount, 1);
    inner->addWidget(pnlCategory);

    auto *middle = new QHBoxLayout;
    middle->setContentsMargins(6, 6, 6, 6);
    cxGrid1 = new PictureCards(MainDataModule->tBilder, content);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    middle->addWidget(cxGrid1);

    pnlEditor = parts::panel(content, QStringLiteral("pnlEditor"));
    auto *editor = new QGridLayout(pnlEditor);
    editor->setContentsMargins(8, 8, 8, 8);
    txtName = new QLineEdit(pnlEditor);
    txtDesc = new QPlainTextEdit(pnlEditor);
    txtDesc->setTabChangesFocus(true);
    txtCopyright = new QLineEdit(pnlEditor);
    comKategorie = new QComboBox(pnlEditor);
    const std::pair<const char *, QWidget *> rows[] = {
        {"Name:", txtName}, {"Beschreibung:", txtDesc}, {"Copyright:", txtCopyright}, {"Kategorie:", comKategorie}};
    int row = 0;
    for (const auto &[label, widget] : rows)
        editor->addWidget(new QLabel(QString::fromUtf8(label), pnlEditor), row++, 0, Qt::AlignTop);
    // Each add binds an editor to a column of tBilder and hands the widget back for the grid.
    editor->addWidget(editors_.add(txtName, QStringLiteral("PIC_NAME"), QStringLiteral("Name")), 0, 1, 1, 3);
    editor->addWidget(editors_.add(txtDesc, QStringLiteral("PIC_DESC"), QStringLiteral("Beschreibung")), 1, 1, 1, 3);
    editor->addWidget(editors_.add(txtCopyright, QStringLiteral("COPYRIGHT"), QStringLiteral("Copyright")), 2, 1, 1, 3);
    // The category is chosen by caption; its empty entry stores no category (which a save refuses).
    comKategorie->setObjectName(QStringLiteral("comPICCATID"));
    // Loads the record's category into the combo. A null id selects index 0, the empty entry. An
    // id missing from the list gives findData -1, which max turns into 0, the empty entry too. Any
    // other id selects its own entry.
    const ui::DataBinding::Changer changeCategory = editors_.addCustom(comKategorie, QStringLiteral("PICCATID"), [this](const QVariant &id) {
        comKategorie->setCurrentIndex(id.isNull() ? 0 : std::max(0, comKategorie->findData(id)));
    });
    // activated fires only on a user's pick, not on setCurrentIndex, so only a user's choice
    // writes back; the empty entry writes a null PICCATID.
    connect(comKategorie, &QComboBox::activated, this, [this, changeCategory](int index) {
        ui::guarded([&] { changeCategory(comKategorie->itemData(index)); });
    });
    editor->addWidget(comKategorie, 3, 1, 1, 3);
    // Only the description row grows with the panel.
    editor->setRowStretch(1, 1);
    cmdNew = parts::button(QStringLiteral("Neues Bild"), QStringLiteral("cmdNew"), pnlEditor);
    cmdDelete = parts::button(QStringLiteral("Bild löschen"), QStringLiteral("cmdDelete"), pnlEditor);
    cmdBild = parts::button(QStringLiteral("Bild zuweisen"), QStringLiteral("cmdBild"), pnlEditor);
    cmdCancel = parts::button(QStringLiteral("Abbrechen"), QStringLiteral("cmdCancel"), pnlEditor);
    cmdSave = parts::button(QStringLiteral("Speichern"), QStringLiteral("cmdSave"), pnlEditor);
    auto *buttons = new QGridLayout;
    buttons->addWidget(cmdNew, 0, 0);
    buttons->addWidget(cmdDelete, 0, 1);
    buttons->addWidget(cmdBild, 0, 2);
    // Save and Cancel share cells with New and Delete; each mode shows one pair and hides the
    // other.
    buttons->addWidget(cmdSave, 0, 0);
    buttons->addWidget(cmdCancel, 0, 1);
    buttons->setColumnStretch(3, 1);
    editor->addLayout(buttons, row, 0, 1, 4);
    middle->addWidget(pnlEditor, 1);
    inner->addLayout(middle, 1);
    outer->addLayout(parts::framedMiddle(this, content, pnlLeft, pnlRight), 1);

    QHBoxLayout *bottom = parts::strip(this, QStringLiteral("pnlBottom"), pnlBottom);
    btnEnd = parts::button(QStringLiteral("Fenster schliessen"), QStringLiteral("btnEnd"), pnlBottom);
    bottom->addStretch(1);
    bottom->addWidget(btnEnd);
    outer->addWidget(pnlBottom);

    parts::onClick(cmdNew, [this] { cmdNewClick(); });
    parts::onClick(cmdSave, [this] { cmdSaveClick(); });
    parts::onClick(cmdCancel, [this] { cmdCancelClick(); });
    parts::onClick(cmdDelete, [this] { cmdDeleteClick(); });
    parts::onClick(cmdBild, [this] { cmdBildClick(); });
    parts::onClick(btnEnd, [this] { btnEndClick(); });
    connect(cxLookupComboBox1, &QComboBox::activated, this,
            [this] { ui::guarded([this] { cxLookupComboBox1PropertiesCloseUp(); }); });
    connect(cxGrid1, &QListWidget::itemDoubleClicked, this, [this] { ui::guarded([this] { cxGrid1DBCardView2CellClick(); }); });

    // Both picture datasets' edit hooks put the window into edit mode; a save's own post does not.
    for (fb::DataSet *dataSet : {&MainDataModule->tBilder, &MainDataModule->tBild}) {
        connect(dataSet, &fb::DataSet::aboutToEdit, this, [this] {
            if (!MainDataModule->Saving)
                EnterEditMode();
        });
    }
    // An insert always enters edit mode, unlike an edit, which checks Saving.
    connect(&MainDataModule->tBilder, &fb::DataSet::aboutToInsert, this, [this] { EnterEditMode(); });
    // Another window that reopens the pictures (the pick dialog) shows another category here too; a
    // window not shown keeps its drop-down empty until the main window opens it.
    connect(&MainDataModule->tBilder, &fb::DataSet::opened, this, [this] {
        if (isVisible())
            ui::guarded([this] { showListCategory(); });
    });

    resize(640, 560);
    // Called last, once every widget it touches exists.
    FormCreate();
}

TfrmBilderVerwalten::~TfrmBilderVerwalten()
{
    unregisterForm(FormId::BilderVerwalten, this);
}

void TfrmBilderVerwalten::FormCreate()
{
    // "Speichern" stands where "Neues Bild" stands and "Abbrechen" where "Bild löschen" stands
    // (the button grid above); the window starts browsing.
    LeaveEditMode();
    // Creating is false here, so the editors start enabled only if a picture is current.
    UpdateEditorState();
}

QString TfrmBilderVerwalten::shownCategory() const
{
    // Empty until fillCategories has run, since the drop-down starts with no items.
    return cxLookupComboBox1->currentText();
}

void TfrmBilderVerwalten::fillCategories()
{
    const QList<picturedata::Category> all = picturedata::categories();
    cxLookupComboBox1->clear();
    comKategorie->clear();
    // An empty entry lets the category be emptied, which a save then refuses.
    comKategorie->addItem(QString(), QVariant());
    for (const picturedata::Category &category : all) {
        cxLookupComboBox1->addItem(category.caption);
        comKategorie->addItem(category.caption, category.id);
    }
    // Clearing left comKategorie with no selection; the refresh reloads the bound values so it
    // shows the current picture's category again.
    editors_.binding().refresh();
}

void TfrmBilderVerwalten::ShowCategoryOfList()
{
    {
        ui::WaitCursor wait;
        // Order: captions first, then the pictures of the current category, then the drop-down set
        // to it, then browse mode.
        fillCategories();
        picturedata::openPicturesOfCurrentCategory();
        showListCategory();
        PrepareForShow();
    }
    // Outside the wait scope, so the cursor is restored before the window comes forward.
    parts::showInFront(this);
}

void TfrmBilderVerwalten::PrepareForShow()
{
    Editing = false;
    LeaveEditMode();
    UpdateEditorState();
}

void TfrmBilderVerwalten::showListCategory()
{
    const QString caption = picturedata::currentCategory();
    // A caption missing from the drop-down, such as one for a category added since the last fill,
    // causes a refill before it is selected.
    if (cxLookupComboBox1->findText(caption, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        fillCategories();
    // If the caption is still missing after the refill, findText gives -1 and nothing is selected.
    cxLookupComboBox1->setCurrentIndex(cxLookupComboBox1->findText(caption, Qt::MatchExactly | Qt::MatchCaseSensitive));
    lblCount->setText(picturedata::countText(picturedata::currentCategoryId()));
    // While editing, the assign button stays hidden as EnterEditMode left it.
    if (!Editing)
        cmdBild->setVisible(holdsPicture());
}

QList<QWidget *> TfrmBilderVerwalten::editors() const
{
    // The list is the bound editors plus comKategorie; enabling and border colouring go through
    // it.
    return editors_.editors() + QList<QWidget *>{comKategorie};
}

bool TfrmBilderVerwalten::holdsPicture() const
{
    fb::DataSet &list = pictures();
    // Requires an open dataset with a current row; an empty category or a closed dataset counts as
    // no picture.
    return list.isOpen() && list.currentRow() >= 0;
}

void TfrmBilderVerwalten::cxLookupComboBox1PropertiesCloseUp()
{
    ui::WaitCursor wait;
    // If the caption cannot be located, nothing is reloaded.
    if (!picturedata::locateCategory(cxLookupComboBox1->currentText()))
        return;
    lblCount->setText(picturedata::countText(picturedata::currentCategoryId()));
    // repaint draws the new count at once, before the reopen below runs.
    lblCount->repaint();
    picturedata::openPicturesOfCurrentCategory();
    cmdBild->setVisible(holdsPicture());
    UpdateEditorState();
}

void TfrmBilderVerwalten::UpdateEditorState()
{
    // Creating lets a new record enable the editors. It is cleared on every call, so only the call
    // right after cmdNewClick's append uses it.
    const bool enabled = holdsPicture() || Creating;
    for (QWidget *editor : editors())
        editor->setEnabled(enabled);
    Creating = false;
}

void TfrmBilderVerwalten::EnterEditMode()
{
    // The cards and the category drop-down are locked, so neither the current row nor the category
    // can change under a pending edit.
    cxGrid1->setEnabled(false);
    cxLookupComboBox1->setEnabled(false);
    parts::setEditorBorders(editors(), Engine->EnabledColor);
    cmdNew->hide();
    cmdDelete->hide();
    cmdBild->hide();
    cmdCancel->show();
    cmdSave->show();
    Editing = true;
}

void TfrmBilderVerwalten::LeaveEditMode()
{
    cxGrid1->setEnabled(true);
    cxLookupComboBox1->setEnabled(true);
    parts::setEditorBorders(editors(), Engine->DisabledColor);
    cmdNew->show();
    cmdDelete->show();
    cmdCancel->hide();
    cmdSave->hide();
    // Shown only when a picture is current.
    cmdBild->setVisible(holdsPicture());
    Editing = false;
}

void TfrmBilderVerwalten::cmdNewClick()
{
    Creating = true;
    // The key is taken before the append, so it can be written into the new row at once.
    const int key = MainDataModule->NewKey(QStringLiteral("TPIC"), QStringLiteral("PICKEY"));
    // Locating the shown caption makes currentCategoryId below match the drop-down.
    picturedata::locateCategory(cxLookupComboBox1->currentText());
    fb::DataSet &list = pictures();
    list.append();
    list.setValue(QStringLiteral("PICKEY"), key);
    list.setValue(QStringLiteral("ERSTELLT_AM"), QDateTime::currentDateTime());
    list.setValue(QStringLiteral("PICCATID"), picturedata::currentCategoryId());
    // Makes the bound editors show the new row's values, its category included.
    editors_.binding().refresh();
    EnterEditMode();
    UpdateEditorState();
}

void TfrmBilderVerwalten::cmdSaveClick()
{
    fb::DataSet &list = pictures();
    // A null category, as the empty entry gives, is refused and the window stays in edit mode.
    if (list.value(QStringLiteral("PICCATID")).isNull()) {
        ui::showMessage(QStringLiteral("Sie müssen dem Bild eine Kategorie zuweisen."));
        return;
    }
    // Set before the post, so the timestamp is saved with the row.
    list.setValue(QStringLiteral("MUTIERT_AM"), QDateTime::currentDateTime());
    editors_.postWhileSaving();
    LeaveEditMode();
}

void TfrmBilderVerwalten::cmdCancelClick()
{
    // Discards a pending append or edit; UpdateEditorState then disables the editors if no picture
    // is left current.
    pictures().cancel();
    LeaveEditMode();
    UpdateEditorState();
}

void TfrmBilderVerwalten::cmdDeleteClick()
{
    if (!holdsPicture()) {
        ui::showMessage(QStringLiteral("Kein Bild ausgewählt."));
        return;
    }
    if (!ui::confirm(QStringLiteral("Wollen Sie das ausgewählte Bild wirklich löschen?")))
        return;
    {
        ui::WaitCursor wait;
        // Its links go with it: a later picture given the same key must not inherit them.
        DeleteWithDependents(pictures(), QStringLiteral("PICKEY"), PictureStore::linkDeletes(), {});
    }
    // Back to browse mode; once a category's last picture is gone, the editors are disabled and
    // the assign button is hidden.
    LeaveEditMode();
    UpdateEditorState();
}

void TfrmBilderVerwalten::cmdBildClick()
{
    if (!holdsPicture())
        return;
    ui::FileQuestion question;
    question.filter = QStringLiteral("JPEG-Grafikdatei (*.jpg);;JPEG-Grafikdatei (*.jpeg)");
    question.defaultSuffix = QStringLiteral("jpg");
    const QString path = ui::askFileName(this, question);
    // An empty path means the file question was dismissed, and nothing changes.
    if (path.isEmpty())
        return;
    ui::WaitCursor wait;
    // Read, decoded and made into a thumbnail before anything is written; then both in one commit.
    const PreparedPicture picture = PreparedPicture::fromFile(path);
    fb::DataSet &list = pictures();
    // The key is kept so the row can be found again after the reopen.
    const QVariant key = list.value(QStringLiteral("PICKEY"));
    PictureStore(MainDataModule->MinDB).assign(key, picture);
    // The reopen makes the list read the newly stored content; locate moves the current row back
    // to the same picture.
    list.reopen();
    list.locate(QStringLiteral("PICKEY"), key);
    LeaveEditMode();
}

void TfrmBilderVerwalten::cxGrid1DBCardView2CellClick()
{
    // Acts only with a current picture. The preview receives tBilder itself, so its arrows move
    // this list's current row.
    if (holdsPicture())
        dialogs::showPreview(pictures(), 1);
}

void TfrmBilderVerwalten::btnEndClick()
{
    // Checks Editing here; closeEvent checks whether Save is visible instead.
    if (Editing) {
        if (!ui::confirm(QString::fromUtf8(kUnsavedQuestion)))
            return;
        // Cancelling hides Save, so the closeEvent raised by close() below accepts without asking
        // again.
        cmdCancelClick();
    }
    close();
}

void TfrmBilderVerwalten::closeEvent(QCloseEvent *event)
{
    // A visible Save button means edit mode; a refused confirmation keeps the window open with the
    // edit intact.
    if (!cmdSave->isHidden()) {
        if (!ui::confirm(Engine->CloseQuestion)) {
            event->ignore();
            return;
        }
        cmdCancelClick();
    }
    event->accept();
}

void TfrmBilderVerwalten::ApplySkin()
{
    parts::setTextColor(lblTitle, Engine->TitleColor);
    // The outer strips take the border colour; the category and editor panels take the background
    // colour.
    for (QWidget *strip : std::initializer_list<QWidget *>{pnlHeading, pnlLeft, pnlRight, pnlBottom})
        parts::setPanelColor(strip, Engine->BorderColor);
    parts::setPanelColor(pnlCategory, Engine->BackgroundColor);
    parts::setPanelColor(pnlEditor, Engine->BackgroundColor);
    for (QPushButton *b : {cmdCancel, cmdSave, cmdDelete, cmdBild, cmdNew, btnEnd})
        Engine->ApplyButtonColors(b);
}
