#pragma once
// "Optik": the optical properties of one mineral (its row of T_OPTIK_MIN), opened modally from
// the minerals window; "Transparenz" and "Doppelbrechung" lead to their glossary entries.

#include "catalogue/MineralDetailWindow.h"

namespace parts {
class ClickLabel;
}

class TfrmOptik : public MineralDetailWindow {
public:
    explicit TfrmOptik(QWidget *parent = nullptr);

    void ApplySkin() override;
    void Label1Click();
    void imgTransparenzClick();
    void imgDoppelbrechungClick();

    parts::ClickLabel *Label1;
    parts::ClickLabel *imgTransparenz;
    parts::ClickLabel *imgDoppelbrechung;
    QLineEdit *txtDoppelbrechung;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showGlossaryEntry(const QString &term);
};
