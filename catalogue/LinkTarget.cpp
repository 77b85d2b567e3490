/*
 * Turns the text of a link into a URL and decides whether it may be opened. linkTarget classifies
 * the address and fills in a refusal message, and openLink acts on that result, showing either the
 * refusal or the desktop's failure as a message.
 */
#include "catalogue/LinkTarget.h"

#include "platform/ui/DesktopOpener.h"
#include "platform/ui/MessageBoxes.h"

#include <QFileInfo>

namespace {

// Files the desktop would run rather than show, whatever their permission bits say.
bool isProgramFile(const QFileInfo &file)
{
    // Matched against the lower-cased last suffix, so "Setup.EXE" counts as "exe" and
    // "backup.tar.sh" as "sh".
    static const QStringList suffixes = {
        QStringLiteral("desktop"), QStringLiteral("exe"), QStringLiteral("com"), QStringLiteral("bat"),
        QStringLiteral("cmd"),     QStringLiteral("lnk"), QStringLiteral("msi"), QStringLiteral("ps1"),
        QStringLiteral("vbs"),     QStringLiteral("js"),  QStringLiteral("jar"), QStringLiteral("sh"),
        QStringLiteral("appimage"), QStringLiteral("scr"), QStringLiteral("pif")};
    return file.isExecutable() || suffixes.contains(file.suffix().toLower());
}

QString refused(const QString &text, const QString &why)
{
    return QStringLiteral("Der Link „%1“ wird nicht geöffnet: %2").arg(text, why);
}

} // namespace

LinkTarget linkTarget(const QString &text)
{
    LinkTarget target;
    target.text = text.trimmed();
    if (target.text.isEmpty())
        return target;
    // fromUserInput makes a plain host such as "example.org" an http address and an absolute path
    // a file URL; only the resulting scheme decides the branch below.
    target.url = QUrl::fromUserInput(target.text);
    const QString scheme = target.url.scheme().toLower();
    static const QStringList addresses = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ftp"),
                                          QStringLiteral("mailto")};
    // The checks run in order: an invalid URL, an allowed scheme (returned with no refusal), any
    // non-file scheme, a missing file, then a program file.
    if (!target.url.isValid())
        target.refusal = refused(target.text, QStringLiteral("er ist keine gültige Adresse."));
    else if (addresses.contains(scheme))
        return target;
    else if (scheme != QStringLiteral("file"))
        // Any other scheme hands the text to a program registered for it.
        target.refusal = refused(target.text, QStringLiteral("er zeigt auf ein Programm."));
    else if (const QFileInfo file(target.url.toLocalFile()); !file.exists())
        target.refusal = refused(target.text, QStringLiteral("die Datei gibt es nicht."));
    else if (!file.isDir() && isProgramFile(file))
        target.refusal = refused(target.text, QStringLiteral("er zeigt auf ein Programm."));
    return target;
}

void openLink(const QString &text)
{
    const LinkTarget target = linkTarget(text);
    if (target.text.isEmpty())
        return;
    if (!target.refusal.isEmpty()) {
        ui::showMessage(target.refusal);
        return;
    }
    if (!ui::openOnDesktop(target.url))
        ui::showMessage(QStringLiteral("Der Link „%1“ konnte nicht geöffnet werden.").arg(target.text));
}
