#pragma once
// The one seam through which every message and every Yes/No question of the program passes,
// so that tests can answer questions and read what was shown without a display.

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

namespace ui {

enum class MessageKind { Information, Warning, Error };
// The answer to a question with the buttons Yes, No and Cancel (closing the box counts as Cancel).
enum class Answer { Yes, No, Cancel };

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // An empty title stands for the program's name.
    virtual void show(const QString &text, MessageKind kind, const QString &title = {}) = 0;
    // A confirmation with the buttons Yes and No; only Yes returns true (closing counts as No).
    virtual bool confirm(const QString &question) = 0;
    virtual Answer askYesNoCancel(const QString &question) = 0;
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
inline Answer askYesNoCancel(const QString &question) { return messages().askYesNoCancel(question); }
inline std::optional<QString> input(const QString &title, const QString &prompt, const QString &text = {})
{
    return messages().input(title, prompt, text);
}

// Modal message boxes with German buttons.
class DialogMessageBoxes : public MessageBoxes {
public:
    void show(const QString &text, MessageKind kind, const QString &title = {}) override;
    bool confirm(const QString &question) override;
    Answer askYesNoCancel(const QString &question) override;
    std::optional<QString> input(const QString &title, const QString &prompt, const QString &text) override;
};

// Writes messages to stderr and answers every question with No, every input with cancel (programs
// without windows).
class ConsoleMessageBoxes : public MessageBoxes {
public:
    void show(const QString &text, MessageKind kind, const QString &title = {}) override;
    bool confirm(const QString &question) override;
    Answer askYesNoCancel(const QString &question) override;
    std::optional<QString> input(const QString &title, const QString &prompt, const QString &text) override;
};

// Records what was shown and answers questions from a queue (No or Cancel when it runs empty), inputs
// from their own (cancel when empty).
// Installs itself while it lives.
class RecordedMessages : public MessageBoxes {
public:
    RecordedMessages();
    ~RecordedMessages() override;
    RecordedMessages(const RecordedMessages &) = delete;
    RecordedMessages &operator=(const RecordedMessages &) = delete;

    void show(const QString &text, MessageKind kind, const QString &title = {}) override;
    bool confirm(const QString &question) override;
    // A Yes/No question takes a queued Cancel as No.
    Answer askYesNoCancel(const QString &question) override;

    std::optional<QString> input(const QString &title, const QString &prompt, const QString &text) override;

    void answer(bool yes) { answers_.push_back(yes ? Answer::Yes : Answer::No); }
    void answer(Answer answer) { answers_.push_back(answer); }
    void answerInput(std::optional<QString> text) { inputs_.push_back(std::move(text)); }
    QStringList shown;      // messages and questions, in order
    QStringList questions;  // the questions alone
    QStringList titles;     // the title of each entry of shown (empty: the program's name)

private:
    MessageBoxes *previous_;
    std::optional<Answer> nextAnswer(const QString &question);

    std::deque<Answer> answers_;
    std::deque<std::optional<QString>> inputs_;
};

} // namespace ui
