#pragma once
// What the text of a locality's link opens. Web and mail addresses open as they are; a path opens
// with the program the desktop associates with it, but never a program itself: one click on a
// harmless-looking caption must not start whatever the link names.

#include <QString>
#include <QUrl>

struct LinkTarget {
    QString text;     // the link as written, blanks at both ends dropped; empty: no link
    QUrl url;         // the address to open (also set when refused, to say what it would be)
    QString refusal;  // why it is not opened; empty when it may be opened
};

LinkTarget linkTarget(const QString &text);

// Opens a link through the desktop: nothing for an empty link; a refused link or one the desktop
// could not open is said in a message.
void openLink(const QString &text);
