#include "catalogue/Optik.h"

#include "core/Engine.h"
#include "parts/WindowParts.h"
#include "platform/ui/GuiApplication.h"
#include "platform/ui/MessageBoxes.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The optics window's strips keep their own colour whatever the skin.
constexpr SkinColor kStripColor = 0x00804000; // red 0, green 64, blue 128

// The small "look it up" mark beside a glossary term.
QPixmap glossaryMark()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0, 64, 128));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(1, 1, 14, 14);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
    return pixmap;
}

parts::ClickLabel *markLabel(QWidget *parent, const QString &name)
{
    auto *mark = new parts::ClickLabel(parent);
    mark->setObjectName(name);
    mark->setPixmap(glossaryMark());
    mark->setCursor(Qt::PointingHandCursor);
    mark->setToolTip(QStringLiteral("Im Glossar nachschlagen"));
    return mark;
}

} // namespace

TfrmOptik::TfrmOptik(QWidget *parent)
    : MineralDetailWindow(FormId::Optik, QStringLiteral("frmOptik"), QStringLiteral("Optik"), &MineralPropertyData::optics,
                          parent)
{
    int r = 0;
    addText(r++, 1, QStringLiteral("Transparenz:"), QStringLiteral("TRANSPARENZ"));
    addText(r++, 1, QStringLiteral("Optische Achsen:"), QStringLiteral("OPTISCHE_ACHSEN"));
    addText(r++, 1, QStringLiteral("Optischer Charakter:"), QStringLiteral("OPTISCHER_CHARAKTER"));
    const int birefringence = r;
    txtDoppelbrechung = addNumber(r++, 1, QStringLiteral("Doppelbrechung:"), QStringLiteral("DOPPELBRECHUNG"));
    const std::pair<const char *, const char *> numbers[] = {
        {"Doppelbrechung 2:", "DOPPELBRECHUNG2"},         {"Lichtbrechung 1 max:", "LICHTBRECHUNG1_MAX"},
        {"Lichtbrechung 1 min:", "LICHTBRECHUNG1_MIN"},   {"Lichtbrechung 2 max:", "LICHTBRECHUNG2_MAX"},
        {"Lichtbrechung 2 min:", "LICHTBRECHUNG2_MIN"},   {"Lichtbrechung 3 max:", "LICHTBRECHUNG3_MAX"},
        {"Lichtbrechung 3 min:", "LICHTBRECHUNG3_MIN"},   {"Reflexionsvermögen:", "REFLEXIONSVERMOEGEN"},
        {"2V Winkel errechnet:", "WINKEL_2V_ERRECHNET"},  {"2V Winkel errechnet 2:", "WINKEL_2V_ERRECHNET2"},
        {"2V Winkel max:", "WINKEL_2V_MAX"},              {"2V Winkel min:", "WINKEL_2V_MIN"},
    };
    for (const auto &[label, column] : numbers)
        addNumber(r++, 1, QString::fromUtf8(label), QString::fromLatin1(column));
    addChoice(r++, 1, QStringLiteral("Fluoreszenz:"), QStringLiteral("FLUORESZENZ"));
    addText(r++, 1, QStringLiteral("Fluoreszenz 2:"), QStringLiteral("FLUORESZENZ2"));
    editorGrid->setColumnStretch(2, 1);
    editorGrid->setColumnMinimumWidth(0, 16);

    // "Transparenz:" itself and the mark left of it look the term up; so do the mark left of
    // "Doppelbrechung:" and a click into its editor, which carries the help cursor.
    QLabel *transparency = labelAt(0, 1);
    Label1 = new parts::ClickLabel(transparency->text(), pnlEditors);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setCursor(Qt::PointingHandCursor);
    editorGrid->replaceWidget(transparency, Label1);
    delete transparency;
    imgTransparenz = markLabel(pnlEditors, QStringLiteral("imgTransparenz"));
    editorGrid->addWidget(imgTransparenz, 0, 0);
    imgDoppelbrechung = markLabel(pnlEditors, QStringLiteral("imgDoppelbrechung"));
    editorGrid->addWidget(imgDoppelbrechung, birefringence, 0);
    txtDoppelbrechung->setCursor(Qt::WhatsThisCursor);
    txtDoppelbrechung->installEventFilter(this);
    Label1->clicked = [this] { Label1Click(); };
    imgTransparenz->clicked = [this] { imgTransparenzClick(); };
    imgDoppelbrechung->clicked = [this] { imgDoppelbrechungClick(); };

    resize(430, 560);
}

bool TfrmOptik::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtDoppelbrechung && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        ui::guarded([this] { imgDoppelbrechungClick(); });
    return MineralDetailWindow::eventFilter(watched, event);
}

void TfrmOptik::showGlossaryEntry(const QString &term)
{
    // No entry of that name: nothing is shown. A missing report or failing SQL is said.
    QString error;
    if (!Engine->ShowGlossarySearchReport(term, error) && !error.isEmpty())
        ui::showMessage(error);
}

void TfrmOptik::Label1Click()
{
    showGlossaryEntry(QStringLiteral("transparenz"));
}

void TfrmOptik::imgTransparenzClick()
{
    showGlossaryEntry(QStringLiteral("transparenz"));
}

void TfrmOptik::imgDoppelbrechungClick()
{
    showGlossaryEntry(QStringLiteral("doppelbrechung"));
}

void TfrmOptik::ApplySkin()
{
    applySkin(kStripColor);
}
