#pragma once
// The outline of a report in the preview's side panel: the entries its bands with an outline text
// made, nested as the bands enclose each other. Picking an entry shows its page at its place.

#include "platform/report/PreparedReport.h"

#include <QTreeWidget>
#include <functional>

namespace report {

class PreviewPageView;

class PreviewOutlineTree : public QTreeWidget {
public:
    explicit PreviewOutlineTree(QWidget *parent = nullptr);

    void setOutline(const std::vector<OutlineEntry> &entries);
    bool isEmpty() const { return topLevelItemCount() == 0; }

    // Called with the page (from 0) and the place on it (mm from the top) of the entry clicked.
    std::function<void(int page, double y)> placeChosen;

    static constexpr int PageRole = Qt::UserRole;
    static constexpr int PlaceRole = Qt::UserRole + 1;

private:
    void add(QTreeWidgetItem *parent, const std::vector<OutlineEntry> &entries);
    void choose(const QTreeWidgetItem *item);
};

// Scrolls `view` so that the place `y` (mm from the top) of `page` (from 0) is at its top edge.
void showPlace(PreviewPageView &view, int page, double y);

} // namespace report
