/*
 * Builds a modal picture picker over the shared picture dataset MainDataModule->tBilder: a
 * category drop-down filled from qryPicCat, the pictures of the current category as cards, and a
 * description box held to kMaxDescription characters. pickPicture drives it. It refuses while
 * tBilder has a pending edit, points the category list at a category, reopens the pictures, resets
 * the result and the description, then runs the dialog. Only the OK path (the button or a
 * double-click on a card) sets DialogResult to 1, and only then are the current picture's PICKEY
 * and the description returned.
 */
#include "catalogue/BildSelect.h"

#include "catalogue/PictureData.h"
#include "core/Engine.h"
#include "core/MainData.h"
#include "parts/PictureCards.h"
#include "parts/WindowParts.h"
#include "platform/ui/GuiApplication.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/WaitCursor.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Keeps a text box at maxLength characters: what is typed or pasted beyond it is dropped at the
// cursor, as a line edit with a maximum length does.
void limitLength(QPlainTextEdit *box, int maxLength)
{
    // Runs after every change; excess is how many characters are over the limit. Example with
    // maxLength 255: a paste leaves 260 characters with the cursor at 200, so excess is 5 and
    // positions 195 to 200, the last characters inserted before the cursor, are removed.
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, maxLength] {
        const int excess = static_cast<int>(box->toPlainText().size()) - maxLength;
        if (excess <= 0)
            return;
        QTextCursor cursor = box->textCursor();
        const int end = cursor.position();
        // Clamped at 0 so that a cursor nearer the start than excess removes only the text before
        // it; the tail check below then removes whatever is still over the limit.
        cursor.setPosition(std::max(0, end - excess));
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        // A text set as a whole leaves the cursor at its start; its end goes then.
        if (box->toPlainText().size() > maxLength) {
            // Everything from position maxLength to the end is cut. This covers a cursor at 0,
            // where the removal above takes nothing.
            cursor.setPosition(maxLength);
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        // Writes the edited cursor back so the caret stays where the removal left it.
        box->setTextCursor(cursor);
    });
}

// Returns a named panel from parts::panel with its height fixed; here it is used for the thin
// strip above the content.
QFrame *strip(QWidget *parent, const QString &name, int height)
{
    QFrame *panel = parts::panel(parent, name);
    panel->setFixedHeight(height);
    return panel;
}

} // namespace

TfrmBildSelect::TfrmBildSelect(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBildSelect"));
    setWindowTitle(QStringLiteral("Bild auswählen"));
    setModal(true);
    // Registered under FormId::BildSelect so that form lookups find this dialog; the destructor
    // unregisters it.
    registerForm(FormId::BildSelect, this);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    pnlTop = strip(this, QStringLiteral("pnlTop"), 8);
    outer->addWidget(pnlTop);

    auto *content = new QWidget(this);
    auto *inner = new QVBoxLayout(content);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
    pnlCategory = parts::panel(content, QStringLiteral("pnlCategory"));
    auto *categoryRow = new QHBoxLayout(pnlCategory);
    categoryRow->setContentsMargins(8, 6, 8, 6);
    categoryRow->addWidget(new QLabel(QStringLiteral("Kategorie wählen:"), pnlCategory));
    comCat = new QComboBox(pnlCategory);
    comCat->setObjectName(QStringLiteral("comCat"));
    comCat->setMinimumWidth(200);
    categoryRow->addWidget(comCat, 1);
    inner->addWidget(pnlCategory);

    // The cards show MainDataModule->tBilder, the same dataset the management window edits; the
    // chosen picture is read back from that dataset's current row.
    cxGrid1 = new PictureCards(MainDataModule->tBilder, content);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    inner->addWidget(cxGrid1, 1, Qt::AlignHCenter);

    pnlDescription = parts::panel(content, QStringLiteral("pnlDescription"));
    auto *descriptionBox = new QVBoxLayout(pnlDescription);
    descriptionBox->setContentsMargins(8, 6, 8, 6);
    descriptionBox->addWidget(new QLabel(QStringLiteral("Beschreibung:"), pnlDescription));
    txtDescr = new QPlainTextEdit(pnlDescription);
    txtDescr->setObjectName(QStringLiteral("txtDescr"));
    txtDescr->setTabChangesFocus(true);
    // Height for four lines of text plus a fixed 12 pixels.
    txtDescr->setFixedHeight(txtDescr->fontMetrics().lineSpacing() * 4 + 12);
    limitLength(txtDescr, kMaxDescription);
    descriptionBox->addWidget(txtDescr);
    inner->addWidget(pnlDescription);
    // framedMiddle sets pnlLeft and pnlRight around the content, which ApplySkin colours later;
    // the middle takes all the stretch.
    outer->addLayout(parts::framedMiddle(this, content, pnlLeft, pnlRight), 1);

    // Sets pnlBottom, which holds the buttons right-aligned behind a stretch.
    QHBoxLayout *bottom = parts::strip(this, QStringLiteral("pnlBottom"), pnlBottom);
    cmdCancel = parts::button(QStringLiteral("Abbrechen"), QStringLiteral("cmdCancel"), pnlBottom);
    cmdOK = parts::button(QStringLiteral("Hinzufügen"), QStringLiteral("cmdOK"), pnlBottom);
    bottom->addStretch(1);
    bottom->addWidget(cmdCancel);
    bottom->addWidget(cmdOK);
    outer->addWidget(pnlBottom);

    parts::onClick(cmdOK, [this] { cmdOKClick(); });
    parts::onClick(cmdCancel, [this] { cmdCancelClick(); });
    // Choosing a category reloads the cards; a double-click on a card goes through the same check
    // as the OK button.
    connect(comCat, &QComboBox::activated, this, [this] { ui::guarded([this] { comCatPropertiesCloseUp(); }); });
    connect(cxGrid1, &QListWidget::itemDoubleClicked, this, [this] { ui::guarded([this] { cmdOKClick(); }); });
    resize(420, 600);
}

TfrmBildSelect::~TfrmBildSelect()
{
    unregisterForm(FormId::BildSelect, this);
}

std::optional<PictureChoice> TfrmBildSelect::pickPicture(const QString &ownerCategory)
{
    // Reopening the shared picture list would throw away a picture being edited.
    if (MainDataModule->tBilder.isEditing()) {
        ui::showMessage(QStringLiteral("Im Fenster „Bilder verwalten“ wird gerade ein Bild bearbeitet. "
                                       "Bitte speichern oder verwerfen Sie zuerst Ihre Änderungen."));
        // Brings the management window forward so that the pending edit can be saved or discarded
        // there.
        parts::showInFront(form(FormId::BilderVerwalten));
        return std::nullopt;
    }
    {
        // The wait cursor is scoped to the reload, so it is gone before exec starts the modal
        // loop.
        ui::WaitCursor wait;
        // The picture window's category, once it shows one; the owner's default before.
        const QString shown = picturedata::shownCategory();
        // With no category shown yet (empty text) the owner's category is used; otherwise the
        // category shown in the picture window.
        openOnCategory(shown.isEmpty() ? ownerCategory : shown);
        // Reset after loading, so a DialogResult of 1 left by an earlier OK does not count for
        // this run.
        PrepareSelection();
    }
    // Blocks until accept or reject; Escape or closing the window leaves DialogResult at -1.
    exec();
    if (DialogResult != 1)
        return std::nullopt;
    // Both values are read after the dialog has closed: tBilder's current row at that moment and
    // the description as typed.
    return PictureChoice{MainDataModule->tBilder.value(QStringLiteral("PICKEY")), txtDescr->toPlainText()};
}

void TfrmBildSelect::openOnCategory(const QString &caption)
{
    // An empty caption skips locating, and the category list keeps its current row.
    if (!caption.isEmpty())
        picturedata::locateCategory(caption);
    // Refilled before the pictures are opened, so the drop-down selects the category that is now
    // current.
    fillCategories();
    picturedata::openPicturesOfCurrentCategory();
}

void TfrmBildSelect::fillCategories()
{
    fb::DataSet &categories = MainDataModule->qryPicCat;
    const QString current = picturedata::currentCategory();
    comCat->clear();
    // Fetches all rows first, so rowCount in the loop below covers every category.
    categories.fetchAll();
    const int caption = categories.fieldIndex(QStringLiteral("CAPTION"));
    for (int row = 0; row < categories.rowCount(); ++row)
        comCat->addItem(categories.value(row, caption).toString());
    // A caption not in the list makes findText return -1, which leaves the drop-down with no entry
    // selected.
    comCat->setCurrentIndex(comCat->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void TfrmBildSelect::PrepareSelection()
{
    DialogResult = -1;
    txtDescr->clear();
}

void TfrmBildSelect::cmdOKClick()
{
    // A link needs a picture.
    fb::DataSet &pictures = MainDataModule->tBilder;
    // Without a current row, OK shows a message and the dialog stays open.
    if (!pictures.hasCurrentRow()) {
        ui::showMessage(QStringLiteral("Kein Bild ausgewählt."));
        return;
    }
    DialogResult = 1;
    // DialogResult is set before accept, so pickPicture reads 1 once exec returns.
    accept();
}

void TfrmBildSelect::cmdCancelClick()
{
    reject();
}

void TfrmBildSelect::comCatPropertiesCloseUp()
{
    ui::WaitCursor wait;
    // A caption that cannot be located leaves the cards as they are.
    if (picturedata::locateCategory(comCat->currentText()))
        picturedata::openPicturesOfCurrentCategory();
}

void TfrmBildSelect::ApplySkin()
{
    // The outer strips take the border colour; the two inner panels take the background colour.
    for (QWidget *border : std::initializer_list<QWidget *>{pnlTop, pnlLeft, pnlRight, pnlBottom})
        parts::setPanelColor(border, Engine->BorderColor);
    parts::setPanelColor(pnlCategory, Engine->BackgroundColor);
    parts::setPanelColor(pnlDescription, Engine->BackgroundColor);
    Engine->ApplyButtonColors(cmdCancel);
    Engine->ApplyButtonColors(cmdOK);
}
