#pragma once
// A search by one term (the locality and the mineral search): the kind in the label, the term,
// "exakte Suche", "Abbrechen" and "Suchen". The dialog is reused; the term stays between uses.

#include "core/SkinnedWindow.h"
#include "core/Forms.h"
#include "main/SearchData.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
enum class Found;

class SearchTermDialog : public QDialog, public SkinnedWindow {
public:
    SearchTermDialog(FormId id, FormId target, const QString &caption, SearchKind firstKind, QWidget *parent);

    // What the main window's button does before showing: the kind, "exakte Suche" unticked and
    // offered as the kind allows.
    void Prepare(SearchKind kind);
    void ApplySkin() override;
    void cmdSaveClick();

    QLabel *lblBegriff;
    QLineEdit *txtSuche;
    QCheckBox *chkKind;
    QPushButton *cmdCancel;
    QPushButton *cmdSave;

protected:
    void showEvent(QShowEvent *event) override;

private:
    FormId target_;
};

// Tells the user what came of a search handed to its window; true when the rows are shown.
// Without rows it says "Keine Suchresultate" with title (empty: the standard message window).
bool reportFound(Found found, bool minerals, const QString &noRowsTitle);
