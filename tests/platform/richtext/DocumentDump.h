#pragma once
// A readable description of a document's content and formatting, one line per paragraph,
// so that tests compare whole documents and a failure shows what differs.

#include <QByteArray>
#include <QColor>
#include <QString>
#include <ostream>

class QTextDocument;

namespace richtext::test {

QString dump(const QTextDocument &document);

// A PNG picture of one colour.
QByteArray pngBytes(int width, int height, QColor color);

} // namespace richtext::test

// Test failures show texts as text.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
