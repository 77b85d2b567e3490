#pragma once
// The one way the program hands an address (web page, mail, file, folder) to the desktop, which
// opens it with the program it associates with it. Tests record the addresses instead, so no test
// ever starts a browser or a viewer.

#include <QUrl>
#include <functional>
#include <vector>

namespace ui {

// Opens url; false when the desktop reports that it could not.
bool openOnDesktop(const QUrl &url);

using DesktopOpener = std::function<bool(const QUrl &)>;
// Replaces the opener (QDesktopServices::openUrl); an empty function restores it. Returns the one replaced.
DesktopOpener replaceDesktopOpener(DesktopOpener opener);

// Records what would be opened, answering with `succeeds`; installs itself while it lives.
class RecordedOpens {
public:
    RecordedOpens();
    ~RecordedOpens();
    RecordedOpens(const RecordedOpens &) = delete;
    RecordedOpens &operator=(const RecordedOpens &) = delete;

    std::vector<QUrl> opened;
    bool succeeds = true;

private:
    DesktopOpener previous_;
};

} // namespace ui
