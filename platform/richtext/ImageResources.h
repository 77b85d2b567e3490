#pragma once
// A picture read from RTF is kept twice in its document: decoded as an image resource for the
// layout, and as its encoded bytes under a resource of our own, so that writing the document
// again neither re-encodes a photo nor loses its quality. A document keeps its resources by
// name alone, whatever their type, so the bytes have a name of their own.

#include <QTextDocument>
#include <QUrl>

namespace richtext {

constexpr int kEncodedImageResource = QTextDocument::UserResource + 1;

inline QUrl encodedImageName(const QString &imageName)
{
    return QUrl(QStringLiteral("encoded:") + imageName);
}

} // namespace richtext
