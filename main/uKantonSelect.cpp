/*
 * Builds the canton picker: a fixed-size dialog whose content panel shows a map picture with one
 * flat pin button placed over each canton. Each button is named img plus its code, which spot()
 * uses to find it again. A click stores the code and accepts the dialog, which ends the exec()
 * that PickCanton started.
 */
#include "main/uKantonSelect.h"

#include "core/Engine.h"
#include "core/Forms.h"
#include "parts/WindowParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct SpotPlace {
    const char *code;
    int left;
    int top;
};

// Top-left corners in the content area; the map is drawn so that each lies on its canton.
constexpr SpotPlace kSpots[] = {
    {"BE", 272, 264}, {"VS", 272, 408}, {"FR", 192, 280}, {"VD", 88, 312},  {"TI", 464, 368}, {"GR", 592, 288},
    {"UR", 448, 256}, {"LU", 352, 192}, {"JU", 200, 128}, {"SO", 288, 152}, {"AG", 368, 120}, {"ZG", 416, 176},
    {"SH", 440, 56},  {"ZH", 440, 120}, {"SZ", 464, 200}, {"GL", 512, 216}, {"SG", 528, 168}, {"TG", 504, 72},
    {"BL", 272, 112}, {"BS", 272, 72},  {"GE", 24, 400},  {"NE", 144, 216}, {"OW", 368, 248}, {"NW", 408, 248},
    {"AI", 576, 144}, {"AR", 536, 120},
};

// The spot's picture: a map pin whose point stands on the middle of the spot.
QIcon pinIcon()
{
    QPixmap pin(32, 32);
    pin.fill(Qt::transparent);
    QPainter p(&pin);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The outline starts at the tip at (16, 17) and curves up to the left edge of the head. It
    // arcs over the top of the circle centred at (16, 6) to the right edge, then curves back to
    // the tip.
    shape.moveTo(16, 17);
    shape.cubicTo(10, 10, 8, 8, 8, 6);
    shape.arcTo(8, -2, 16, 16, 180, -180);
    shape.cubicTo(24, 8, 22, 10, 16, 17);
    p.setPen(QPen(QColor(120, 0, 0), 1.2));
    p.setBrush(QColor(210, 30, 30));
    p.drawPath(shape);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    // The white dot marks the centre of the head.
    p.drawEllipse(QPointF(16, 6), 2.6, 2.6);
    return QIcon(pin);
}

} // namespace

TfrmKantonSelect::TfrmKantonSelect(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmKantonSelect"));
    setWindowTitle(QStringLiteral("Kanton auswählen"));
    setModal(true);
    setFixedSize(807, 598);
    registerForm(FormId::KantonSelect, this);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    pnlTop = parts::panel(this, QStringLiteral("pnlTop"));
    pnlTop->setFixedHeight(35);
    auto *top = new QHBoxLayout(pnlTop);
    top->setContentsMargins(10, 0, 10, 0);
    lblTitle = new QLabel(QStringLiteral("Kantonsauswahl"), pnlTop);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFont(parts::titleFont());
    lblTitle->setAlignment(Qt::AlignCenter);
    top->addWidget(lblTitle);
    outer->addWidget(pnlTop);

    pnlContent = parts::panel(this, QStringLiteral("pnlContent"));
    pnlContent->setFixedSize(779, 529);
    outer->addLayout(parts::framedMiddle(this, pnlContent, pnlLeft, pnlRight), 1);
    pnlBottom = parts::panel(this, QStringLiteral("pnlBottom"));
    pnlBottom->setFixedHeight(34);
    outer->addWidget(pnlBottom);

    // Drawn at its natural size from the top-left corner; what lies beyond the area is cut off.
    imgMap = new QLabel(pnlContent);
    imgMap->setObjectName(QStringLiteral("imgMap"));
    imgMap->setPixmap(QPixmap(QStringLiteral(":/resources/maps/cantons.png")));
    // The label is 542 high while the panel is 529, so the bottom of the picture is clipped.
    imgMap->setGeometry(0, 0, 771, 542);
    imgMap->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Drawn once and shared by all 26 buttons.
    const QIcon icon = pinIcon();
    for (const SpotPlace &place : kSpots) {
        const QString code = QString::fromLatin1(place.code);
        auto *b = new QToolButton(pnlContent);
        b->setObjectName(QStringLiteral("img") + code);
        // On a 33 by 33 button with a 32-pixel icon, the pin's tip at (16, 17) falls close to the
        // button's centre.
        b->setGeometry(place.left, place.top, 33, 33);
        b->setIcon(icon);
        b->setIconSize(QSize(32, 32));
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
        // Only Solothurn gets a tooltip.
        if (code == QLatin1String("SO"))
            b->setToolTip(QStringLiteral("Solothurn\r\n\r\nKantonshauptort: Solothurn"));
        // code is captured by value, so each button reports its own canton.
        parts::onClick(b, [this, code] { spotClick(code); });
        spots_.append(b);
    }
}

QString TfrmKantonSelect::PickCanton()
{
    // Cleared first, so closing the dialog without a click returns an empty string.
    SelectedCanton.clear();
    exec();
    return SelectedCanton;
}

void TfrmKantonSelect::spotClick(const QString &code)
{
    SelectedCanton = code;
    accept();
}

QToolButton *TfrmKantonSelect::spot(const QString &code) const
{
    // Linear search over the buttons, matching the object name set in the constructor.
    for (QToolButton *b : spots_)
        if (b->objectName() == QStringLiteral("img") + code)
            return b;
    return nullptr;
}

void TfrmKantonSelect::ApplySkin()
{
    // The four frame panels take the border colour, and the content panel behind the map takes the
    // background colour.
    for (QWidget *frame : {static_cast<QWidget *>(pnlTop), static_cast<QWidget *>(pnlLeft),
                           static_cast<QWidget *>(pnlRight), static_cast<QWidget *>(pnlBottom)})
        parts::setPanelColor(frame, Engine->BorderColor);
    parts::setPanelColor(pnlContent, Engine->BackgroundColor);
    parts::setTextColor(lblTitle, Engine->TitleColor);
}
