#pragma once
// A tab strip whose look a skin sets: background colour, height, overlap of neighbouring tabs,
// margins and the pictures of an unselected and of the selected tab. Without pictures it draws
// plain rounded tabs. Tabs can be hidden; a hidden current tab gives way to the first visible one.

#include <QIcon>
#include <QPixmap>
#include <QWidget>
#include <vector>

namespace ui {

struct TabLook {
    QColor background;  // invalid: the palette's window colour
    int height = 0;     // 0: as high as the text needs
    int overlap = 0;
    int marginLeft = 0;
    int marginRight = 0;
    int marginTop = 0;
    QPixmap tab;
    QPixmap tabSelected;
};

class TabStrip : public QWidget {
    Q_OBJECT
public:
    explicit TabStrip(QWidget *parent = nullptr);

    int addTab(const QString &text, const QIcon &icon = {});
    int count() const { return static_cast<int>(tabs_.size()); }
    QString tabText(int index) const;
    void setTabIcon(int index, const QIcon &icon);
    void setTabVisible(int index, bool visible);
    bool isTabVisible(int index) const;

    int currentIndex() const { return current_; }
    void setCurrentIndex(int index);

    void setLook(const TabLook &look);
    const TabLook &look() const { return look_; }

    // Where a tab is drawn; empty for a hidden tab.
    QRect tabRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Tab {
        QString text;
        QIcon icon;
        bool visible = true;
    };
    int tabWidth(const Tab &tab) const;
    int stripHeight() const;
    int nextVisible(int from, int step) const;
    void drawTab(QPainter &painter, int index) const;

    std::vector<Tab> tabs_;
    int current_ = -1;
    TabLook look_;
};

} // namespace ui
