#include "glossary/GlossaryData.h"

#include "platform/fb/Statement.h"
#include "platform/richtext/RichText.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

const QString GlossaryData::Glossary = QStringLiteral("T_GLOSSAR");
const QString GlossaryData::HelpTexts = QStringLiteral("T_HELP");

RecordRules GlossaryData::rules(const QString &table)
{
    return {QStringLiteral("ID"), table, QStringLiteral("ID"), QString(), QString(), all(table)};
}

Selection GlossaryData::all(const QString &table)
{
    // The table is one of the two above, never user input.
    return Selection(QStringLiteral("select * from %1 Order By Upper(Caption) ASC, Caption ASC").arg(table), {}, true);
}

QString GlossaryData::lookupPattern(const QString &text)
{
    return QLatin1Char('%') + text + QLatin1Char('%');
}

std::optional<QString> GlossaryData::explanation(fb::Connection &db, int id)
{
    fb::Statement entry(db, QStringLiteral("select CONTENT_RTF from T_GLOSSAR where ID = :ID"));
    entry.setParam(QStringLiteral("ID"), id);
    entry.execute();
    if (!entry.fetch())
        return std::nullopt;
    QTextDocument document;
    richtext::loadDocument(document, entry.value(0).toByteArray());
    // List items keep their number or bullet, so that a scale reads as one.
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextList *list = block.textList();
        const QString marker = list ? list->itemText(block) : QString();
        lines << (list ? (marker.isEmpty() ? QStringLiteral("\u2022") : marker) + QLatin1Char(' ') : QString()) + block.text();
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(QLatin1Char('\n'));
}
