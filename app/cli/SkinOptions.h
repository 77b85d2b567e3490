#pragma once
// The options the skin commands share: positional names, "--skins DIR" (default: the skins folder
// beside the program) and the command's own options.

#include "core/Engine.h"
#include "platform/ui/MessageBoxes.h"

#include <QMap>
#include <QStringList>
#include <optional>

struct SkinArguments {
    QStringList names;
    QMap<QString, QString> options;  // "--from" -> value, ...
};

// Splits args; nothing when an option is not among allowed or has no value.
std::optional<SkinArguments> parseSkinArguments(const QStringList &args, const QStringList &allowed);

// Sets the engine's skins folder from "--skins" and lists the skins.
void prepareSkinEngine(TEngine &engine, const SkinArguments &arguments);

// Messages go to stderr while it lives (a command never waits for a click).
class ConsoleMessages {
public:
    ConsoleMessages() { ui::setMessages(&console_); }
    ~ConsoleMessages() { ui::setMessages(nullptr); }
    ConsoleMessages(const ConsoleMessages &) = delete;
    ConsoleMessages &operator=(const ConsoleMessages &) = delete;

private:
    ui::ConsoleMessageBoxes console_;
};
