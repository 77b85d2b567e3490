#pragma once
// The start-up sequence: data module, engine, splash with its four stages, connection, schema
// check, the windows, lookups and skin, then the message loop until the main window closes.

#include <QString>
#include <functional>

class TfrmSplash;
class QWidget;

struct StartUpSteps {
    // Creates the application update module, right after the data module.
    std::function<void()> createApplicationUpdate;
    // Checks the schema version and, with the user's consent, updates it. False ends the program.
    std::function<bool()> checkSchema;
    // Creates every window, in the order of the window list; returns the main window.
    std::function<QWidget *()> createWindows;
    // Lists, loads and applies the skin.
    std::function<void()> loadSkin;
    // Runs once the main window has appeared, from the message loop.
    std::function<void()> started;
};

// Runs the sequence and the message loop; returns the process exit code (non-zero after the
// failure end). iniFileName empty: the settings file beside the program.
int RunStartUp(const QString &iniFileName, const StartUpSteps &steps);

// The texts of the failure end.
inline constexpr const char *kConnectError = "Fehler bei der Datenbank - Verbindung:\r\n";
inline constexpr const char *kFailureEnd = "Applikation wurde wegen eines Fehlers beendet.";
