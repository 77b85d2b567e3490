#pragma once
// "Bilder verwalten": the pictures of one category as cards, an editor panel for the current
// picture (name, description, copyright, category), new pictures, deleting a picture with its
// links, and loading a JPEG file into a picture.

#include "catalogue/PictureData.h"
#include "parts/BoundEditors.h"

#include "core/SkinnedWindow.h"

#include <QWidget>

class PictureCards;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class TfrmBilderVerwalten : public QWidget, public PictureCategoryView, public SkinnedWindow {
public:
    explicit TfrmBilderVerwalten(QWidget *parent = nullptr);
    ~TfrmBilderVerwalten() override;

    QString shownCategory() const override;

    // What the main window's "Bilder verwalten" does: the category list's current category, its
    // count and pictures, browse mode, the window in front.
    void ShowCategoryOfList() override;
    void PrepareForShow();
    void cxLookupComboBox1PropertiesCloseUp();
    void cmdNewClick();
    void cmdSaveClick();
    void cmdCancelClick();
    void cmdDeleteClick();
    void cmdBildClick();
    void btnEndClick();
    void cxGrid1DBCardView2CellClick();
    void EnterEditMode();
    void LeaveEditMode();
    void UpdateEditorState();
    void ApplySkin() override;

    static constexpr const char *kUnsavedQuestion =
        "Es wurden noch nicht alle Änderungen gespeichert. Soll das Fenster trotzdem geschlossen werden?";

    bool Editing = false;
    bool Creating = false;

    QFrame *pnlHeading;
    QLabel *lblTitle;
    QToolButton *Image6;
    QFrame *pnlCategory;
    QComboBox *cxLookupComboBox1;
    QLabel *lblCount;
    PictureCards *cxGrid1;
    QFrame *pnlEditor;
    QLineEdit *txtName;
    QPlainTextEdit *txtDesc;
    QLineEdit *txtCopyright;
    QComboBox *comKategorie;
    QPushButton *cmdNew;
    QPushButton *cmdDelete;
    QPushButton *cmdBild;
    QPushButton *cmdCancel;
    QPushButton *cmdSave;
    QFrame *pnlLeft;
    QFrame *pnlRight;
    QFrame *pnlBottom;
    QPushButton *btnEnd;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void fillCategories();
    // Caption and count of the category list's current row, whoever reopened the pictures.
    void showListCategory();
    bool holdsPicture() const;
    QList<QWidget *> editors() const;

    BoundEditors editors_;
};
