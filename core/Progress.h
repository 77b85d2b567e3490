#pragma once
// The progress window of long work (the picture import, writing a PDF): a text above a gradient
// progress bar, and a cancel button for work that can stop. It has no behaviour of its own; the
// caller sets the text and the bar, and closes it.

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

class TfrmProgress : public QWidget {
public:
    explicit TfrmProgress(QWidget *owner = nullptr);
    // Shows the window centred on its owner and paints it at once.
    void ShowCentred();

    // The text the window shows unless its caller sets another.
    static QString DefaultText();

    QLabel *lblText;
    QProgressBar *progBar;
    QPushButton *btnCancel; // hidden unless the caller shows it

private:
    QWidget *owner_;
};
