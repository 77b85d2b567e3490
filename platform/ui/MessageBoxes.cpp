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

std::optional<QString> DialogMessageBoxes::askText(const QString &title, const QString &prompt)
{
    QInputDialog box(parentWindow());
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setOkButtonText(QStringLiteral("OK"));
    box.setCancelButtonText(QStringLiteral("Abbrechen"));
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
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

std::optional<QString> ConsoleMessageBoxes::askText(const QString &, const QString &prompt)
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

bool RecordedMessages::confirm(const QString &question)
{
    shown.append(question);
    titles.append(QString());
    questions.append(question);
    if (answers_.empty())
        return false;
    const bool yes = answers_.front();
    answers_.pop_front();
    return yes;
}

std::optional<QString> RecordedMessages::askText(const QString &title, const QString &prompt)
{
    shown.append(prompt);
    titles.append(title);
    questions.append(prompt);
    if (texts_.empty())
        return std::nullopt;
    const auto [given, text] = texts_.front();
    texts_.pop_front();
    return given ? std::optional<QString>(text) : std::nullopt;
}

} // namespace ui
