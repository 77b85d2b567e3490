#include "platform/codec/Cp1252.h"
#include "platform/richtext/RichText.h"

#include "platform/richtext/CodePage.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QStringDecoder>
#include <QTextDocument>

namespace richtext {

namespace {
QString decodePlainText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return ::cp1252::decode(bytes);
}
} // namespace

bool isRtf(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    return bytes.trimmed().startsWith("{\\rtf");
}

void loadDocument(QTextDocument &document, const QByteArray &bytes)
{
    document.clear();
    if (isRtf(bytes))
        readRtf(bytes, document);
    else
        document.setPlainText(decodePlainText(bytes));
}

QByteArray toRtf(const QTextDocument &document)
{
    return writeRtf(document);
}

QByteArray plainTextToRtf(const QString &text)
{
    QTextDocument document;
    document.setPlainText(text);
    return writeRtf(document);
}

} // namespace richtext
