#include "platform/ui/MessageBoxes.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTextStream>

namespace ui {

namespace {
MessageBoxes *current = nullptr;

MessageBoxes &dialogs()
{
    static DialogMessageBoxes boxes;
    return boxes;
}

QWidget *parentWindow()
{
    return QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
}
}

MessageBoxes &messages()
{
    return current ? *current : dialogs();
}

void setMessages(MessageBoxes *boxes)
{
    current = boxes;
}

void DialogMessageBoxes::show(const QString &text, MessageKind kind, const QString &title)
{
    const QMessageBox::Icon icon = kind == MessageKind::Error     ? QMessageBox::Critical
                                   : kind == MessageKind::Warning ? QMessageBox::Warning
                                                                  : QMessageBox::Information;
    QMessageBox box(icon, title.isEmpty() ? QApplication::applicationDisplayName() : title, text, QMessageBox::Ok,
                    parentWindow());
    box.exec();
}

bool DialogMessageBoxes::confirm(const QString &question)
{
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), question, QMessageBox::NoButton,
                    parentWindow());
    QPushButton *yes = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("Nein"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

Answer DialogMessageBoxes::askYesNoCancel(const QString &question)
{
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), question, QMessageBox::NoButton,
                    parentWindow());
    QPushButton *yes = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("Nein"), QMessageBox::NoRole);
    QPushButton *cancel = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == yes ? Answer::Yes : box.clickedButton() == no ? Answer::No : Answer::Cancel;
}

std::optional<QString> DialogMessageBoxes::input(const QString &title, const QString &prompt, const QString &text)
{
    QInputDialog dialog(parentWindow());
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(text);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Abbrechen"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

void ConsoleMessageBoxes::show(const QString &text, MessageKind, const QString &)
{
    QTextStream(stderr) << text << '\n';
}

bool ConsoleMessageBoxes::confirm(const QString &question)
{
    QTextStream(stderr) << question << " -> Nein\n";
    return false;
}

Answer ConsoleMessageBoxes::askYesNoCancel(const QString &question)
{
    QTextStream(stderr) << question << " -> Abbrechen\n";
    return Answer::Cancel;
}

std::optional<QString> ConsoleMessageBoxes::input(const QString &, const QString &prompt, const QString &)
{
    QTextStream(stderr) << prompt << " -> Abbrechen\n";
    return std::nullopt;
}

RecordedMessages::RecordedMessages() : previous_(current)
{
    setMessages(this);
}

RecordedMessages::~RecordedMessages()
{
    setMessages(previous_);
}

void RecordedMessages::show(const QString &text, MessageKind, const QString &title)
{
    shown.append(text);
    titles.append(title);
}

std::optional<Answer> RecordedMessages::nextAnswer(const QString &question)
{
    shown.append(question);
    titles.append(QString());
    questions.append(question);
    if (answers_.empty())
        return std::nullopt;
    const Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

bool RecordedMessages::confirm(const QString &question)
{
    return nextAnswer(question) == Answer::Yes;
}

Answer RecordedMessages::askYesNoCancel(const QString &question)
{
    return nextAnswer(question).value_or(Answer::Cancel);
}

std::optional<QString> RecordedMessages::input(const QString &title, const QString &prompt, const QString &)
{
    shown.append(prompt);
    titles.append(title);
    questions.append(prompt);
    if (inputs_.empty())
        return std::nullopt;
    const bool given = inputs_.front().has_value();
    const QString text = inputs_.front().value_or(QString());
    inputs_.pop_front();
    if (!given)
        return std::nullopt;
    return text;
}

} // namespace ui
