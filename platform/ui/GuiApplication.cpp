#include "platform/ui/GuiApplication.h"

#include "platform/ui/MessageBoxes.h"

namespace ui {

GuiApplication::GuiApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool GuiApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        showException(e);
    }
    return false;
}

void showException(const std::exception &e)
{
    showError(QString::fromUtf8(e.what()));
}

} // namespace ui
