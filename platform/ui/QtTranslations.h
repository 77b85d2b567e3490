#pragma once
// Qt's own texts (file dialogs, their overwrite question, standard buttons) in German, from the
// translations Qt installs beside itself.

class QCoreApplication;
class QTranslator;

namespace ui {

// Loads Qt's German translations into the application and returns them (owned by the
// application); null, and Qt's English stays, when they are not installed.
QTranslator *installGermanQtTranslations(QCoreApplication &app);

} // namespace ui
