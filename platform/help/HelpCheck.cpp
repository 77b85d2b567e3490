/*
 * Checks a help file for broken references and collects German messages in a CheckResult. The
 * wanted topics, the start page, every contents entry at any depth and every reference in every
 * page must resolve to a stored object. A missing or empty contents list, or an unreadable page,
 * is an error too; pages counts the pages examined.
 */
#include "platform/help/HelpCheck.h"

#include "platform/help/ChmFile.h"
#include "platform/help/HelpError.h"
#include "platform/help/PageText.h"

namespace help {

namespace {
void checkEntries(const ChmFile &file, const std::vector<SitemapEntry> &entries, CheckResult &result)
{
    for (const SitemapEntry &entry : entries) {
        // An entry with no local target is skipped. Its children are checked whether or not the
        // parent's target exists.
        if (!entry.local.isEmpty() && !file.resolve(referencedPath(QString(), entry.local)))
            result.errors.append(QStringLiteral("Inhalt: „%1“ zeigt auf „%2“, das fehlt.").arg(entry.name, entry.local));
        checkEntries(file, entry.children, result);
    }
}
} // namespace

CheckResult checkHelpFile(const ChmFile &file, const QStringList &topics)
{
    CheckResult result;
    for (const QString &topic : topics)
        if (!file.resolve(topic))
            result.errors.append(QStringLiteral("Das Thema „%1“ fehlt.").arg(topic));
    if (!file.startTopic().isEmpty() && !file.resolve(file.startTopic()))
        result.errors.append(QStringLiteral("Die Startseite „%1“ fehlt.").arg(file.startTopic()));
    const std::vector<SitemapEntry> contents = file.contents();
    if (contents.empty())
        result.errors.append(QStringLiteral("Das Inhaltsverzeichnis fehlt oder ist leer."));
    checkEntries(file, contents, result);

    for (const QString &page : file.list()) {
        if (!isPage(page))
            continue;
        ++result.pages;
        QByteArray html;
        try {
            html = file.read(page);
        } catch (const HelpError &e) {
            result.errors.append(QStringLiteral("%1: %2").arg(page, QString::fromStdString(e.what())));
            continue;
        }
        for (const QString &reference : pageReferences(html)) {
            const QString target = referencedPath(page, reference);
            // An empty target from referencedPath is not checked.
            if (!target.isEmpty() && !file.resolve(target))
                result.errors.append(QStringLiteral("%1: „%2“ fehlt.").arg(page, reference));
        }
    }
    return result;
}

} // namespace help
