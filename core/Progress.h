#pragma once
// The progress window of long work (the picture import): a text above a gradient progress bar.
// It has no behaviour of its own; the caller sets the bar and closes it.

#include <QProgressBar>
#include <QWidget>

class TfrmProgress : public QWidget {
public:
    explicit TfrmProgress(QWidget *owner = nullptr);
    // Shows the window centred on its owner and paints it at once.
    void ShowCentred();

    QProgressBar *progBar;

private:
    QWidget *owner_;
};
