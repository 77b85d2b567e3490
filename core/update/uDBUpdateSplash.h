#pragma once
// The update window: title, "Bitte warten...", the current action and a progress bar. It is shown
// while the start-up sequence runs, before any event loop, so every change repaints it at once.

#include <QWidget>

class QLabel;
class QProgressBar;

// What an update run reports its progress to: this window, or stderr for the command line.
class UpdateProgress {
public:
    virtual ~UpdateProgress() = default;
    virtual void SetActionText(const QString &text) = 0;
    virtual void SetMaximum(int maximum) = 0;
    virtual void MoveProgBar(int steps) = 0;
};

class TfrmDBUpdateSplash : public QWidget, public UpdateProgress {
    Q_OBJECT
public:
    TfrmDBUpdateSplash();

    void SetActionText(const QString &text) override;
    void SetMaximum(int maximum) override;
    void MoveProgBar(int steps) override;

    QLabel *lblActionText;
    QProgressBar *progBar;

private:
    void repaintNow();
};
