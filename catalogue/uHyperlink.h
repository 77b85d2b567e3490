#pragma once
// "Hyperlink": edits the caption and the address of one link of a locality. Its result is 1 for
// "OK" and 2 for "Abbrechen" or when closed otherwise.

#include "catalogue/LocalityLinks.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class TfrmHyperlink : public QDialog, public HyperlinkEditor {
public:
    static constexpr int kOk = 1;
    static constexpr int kCancel = 2;

    explicit TfrmHyperlink(QWidget *parent = nullptr);
    ~TfrmHyperlink() override;

    bool EditLink(QString &caption, QString &link) override;
    void FormShow();
    void cmdSaveClick();
    void cmdCancelClick();

    QLineEdit *txtCaption;
    QLineEdit *txtLink;
    QPushButton *cmdCancel;
    QPushButton *cmdSave;

    // Closing the dialog otherwise counts as "Abbrechen".
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
};
