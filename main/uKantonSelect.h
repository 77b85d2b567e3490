#pragma once
// "Kanton auswählen": the outline map of Switzerland with a spot on each of the 26 cantons; a
// click on a spot chooses its canton and closes the picker.

#include "core/SkinnedWindow.h"
#include "main/CantonChoice.h"

#include <QDialog>

class QFrame;
class QLabel;
class QToolButton;

class TfrmKantonSelect : public QDialog, public CantonChoice, public SkinnedWindow {
public:
    explicit TfrmKantonSelect(QWidget *parent = nullptr);

    QString PickCanton() override;
    void ApplySkin() override;
    // The spot of a canton code (nullptr for none).
    QToolButton *spot(const QString &code) const;

    QString SelectedCanton;
    QFrame *pnlTop;
    QLabel *lblTitle;
    QFrame *pnlLeft;
    QFrame *pnlRight;
    QFrame *pnlBottom;
    QFrame *pnlContent;
    QLabel *imgMap;

private:
    void spotClick(const QString &code);
    QList<QToolButton *> spots_;
};
