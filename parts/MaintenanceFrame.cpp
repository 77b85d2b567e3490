/*
 * Builds the shared catalogue maintenance layout into a given window and keeps pointers to its
 * parts, so the owning window can fill, wire and colour them. The constructor stacks the heading
 * strip, a framed vertical splitter, and the bottom strip. The splitter holds the list above a
 * lower part made of the tab strip, the stacked pages and an empty button row. Tab changes reach
 * showPage, which switches the stacked widget. addPage grows the tabs and the pages together, so
 * tab i always shows page i, and records each page so that applySkin can colour it.
 */
#include "parts/MaintenanceFrame.h"

#include "parts/ReportPicker.h"
#include "parts/WindowParts.h"
#include "core/Engine.h"
#include "platform/ui/TabStrip.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

MaintenanceFrame::MaintenanceFrame(QWidget *window, const QString &title, HelpTopic helpTopic, QWidget *list,
                                   fb::DataSet &reportList)
{
    // Zero margins and spacing let the strips reach the window edges and touch one another.
    auto *outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    pnlHeading = parts::panel(window, QStringLiteral("pnlHeading"));
    headingRow = new QHBoxLayout(pnlHeading);
    // The row is also kept in headingRow, so more widgets can be added to the heading after
    // construction.
    QHBoxLayout *heading = headingRow;
    heading->setContentsMargins(10, 4, 10, 4);
    Image1 = parts::helpIcon(pnlHeading, helpTopic);
    Image1->setObjectName(QStringLiteral("Image1"));
    lblTitle = new QLabel(title, pnlHeading);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFont(parts::titleFont());
    cmdDelMark = parts::button(QStringLiteral("alle Markierungen aufheben"), QStringLiteral("cmdDelMark"), pnlHeading);
    heading->addWidget(Image1);
    heading->addSpacing(6);
    heading->addWidget(lblTitle, 1);
    heading->addWidget(cmdDelMark);
    outer->addWidget(pnlHeading);


    splitter = new QSplitter(Qt::Vertical, window);
    splitter->setObjectName(QStringLiteral("splitter"));
    // Dragging the handle can shrink the list or the lower part but never hide either completely.
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(list);
    auto *lower = new QWidget(splitter);
    auto *lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 6, 0, 0);
    lowerLayout->setSpacing(0);
    tabSet = new ui::TabStrip(lower);
    tabSet->setObjectName(QStringLiteral("tabSet"));
    cxPageControl1 = new QStackedWidget(lower);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    cxPageControl1->setFrameShape(QFrame::StyledPanel);
    lowerLayout->addWidget(tabSet);
    lowerLayout->addWidget(cxPageControl1, 1);
    pnlButtons = parts::panel(lower, QStringLiteral("pnlButtons"));
    buttonRow = new QHBoxLayout(pnlButtons);
    buttonRow->setContentsMargins(8, 6, 8, 6);
    lowerLayout->addWidget(pnlButtons);
    splitter->addWidget(lower);
    // Equal stretch factors share any extra height evenly between the list and the tabs with their
    // pages.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);

    // Stretch 1 gives the framed splitter all the spare height between the heading and bottom
    // strips.
    outer->addLayout(parts::framedMiddle(window, splitter, pnlLeft, pnlRight), 1);

    pnlBottom = parts::panel(window, QStringLiteral("pnlBottom"));
    auto *bottom = new QHBoxLayout(pnlBottom);
    bottom->setContentsMargins(10, 4, 10, 6);
    btnEnd = parts::button(QStringLiteral("Fenster schliessen"), QStringLiteral("btnEnd"), pnlBottom);
    reports = new ReportPicker(reportList, QStringLiteral("btnMinShow"), QStringLiteral("btnMinPdf"), pnlBottom);
    reports->combo()->setObjectName(QStringLiteral("comBericht"));
    bottom->addWidget(btnEnd, 0, Qt::AlignBottom);
    bottom->addStretch(1);
    // Spare width is split 1 to 3 between the stretch and the picker, so the picker gets three
    // quarters of it and btnEnd keeps its own width.
    bottom->addWidget(reports, 3);
    outer->addWidget(pnlBottom);

    // The stacked widget is the context object, so the connection ends when the pages are
    // destroyed; the index goes through showPage's range check.
    QObject::connect(tabSet, &ui::TabStrip::currentChanged, cxPageControl1, [this](int index) { showPage(index); });
}

// Pages must be added in tab order, because the tab index and the page index only match when each
// call appends to both.
QWidget *MaintenanceFrame::addPage(const QString &tabCaption, const QString &pageName)
{
    auto *page = new QWidget(cxPageControl1);
    page->setObjectName(pageName);
    // The page paints its own background, so the colour applySkin gives it shows behind its
    // editors.
    page->setAutoFillBackground(true);
    cxPageControl1->addWidget(page);
    tabSet->addTab(tabCaption);
    pages.append(page);
    return page;
}

void MaintenanceFrame::showPage(int index)
{
    // An index of -1 or one past the last page is ignored and leaves the current page showing.
    if (index >= 0 && index < cxPageControl1->count())
        cxPageControl1->setCurrentIndex(index);
}

void MaintenanceFrame::applySkin(const QList<QPushButton *> &buttons)
{
    for (QWidget *strip : {static_cast<QWidget *>(pnlHeading), static_cast<QWidget *>(pnlBottom),
                           static_cast<QWidget *>(pnlLeft), static_cast<QWidget *>(pnlRight)})
        parts::setPanelColor(strip, Engine->BorderColor);
    parts::setTextColor(lblTitle, Engine->TitleColor);
    parts::setPanelColor(pnlButtons, Engine->BackgroundColor);
    // Only pages created through addPage are coloured; a widget added to cxPageControl1 directly
    // keeps its own background.
    for (QWidget *page : pages)
        parts::setPanelColor(page, Engine->BackgroundColor);
    // The frame owns no edit buttons, so it colours only the ones the window hands in, in the
    // order given.
    for (QPushButton *b : buttons)
        Engine->ApplyButtonColors(b);
    Engine->ApplyTabSetLook(tabSet);
}
