#pragma once
// A maintenance window in the frame of the catalogue windows: heading with "alle Markierungen
// aufheben", the list above a tab strip with its pages, the edit buttons in a row, and the bottom
// strip with "Fenster schliessen" and the report picker.

#include "parts/MaintenanceFrame.h"
#include "parts/MaintenanceWindow.h"

class FramedMaintenanceWindow : public MaintenanceWindow {
public:
    // heading: the text of the heading strip; reportList: the reports its picker offers;
    // firstTabIcon: the skin icon of the first tab (the others follow in order).
    FramedMaintenanceWindow(MaintenanceSetup setup, const QString &heading, fb::DataSet &reportList, int firstTabIcon,
                            QWidget *parent);

    void FormCreate() override;
    void ApplySkin() override;
    void tabSetChange(int index);

    MaintenanceFrame frame;

protected:
    // The buttons the skin colours, in the window's own order.
    virtual QList<QPushButton *> skinnedButtons() const = 0;
    void showFirstPage();
    void setTabsVisible(std::initializer_list<int> tabs, bool visible);

private:
    int firstTabIcon_;
};
