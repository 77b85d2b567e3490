#include "platform/report/DialogForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace report {

DialogForm::DialogForm(const DialogPage &page, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(page.caption.isEmpty() ? page.name : page.caption);
    setFixedSize(page.size);
    for (const DialogControl &c : page.controls) {
        QWidget *w = buildControl(c);
        w->setObjectName(c.name);
        w->setGeometry(c.geometry);
        w->setVisible(c.visible);
        widgets_.emplace_back(c.name, w);
    }
}

QWidget *DialogForm::buildControl(const DialogControl &c)
{
    switch (c.kind) {
    case DialogControl::Kind::Label: return new QLabel(c.text, this);
    case DialogControl::Kind::Edit: return new QLineEdit(c.text, this);
    case DialogControl::Kind::Memo: {
        auto *memo = new QPlainTextEdit(c.text, this);
        memo->setTabChangesFocus(true);
        return memo;
    }
    case DialogControl::Kind::CheckBox: {
        auto *box = new QCheckBox(c.text, this);
        box->setChecked(c.checked);
        return box;
    }
    case DialogControl::Kind::ComboBox: {
        auto *combo = new QComboBox(this);
        combo->addItems(c.items);
        combo->setCurrentIndex(c.itemIndex >= 0 ? c.itemIndex : int(c.items.indexOf(c.text)));
        return combo;
    }
    case DialogControl::Kind::DateEdit: {
        auto *edit = new QDateEdit(c.date.isValid() ? c.date : QDate::currentDate(), this);
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        edit->setCalendarPopup(true);
        return edit;
    }
    case DialogControl::Kind::Button: {
        auto *button = new QPushButton(c.text, this);
        // Only the OK button answers Enter; other buttons must not steal it when they have the focus.
        button->setAutoDefault(false);
        if (c.modalResult == DialogControl::ModalResult::Ok) {
            button->setDefault(true);
            connect(button, &QPushButton::clicked, this, &QDialog::accept);
        } else if (c.modalResult == DialogControl::ModalResult::Cancel) {
            connect(button, &QPushButton::clicked, this, &QDialog::reject);
        }
        return button;
    }
    }
    return new QWidget(this);
}

void DialogForm::storeValues(DialogPage &page) const
{
    for (const auto &[name, w] : widgets_) {
        DialogControl *c = page.control(name);
        if (!c)
            continue;
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            c->text = edit->text();
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
            c->text = memo->toPlainText();
        else if (auto *box = qobject_cast<QCheckBox *>(w))
            c->checked = box->isChecked();
        else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            c->itemIndex = combo->currentIndex();
            c->text = combo->currentText();
        } else if (auto *date = qobject_cast<QDateEdit *>(w))
            c->date = date->date();
    }
}

bool FormDialogHost::show(DialogPage &page)
{
    // Without a GUI (the command line) nobody can answer: the values stored in the page stand.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return true;
    // The runner may show the wait cursor while it prepares; the user answers with the normal one.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    DialogForm form(page, QApplication::activeWindow());
    const bool confirmed = form.exec() == QDialog::Accepted;
    QApplication::restoreOverrideCursor();
    if (confirmed)
        form.storeValues(page);
    return confirmed;
}

} // namespace report
