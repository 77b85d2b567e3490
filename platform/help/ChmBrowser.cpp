#include "platform/help/ChmBrowser.h"

#include "platform/help/ChmFile.h"
#include "platform/help/HelpError.h"
#include "platform/ui/DesktopOpener.h"

#include <QTextDocument>

namespace help {

namespace {
constexpr auto kScheme = "chm";

QByteArray missingPage(const QString &message)
{
    return QStringLiteral("<html><head><meta charset=\"utf-8\"><title>Seite nicht gefunden</title></head><body>"
                          "<h1>Seite nicht gefunden</h1><p>%1</p></body></html>")
        .arg(message.toHtmlEscaped())
        .toUtf8();
}
} // namespace

ChmBrowser::ChmBrowser(std::shared_ptr<const ChmFile> file, QWidget *parent) : QTextBrowser(parent), file_(std::move(file))
{
    // Links inside the help file stay here; web and mail addresses go to the desktop.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &ChmBrowser::followLink);
}

QUrl ChmBrowser::urlOf(const QString &topic)
{
    QUrl url;
    url.setScheme(QString::fromLatin1(kScheme));
    url.setPath(objectPath(topic));
    return url;
}

QString ChmBrowser::currentTopic() const
{
    const QUrl url = source();
    return url.scheme() == QLatin1String(kScheme) ? url.path().mid(1) : QString();
}

QVariant ChmBrowser::loadResource(int type, const QUrl &name)
{
    if (name.scheme() != QLatin1String(kScheme))
        return {};
    const QString topic = name.path().mid(1);
    try {
        return file_->read(topic);
    } catch (const HelpError &e) {
        // A page that is missing or unreadable says so in the page area; a picture stays empty.
        return type == QTextDocument::HtmlResource ? QVariant(missingPage(QString::fromStdString(e.what()))) : QVariant();
    }
}

void ChmBrowser::followLink(const QUrl &url)
{
    if (url.scheme() == QLatin1String(kScheme))
        setSource(url);
    else
        ui::openOnDesktop(url);
}

} // namespace help
