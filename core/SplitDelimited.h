#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// Splits text at the delimiter and at white space alike; a double-quoted item keeps its spaces
// ("" inside it stands for one quote); a delimiter at the very end adds one empty item.
// "Quarz,123.jpg" -> Quarz, 123.jpg; "a b,c" -> a, b, c.
void SplitDelimited(QChar delimiter, const QString &text, QStringList *list);
