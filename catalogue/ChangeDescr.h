#pragma once
// "Beschreibung ändern": edits one description text. The caller gives the longest text its column
// holds (none for memos); a longer text is refused on "Speichern" and the dialog stays open with it.

#include "parts/Dialogs.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TfrmChangeDescr : public QDialog, public DescriptionEditor {
public:
    explicit TfrmChangeDescr(QWidget *parent = nullptr);
    ~TfrmChangeDescr() override;

    std::optional<QString> editDescription(const QString &text, int maxLength) override;

    void cmdSaveClick();
    void cmdCancelClick();

    int DialogResult = -1;
    // The longest text accepted; dialogs::kAnyLength for any.
    int MaxLength = dialogs::kAnyLength;
    QPlainTextEdit *txtDescr;
    QPushButton *cmdCancel;
    QPushButton *cmdSave;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
};
