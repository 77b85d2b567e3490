#pragma once
// TStringList for scripts. Bindings use it wherever the host exposes a TStrings (a query's SQL, ...).

#include "platform/script/Value.h"

#include <QStringList>

namespace script {

class StringListObject : public Object {
public:
    QStringList lines;
    bool sorted = false;

    QString text() const;            // lines joined with CR LF, as Pascal's TStrings.Text
    void setText(const QString &text);
    QString commaText() const;
    void setCommaText(const QString &text);
    int add(const QString &line);
};

} // namespace script
