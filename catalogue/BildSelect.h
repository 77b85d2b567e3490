#pragma once
// "Bild auswählen": picks a picture of a category, shown as cards, and takes the description of
// the link to be made (at most 255 characters, as the link tables hold them).

#include "core/SkinnedWindow.h"
#include "parts/Dialogs.h"

#include <QDialog>

class PictureCards;
class QComboBox;
class QFrame;
class QPlainTextEdit;
class QPushButton;

class TfrmBildSelect : public QDialog, public PicturePicker, public SkinnedWindow {
public:
    explicit TfrmBildSelect(QWidget *parent = nullptr);
    ~TfrmBildSelect() override;

    std::optional<PictureChoice> pickPicture(const QString &ownerCategory) override;

    // Shows the pictures of the category of that caption, or of the category list's current row.
    void openOnCategory(const QString &caption);
    // `DialogResult` := -1; the description emptied (the caller has loaded the pictures).
    void PrepareSelection();
    void cmdOKClick();
    void cmdCancelClick();
    void comCatPropertiesCloseUp();
    void ApplySkin() override;

    static constexpr int kMaxDescription = 255;

    int DialogResult = -1;
    QComboBox *comCat;
    PictureCards *cxGrid1;
    QPlainTextEdit *txtDescr;
    QFrame *pnlTop;
    QFrame *pnlLeft;
    QFrame *pnlRight;
    QFrame *pnlBottom;
    QFrame *pnlCategory;
    QFrame *pnlDescription;
    QPushButton *cmdCancel;
    QPushButton *cmdOK;

private:
    void fillCategories();
};
