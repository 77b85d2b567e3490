/*
 * A modal dialog that asks for one search term. The label shows the kind and is read back on
 * searching to decide which column is searched, so Prepare sets the kind before the dialog is
 * shown for it. A search screens the term with SearchData::refusal, hands the selection to the
 * target window through navigator::showFound and lets reportFound turn the outcome into a message.
 * The dialog closes with accept only when rows were shown; when no rows are found it stays open
 * for another term.
 */
#include "main/SearchTermDialog.h"

#include "core/Engine.h"
#include "parts/Navigator.h"
#include "parts/WindowParts.h"
#include "platform/ui/GuiApplication.h"
#include "platform/ui/MessageBoxes.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The dialog registers itself under id; target_ names the window that receives the results.
SearchTermDialog::SearchTermDialog(FormId id, FormId target, const QString &caption, SearchKind firstKind,
                                   QWidget *parent)
    : QDialog(parent), target_(target)
{
    setWindowTitle(caption);
    setModal(true);
    setFixedSize(322, 129);
    registerForm(id, this);

    lblBegriff = new QLabel(SearchData::label(firstKind), this);
    lblBegriff->setObjectName(QStringLiteral("lblBegriff"));
    lblBegriff->setGeometry(16, 16, 100, 21);
    txtSuche = new QLineEdit(this);
    txtSuche->setObjectName(QStringLiteral("txtSuche"));
    txtSuche->setGeometry(120, 14, 186, 24);
    lblBegriff->setBuddy(txtSuche);
    chkKind = new QCheckBox(QStringLiteral("exakte Suche"), this);
    chkKind->setObjectName(QStringLiteral("chkKind"));
    chkKind->setGeometry(120, 46, 186, 21);
    cmdCancel = parts::button(QStringLiteral("Abbrechen"), QStringLiteral("cmdCancel"), this);
    cmdCancel->setGeometry(120, 88, 90, 28);
    cmdSave = parts::button(QStringLiteral("Suchen"), QStringLiteral("cmdSave"), this);
    cmdSave->setGeometry(216, 88, 90, 28);
    // Enter in the text box searches once, through its own signal rather than a default button.
    for (QPushButton *b : {cmdCancel, cmdSave}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    parts::onClick(cmdCancel, [this] { reject(); });
    parts::onClick(cmdSave, [this] { cmdSaveClick(); });
    connect(txtSuche, &QLineEdit::returnPressed, this, [this] { ui::guarded([this] { cmdSaveClick(); }); });
}

// Each preparation clears the exact box. For kinds without an exact search the box is hidden and
// stays unchecked, so their pattern is never exact.
void SearchTermDialog::Prepare(SearchKind kind)
{
    lblBegriff->setText(SearchData::label(kind));
    chkKind->setChecked(false);
    chkKind->setVisible(SearchData::offersExact(kind));
}

void SearchTermDialog::ApplySkin()
{
    parts::setPanelColor(this, Engine->BackgroundColor);
    Engine->ApplyButtonColors(cmdSave);
    Engine->ApplyButtonColors(cmdCancel);
}

void SearchTermDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    txtSuche->setFocus();
}

void SearchTermDialog::cmdSaveClick()
{
    // The label says which column is searched.
    const std::optional<SearchKind> kind = SearchData::kindOfLabel(lblBegriff->text());
    // Reached when the label matches no kind, for example the canton's empty label.
    if (!kind)
        throw std::logic_error("search dialog without a search kind");
    const QString term = txtSuche->text();
    const QString refused = SearchData::refusal(*kind, term);
    if (!refused.isEmpty()) {
        if (*kind != SearchKind::MapSheet)
            txtSuche->setFocus();
        ui::showMessage(refused);
        return;
    }
    // On NoRows, reportFound shows its message and returns false; the dialog stays open, and the
    // term stays in the field.
    const Found found = navigator::showFound(target_, SearchData::selection(*kind, term, chkKind->isChecked()));
    if (reportFound(found, SearchData::findsMinerals(*kind), QStringLiteral("Suche")))
        accept();
    else if (found == Found::EditPending)
        reject(); // the edit is finished in the list's window, which this modal dialog would block

}

// Shown returns true with no message. NoRows shows "Keine Suchresultate" under noRowsTitle.
// EditPending names the minerals window or the localities window according to minerals. Only Shown
// returns true.
bool reportFound(Found found, bool minerals, const QString &noRowsTitle)
{
    switch (found) {
    case Found::Shown:
        return true;
    case Found::NoRows:
        ui::showMessage(QStringLiteral("Keine Suchresultate"), noRowsTitle);
        return false;
    case Found::EditPending:
        ui::showMessage(minerals ? QStringLiteral("Das Mineral im Fenster „Stufarium verwalten“ wird gerade bearbeitet. "
                                                  "Speichern oder verwerfen Sie die Änderung, bevor Sie suchen.")
                                 : QStringLiteral("Der Fundort im Fenster „Fundorte verwalten“ wird gerade bearbeitet. "
                                                  "Speichern oder verwerfen Sie die Änderung, bevor Sie suchen."));
        return false;
    }
    return false;
}
