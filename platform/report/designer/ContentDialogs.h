#pragma once
// Modal editors for what a text or rich-text object shows, opened by a double-click on the object
// or from the property editor. Empty when the user cancels.

#include <QString>
#include <optional>

class QWidget;

namespace report::designer {

std::optional<QString> editPlainText(QWidget *parent, const QString &title, const QString &text);
// Rich text as the layout stores it: RTF in 7-bit text.
std::optional<QString> editRichText(QWidget *parent, const QString &title, const QString &rtf);

} // namespace report::designer
