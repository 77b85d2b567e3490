/*
 * Places a MaintenanceWindow's grid, buttons and tab pages in a shared frame: the constructor
 * moves the edit buttons into the frame's button row and the selection controls into its heading
 * row, and wires the frame's buttons and tab strip to this window. A tab change shows the frame
 * page of the same index, and the skin gives each tab an icon from an offset into the engine's
 * icons.
 */
#include "parts/FramedMaintenanceWindow.h"

#include "core/Engine.h"
#include "parts/DataGrid.h"
#include "parts/WindowParts.h"
#include "platform/ui/TabStrip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>

FramedMaintenanceWindow::FramedMaintenanceWindow(MaintenanceSetup setup, const QString &heading, fb::DataSet &reportList,
                                                 int firstTabIcon, QWidget *parent)
    : MaintenanceWindow(setup, parent),
      frame(this, heading, setup.helpTopic, cxGrid1, reportList),
      firstTabIcon_(firstTabIcon)
{
    cxGrid1->enableHeaderSorting();
    for (QPushButton *b : {cmdDelete, cmdCancel, cmdNew, cmdSave}) {
        b->setMinimumWidth(130);
        frame.buttonRow->addWidget(b);
    }
    frame.buttonRow->addStretch(1);
    // Both widgets go in at the same index, so lblSelection ends before btnShowAll; with
    // cmdDelMark at 3 the order becomes lblSelection 3, btnShowAll 4, spacing 5, cmdDelMark 6.
    const int beforeMarks = frame.headingRow->indexOf(frame.cmdDelMark);
    frame.headingRow->insertWidget(beforeMarks, btnShowAll);
    frame.headingRow->insertWidget(beforeMarks, lblSelection);
    frame.headingRow->insertSpacing(beforeMarks + 2, 12);
    frame.splitter->setSizes({280, 360});
    parts::onClick(frame.cmdDelMark, [this] { cmdDelMarkClick(); });
    parts::onClick(frame.btnEnd, [this] { btnEndClick(); });
    connect(frame.tabSet, &ui::TabStrip::currentChanged, this, [this](int index) { tabSetChange(index); });
}

void FramedMaintenanceWindow::FormCreate()
{
    // The first page is showing before the base set-up runs.
    showFirstPage();
    MaintenanceWindow::FormCreate();
}

void FramedMaintenanceWindow::showFirstPage()
{
    frame.tabSet->setCurrentIndex(0);
    frame.showPage(0);
}

void FramedMaintenanceWindow::setTabsVisible(std::initializer_list<int> tabs, bool visible)
{
    for (int tab : tabs)
        frame.tabSet->setTabVisible(tab, visible);
}

void FramedMaintenanceWindow::tabSetChange(int index)
{
    frame.showPage(index);
}

void FramedMaintenanceWindow::ApplySkin()
{
    frame.applySkin(skinnedButtons());
    applyEditorBorders();
    parts::setTextColor(lblSelection, Engine->TitleColor);
    Engine->ApplyButtonColors(btnShowAll);
    for (int i = 0; i < frame.tabSet->count(); ++i)
        frame.tabSet->setTabIcon(i, Engine->SkinIcons[static_cast<std::size_t>(firstTabIcon_ + i)]);
}
