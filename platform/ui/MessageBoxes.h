#pragma once
// The one seam through which every message and every Yes/No question of the program passes,
// so that tests can answer questions and read what was shown without a display.

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

namespace ui {

enum class MessageKind { Information, Warning, Error };

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // An empty title stands for the program's name.
    virtual void show(const QString &text, MessageKind kind, const QString &title = {}) = 0;
    // A confirmation with the buttons Yes and No; only Yes returns true (closing counts as No).
    virtual bool confirm(const QString &question) = 0;
    // An input box with OK and Cancel, starting empty; nothing when cancelled or closed.
    virtual std::optional<QString> askText(const QString &title, const QString &prompt) = 0;
};

// The implementation in use (modal message boxes unless replaced).
MessageBoxes &messages();
// Replaces the implementation; nullptr restores the modal message boxes. The caller keeps ownership.
void setMessages(MessageBoxes *boxes);

inline void showMessage(const QString &text) { messages().show(text, MessageKind::Information); }
inline void showMessage(const QString &text, const QString &title) { messages().show(text, MessageKind::Information, title); }
inline void showError(const QString &text) { messages().show(text, MessageKind::Error); }
inline bool confirm(const QString &question) { return messages().confirm(question); }
inline std::optional<QString> askText(const QString &title, const QString &prompt) { return messages().askText(title, prompt); }

// Modal message boxes with German buttons.
class DialogMessageBoxes : public MessageBoxes {
public:
    void show(const QString &text, MessageKind kind, const QString &title = {}) override;
    bool confirm(const QString &question) override;
    std::optional<QString> askText(const QString &title, const QString &prompt) override;
};

// Writes messages to stderr and answers every question with No (programs without windows).
class ConsoleMessageBoxes : public MessageBoxes {
public:
    void show(const QString &text, MessageKind kind, const QString &title = {}) override;
    bool confirm(const QString &question) override;
    std::optional<QString> askText(const QString &title, const QString &prompt) override;
};

// Records what was shown and answers questions from a queue (No when it runs empty).
// Installs itself while it lives.
class RecordedMessages : public MessageBoxes {
public:
    RecordedMessages();
    ~RecordedMessages() override;
    RecordedMessages(const RecordedMessages &) = delete;
    RecordedMessages &operator=(const RecordedMessages &) = delete;

    void show(const QString &text, MessageKind kind, const QString &title = {}) override;
    bool confirm(const QString &question) override;
    // Records the prompt (with its title) like a question; answered from its own queue.
    std::optional<QString> askText(const QString &title, const QString &prompt) override;

    void answer(bool yes) { answers_.push_back(yes); }
    // The next input box's text; nothing stands for Cancel (also when the queue runs empty).
    void answerText(const std::optional<QString> &text) { texts_.emplace_back(text.has_value(), text.value_or(QString())); }
    QStringList shown;      // messages and questions, in order
    QStringList questions;  // the questions alone
    QStringList titles;     // the title of each entry of shown (empty: the program's name)

private:
    MessageBoxes *previous_;
    std::deque<bool> answers_;
    std::deque<std::pair<bool, QString>> texts_;
};

} // namespace ui
