#pragma once
// The frame both catalogue maintenance windows share: a heading strip with the title, the help
// icon and "alle Markierungen aufheben"; the list above the tab strip and its pages (the pages'
// own tabs hidden); a row for the edit buttons; a bottom strip with "Fenster schliessen" and the
// report picker; narrow frame panels left and right.

#include "core/HelpTopics.h"

#include <QList>

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QToolButton;
class QWidget;
class ReportPicker;

namespace fb {
class DataSet;
}
namespace ui {
class TabStrip;
}

struct MaintenanceFrame {
    // Builds the frame into window; list goes above the tab strip.
    MaintenanceFrame(QWidget *window, const QString &title, HelpTopic helpTopic, QWidget *list,
                     fb::DataSet &reportList);

    // Adds a tab with its page; the page is laid out by the caller.
    QWidget *addPage(const QString &tabCaption, const QString &pageName);
    // Shows page i when tab i is chosen.
    void showPage(int index);
    void applySkin(const QList<QPushButton *> &buttons);

    QFrame *pnlHeading;
    QLabel *lblTitle;
    QToolButton *Image1;
    QPushButton *cmdDelMark;
    QHBoxLayout *headingRow;
    QFrame *pnlLeft;
    QFrame *pnlRight;
    QSplitter *splitter;
    ui::TabStrip *tabSet;
    QStackedWidget *cxPageControl1;
    QFrame *pnlButtons;
    QHBoxLayout *buttonRow;
    QFrame *pnlBottom;
    QPushButton *btnEnd;
    ReportPicker *reports;
    QList<QWidget *> pages;
};
