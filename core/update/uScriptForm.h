#pragma once
// The empty window scripts create and fill: a bottom panel for buttons and a client panel for the rest.
// Script controls are placed on the panels at fixed positions, so the panels are laid out by hand.

#include <QDialog>

class QFrame;

class TfrmScriptForm : public QDialog {
    Q_OBJECT
public:
    // The modal results scripts use (mrNone, mrOk, mrCancel, ...).
    enum { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

    explicit TfrmScriptForm(QWidget *parent = nullptr);

    QFrame *pnlBottom;
    QFrame *pnlClient;

    // Runs the window modally until a modal result is set; closing it gives mrCancel.
    int ShowModal();
    int ModalResult() const { return modalResult_; }
    // A result other than mrNone ends a modal run.
    void SetModalResult(int result);
    // Ends a modal run with mrCancel, or hides the window.
    void CloseForm();
    // Gives the window this outer size and the panels their places in it.
    void SetSize(int width, int height);
    // Escape and the window's close button end a modal run with mrCancel.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutPanels();

    int modalResult_ = mrNone;
};
