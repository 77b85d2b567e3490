#pragma once
// The about window: product name, version of the program file and a link to the maker's web page.

#include <QLabel>
#include <QWidget>

class QPushButton;
class TLinkLabel;

class TfrmInfo : public QWidget {
public:
    explicit TfrmInfo(QWidget *mainWindow = nullptr);

    QLabel *lblProduct;
    QLabel *lblVersion;
    TLinkLabel *lblLink;
    QPushButton *btnClose;
    // Shows the window centred on the main window, non-modally.
    void ShowCentred();

    static QString VersionText();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *mainWindow_;
};

// A label that opens a web page and turns red while the mouse is over it, blue otherwise.
class TLinkLabel : public QLabel {
public:
    TLinkLabel(const QString &text, QString url, QWidget *parent);
    const QString &url() const { return url_; }
    bool isHot() const { return hot_; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setHot(bool hot);
    QString url_;
    bool hot_ = false;
};
