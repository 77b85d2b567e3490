#pragma once
// "Bildvorschau": one picture at the size the window allows, with "<" and ">" through the list it
// was opened from (whose window's current card moves along).

#include "catalogue/PictureData.h"
#include "parts/Dialogs.h"

#include "core/SkinnedWindow.h"

#include <QWidget>

class PreviewArea;
class QFrame;
class QLabel;
class QPushButton;

class TfrmBildVorschau : public QWidget, public PicturePreview, public SkinnedWindow {
public:
    explicit TfrmBildVorschau(QWidget *parent = nullptr);
    ~TfrmBildVorschau() override;

    void showPreview(fb::DataSet &source, int previewSource) override;

    void FormShow();
    void LoadPreviewPicture();
    void cmdPrevClick();
    void cmdNextClick();
    void btnEndClick();
    void ApplySkin() override;

    // 1 the picture window's list, 2 the localities window's, 3 the minerals window's.
    int PreviewSource = 0;

    QFrame *pnlHeading;
    QLabel *lblTitle;
    PreviewArea *imgPreview;
    QFrame *pnlLeft;
    QFrame *pnlRight;
    QFrame *pnlBottom;
    QPushButton *btnEnd;
    QPushButton *cmdPrev;
    QPushButton *cmdNext;
    QLabel *lblCopyright;

private:
    // Moves the source list by one row; false when there is none that way.
    bool step(int by);
    // The source can be moved: open and not being edited (said when it is).
    bool canStep();
    void showCurrentOfSource();

    PreviewQuery query_;
    fb::DataSet *source_ = nullptr;
    QMetaObject::Connection sourceGone_;
    bool atBegin_ = true;
    bool atEnd_ = true;
};
