#include "platform/help/PageText.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextDocument>
#include <QUrl>

namespace help {

namespace {
QString decoded(const QByteArray &html)
{
    QStringDecoder decoder = QStringDecoder::decoderForHtml(html);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder(html);
}
} // namespace

QString pageTitle(const QByteArray &html)
{
    static const QRegularExpression title(QStringLiteral(R"(<title[^>]*>(.*?)</title>)"),
                                          QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = title.match(decoded(html));
    if (!m.hasMatch())
        return {};
    QTextDocument document;
    document.setHtml(m.captured(1));
    return document.toPlainText().simplified();
}

QString pageText(const QByteArray &html)
{
    QTextDocument document;
    document.setHtml(decoded(html));
    // Pictures and style sheets are not loaded: the text needs neither, and a picture's place
    // holder character would only stand in the way.
    QString text = document.toPlainText();
    text.remove(QChar::ObjectReplacementCharacter);
    text.replace(QChar::Nbsp, QLatin1Char(' '));
    return text;
}

QStringList pageReferences(const QByteArray &html)
{
    static const QRegularExpression reference(QStringLiteral(R"re(\b(?:href|src)\s*=\s*(?:"([^"]*)"|'([^']*)'))re"),
                                              QRegularExpression::CaseInsensitiveOption);
    QStringList references;
    for (auto it = reference.globalMatch(decoded(html)); it.hasNext();) {
        const auto m = it.next();
        references.append(m.captured(1) + m.captured(2));
    }
    return references;
}

bool isPage(const QString &path)
{
    return path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive);
}

QString referencedPath(const QString &pagePath, const QString &reference)
{
    const QUrl url(reference.trimmed());
    if (!url.isRelative() || url.path().isEmpty())
        return {};
    const QUrl base(QStringLiteral("chm:/") + pagePath);
    return base.resolved(url).path().mid(1);
}

} // namespace help
