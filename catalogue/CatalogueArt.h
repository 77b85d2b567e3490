#pragma once
// Small pictures the catalogue windows draw themselves: the "siehe" link symbol
// and the cantons' coats of arms.

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace catalogueart {

QPixmap linkSymbol();         // 16 x 16

// The 26 canton codes in the order of the canton choice.
const QStringList &cantonCodes();
// The coat of arms of a canton, simplified to its colours; none for FR (the choice lists it
// without one).
QIcon cantonIcon(const QString &code);

} // namespace catalogueart
