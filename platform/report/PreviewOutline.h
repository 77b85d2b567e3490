#pragma once
// The outline of the preview: one entry per page with a small picture of it. Pictures are drawn
// only when the list shows their row, so that a report of hundreds of pages opens at once.

#include "platform/report/PreviewPageCache.h"

#include <QAbstractListModel>
#include <QListView>

namespace report {

class PreviewThumbnails : public QAbstractListModel {
public:
    explicit PreviewThumbnails(QObject *parent = nullptr) : QAbstractListModel(parent), cache_(qint64(16) << 20) {}

    void setReport(const PreparedReport *report);
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    int renders() const { return cache_.renders(); }

    static constexpr double Dpi = 14; // an A4 page becomes about 115 x 165 pixels

private:
    const PreparedReport *report_ = nullptr;
    mutable PreviewPageCache cache_;
};

class PreviewOutline : public QListView {
public:
    explicit PreviewOutline(QWidget *parent = nullptr);

    void setReport(const PreparedReport *report);
    void selectPage(int index);
    PreviewThumbnails *thumbnails() const { return model_; }

private:
    PreviewThumbnails *model_;
};

} // namespace report
