#pragma once
// Rich text as the database and the information page hold it: RTF bytes in, RTF bytes out.
// Needs a QGuiApplication, as every QTextDocument with fonts does.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QTextDocument;

namespace richtext {

// Whether the bytes are an RTF document (they open with "{\rtf", after white space).
bool isRtf(QByteArrayView bytes);

// Replaces the content of document: RTF is read as RTF; anything else is shown as plain text
// (UTF-8 when it is valid UTF-8, otherwise Windows-1252). Never fails.
void loadDocument(QTextDocument &document, const QByteArray &bytes);

// The document as RTF (see RtfWriter.h).
QByteArray toRtf(const QTextDocument &document);

// Plain text, as typed into a fresh entry, as an RTF document.
QByteArray plainTextToRtf(const QString &text);

} // namespace richtext
