#pragma once
// The skin editor: the 18 colours of the skin in use in five groups of colour pickers. "Speichern"
// and "Abbrechen" appear once a colour differs from the skin; saving writes skin.ini and restyles
// every window at once.

#include "core/SkinColor.h"
#include "core/SkinnedWindow.h"
#include "main/SkinEditing.h"

#include <QWidget>
#include <array>

class ColorPicker;
class QFrame;
class QLabel;
class QPushButton;
class TEngine;

class TfrmSkin : public QWidget, public SkinnedWindow, public SkinEditing {
public:
    explicit TfrmSkin(QWidget *parent = nullptr);
    ~TfrmSkin() override;

    void PrepareForShow() override;
    void ApplySkin() override;
    void cmdSaveClick();
    void cmdCancelClick();

    static constexpr int kColorCount = 18;
    // In the order of the groups, from the top.
    std::array<ColorPicker *, kColorCount> pickers{};
    bool Dirty = false;

    QFrame *pnlTop;
    QLabel *lblTitle;
    QFrame *pnlLeft;
    QFrame *pnlRight;
    QWidget *pnlClient;
    QFrame *pnlBottom;
    QPushButton *cmdCancel;
    QPushButton *cmdSave;
    QPushButton *btnEnd;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void colorChanged(int index);
    void loadPickers();
    void showSaveButtons(bool visible);
};
