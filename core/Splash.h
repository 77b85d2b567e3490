#pragma once
// The splash window of the start-up: four stage rows, each a status icon and a bold label,
// hidden until its stage is shown.

#include <QWidget>
#include <array>

class QLabel;

class TfrmSplash : public QWidget {
public:
    TfrmSplash();

    static constexpr int kStageCount = 4;
    // Stage numbers 1 to 4. Each change repaints at once: the event loop does not run yet.
    void ShowStage(int stage);
    void MarkStageDone(int stage);

    bool isStageShown(int stage) const;
    bool isStageDone(int stage) const;
    QString stageText(int stage) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Row {
        QLabel *icon = nullptr;
        QLabel *label = nullptr;
        bool done = false;
    };
    Row &row(int stage);
    const Row &row(int stage) const;
    void repaintNow();

    std::array<Row, kStageCount> rows_;
    QPixmap background_;
};
