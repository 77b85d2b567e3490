#pragma once
// "Suchen im Glossar": created at start-up and restyled with the skin; the look-up of the main
// window does the searching, so nothing opens this window yet.

#include "core/SkinnedWindow.h"

#include <QWidget>

class QFrame;

class TfrmQueryGlossar : public QWidget, public SkinnedWindow {
public:
    explicit TfrmQueryGlossar(QWidget *parent = nullptr);
    ~TfrmQueryGlossar() override;

    void ApplySkin() override;

    QFrame *pnlClient;
};
