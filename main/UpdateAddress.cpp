/*
 * Checks update addresses before any request. An address must be valid, name a host and use https,
 * or plain http to a loopback host; a redirect may not leave https. Each refusal is raised as
 * UpdateError naming the address.
 */
#include "main/UpdateAddress.h"

#include "main/UpdateError.h"

#include <QHostAddress>

namespace update_address {

QUrl controlFile(const QUrl &server)
{
    // The path starts with a slash, so it replaces the server's path: a server given with a folder
    // still yields the file at the root of its host.
    return server.resolved(QUrl(QString::fromLatin1(kControlFilePath)));
}

bool isLoopback(const QUrl &url)
{
    const QString host = url.host();
    // Only this literal name counts; no other host name is looked up.
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

void requireAllowed(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        throw UpdateError(QStringLiteral("Die Update-Adresse „%1“ ist ungültig.").arg(url.toString()));
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return;
    if (scheme == QLatin1String("http") && isLoopback(url))
        return;
    if (scheme == QLatin1String("http"))
        throw UpdateError(QStringLiteral("Die Update-Adresse „%1“ ist nicht verschlüsselt. Updates werden nur über "
                                         "https geladen (http nur auf diesem Rechner).")
                              .arg(url.toString()));
    throw UpdateError(QStringLiteral("Die Update-Adresse „%1“ ist keine https-Adresse.").arg(url.toString()));
}

void requireAllowedRedirect(const QUrl &from, const QUrl &to)
{
    // This check comes first because an https address redirecting to http on localhost is refused
    // here, although requireAllowed alone would accept it.
    if (from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
        && to.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        throw UpdateError(QStringLiteral("Der Update-Server leitet von „%1“ auf die unverschlüsselte Adresse „%2“ um; "
                                         "dem wird nicht gefolgt.")
                              .arg(from.toString(), to.toString()));
    requireAllowed(to);
}

} // namespace update_address
