#include "platform/ui/DesktopOpener.h"

#include <QDesktopServices>

namespace ui {

namespace {
DesktopOpener &current()
{
    static DesktopOpener opener;
    return opener;
}
}

bool openOnDesktop(const QUrl &url)
{
    return current() ? current()(url) : QDesktopServices::openUrl(url);
}

DesktopOpener replaceDesktopOpener(DesktopOpener opener)
{
    return std::exchange(current(), std::move(opener));
}

RecordedOpens::RecordedOpens()
    : previous_(replaceDesktopOpener([this](const QUrl &url) {
          opened.push_back(url);
          return succeeds;
      }))
{
}

RecordedOpens::~RecordedOpens()
{
    replaceDesktopOpener(std::move(previous_));
}

} // namespace ui
