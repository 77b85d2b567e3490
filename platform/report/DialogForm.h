#pragma once
// A report's dialog page as a real form: its controls at their places, pre-set from the page. A
// button with the modal result OK confirms the form (it is the default button, so Enter presses
// it), one with Cancel, Esc and closing the window cancel it. Every widget is named after its control.
//
//   report::DialogForm form(page, parent);
//   if (form.exec() == QDialog::Accepted)
//       form.storeValues(page);

#include "platform/report/DialogHost.h"

#include <QDialog>
#include <vector>

namespace report {

class DialogForm : public QDialog {
    Q_OBJECT
public:
    explicit DialogForm(const DialogPage &page, QWidget *parent = nullptr);

    // What the user entered, into the controls of the same name in `page`.
    void storeValues(DialogPage &page) const;

private:
    QWidget *buildControl(const DialogControl &control);

    std::vector<std::pair<QString, QWidget *>> widgets_; // control name, its widget
};

// Shows each page as a DialogForm over the active window; without a GUI the stored values answer.
class FormDialogHost : public DialogHost {
public:
    bool show(DialogPage &page) override;
};

} // namespace report
