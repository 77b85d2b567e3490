#pragma once
// "Sammlungen verwalten": the user's own collections by name, with their description and date;
// "Sammlung bearbeiten" opens the items of the current collection in "Sammlung verwalten".

#include "parts/FramedMaintenanceWindow.h"

class QLineEdit;
class QPlainTextEdit;

class TfrmMainSammlung : public FramedMaintenanceWindow {
public:
    explicit TfrmMainSammlung(QWidget *parent = nullptr);

    void cmdEditClick();
    void ApplySkin() override;

    QLineEdit *txtCaption;
    QLineEdit *txtDate;
    QPlainTextEdit *txtDescr;
    QPushButton *cmdEdit;

protected:
    void newRowAdded() override;
    void deleteCurrent() override;
    void editModeEntered() override;
    void browseModeEntered() override;
    QList<QPushButton *> skinnedButtons() const override;
    void keyPressEvent(QKeyEvent *event) override;
};
