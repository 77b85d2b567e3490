#pragma once
// The one seam through which every message and every Yes/No question of the program passes,
// so that tests can answer questions and read what was shown without a display.

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

namespace ui {

enum class MessageKind { Information, Warning, Error };
enum class Answer { Yes, No, Cancel };

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // An empty title stands for the program's name.
    virtual void show(const QString &text, MessageKind kind, const QString &title = {}) = 0;
    // A confirmation with the buttons Yes and No; only Yes returns true (closing counts as No).
    virtual bool confirm(const QString &question) = 0;
    // A question with the buttons Yes, No and Cancel; closing counts as Cancel.
    virtual Answer ask(const QString &question) = 0;
    // One line of text; nullopt when the user cancels.
    virtual std::optional<QString> input(const QString &title, const QString &prompt, const QString &text) = 0;
};

// The implementation in use (modal message boxes unless replaced).
MessageBoxes &messages();
// Replaces the implementation; nullptr restores the modal message boxes. The caller keeps ownership.
void setMessages(MessageBoxes *boxes);

inline void showMessage(const QString &text) { messages().show(text, MessageKind::Information); }
inline void showMessage(const QString &text, const QString &title) { messages().show(text, MessageKind::Information, title); }
inline void showError(const QString &text) { messages().show(text, MessageKind::Error); }
inline bool confirm(const QString &question) { return messages().confirm(question); }
inline Answer ask(const QString &question) { return messages().ask(question); }
inline std::optional<QString> input(const QString &title, const QString &prompt, const QString &text = {})
{
    return messages().input(title, prompt, text);
}

// Modal message boxes with German buttons.
class DialogMessageBoxes : public MessageBoxes {
public:
    void show(const QString &text, MessageKind kind, const QString &title = {}) override;
    bool confirm(const QString &question) override;
    Answer ask(const QString &question) override;
    std::optional<QString> input(const QString &title, const QString &prompt, const QString &text) override;
};

// Writes messages to stderr and answers every question with No, every input with cancel (programs
// without windows).
class ConsoleMessageBoxes : public MessageBoxes {
public:
    void show(const QString &text, MessageKind kind, const QString &title = {}) override;
    bool confirm(const QString &question) override;
    Answer ask(const QString &question) override;
    std::optional<QString> input(const QString &title, const QString &prompt, const QString &text) override;
};

// Records what was shown and answers questions from queues (No, Cancel or cancel when they run empty).
// Installs itself while it lives.
class RecordedMessages : public MessageBoxes {
public:
    RecordedMessages();
    ~RecordedMessages() override;
    RecordedMessages(const RecordedMessages &) = delete;
    RecordedMessages &operator=(const RecordedMessages &) = delete;

    void show(const QString &text, MessageKind kind, const QString &title = {}) override;
    bool confirm(const QString &question) override;
    Answer ask(const QString &question) override;
    std::optional<QString> input(const QString &title, const QString &prompt, const QString &text) override;

    void answer(bool yes) { answers_.push_back(yes); }
    void answer(Answer answer) { choices_.push_back(answer); }
    void answerInput(std::optional<QString> text) { inputs_.push_back(std::move(text)); }
    QStringList shown;      // messages and questions, in order
    QStringList questions;  // the questions alone
    QStringList titles;     // the title of each entry of shown (empty: the program's name)

private:
    MessageBoxes *previous_;
    std::deque<bool> answers_;
    std::deque<Answer> choices_;
    std::deque<std::optional<QString>> inputs_;
};

} // namespace ui
