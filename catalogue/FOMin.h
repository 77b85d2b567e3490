#pragma once
// "Stufarium zu Fundort": takes its place in the window list at start-up, but nothing opens it; the
// minerals of a locality are kept on the localities window's page "Stufarium".

#include <QWidget>

class TfrmFOMin : public QWidget {
public:
    explicit TfrmFOMin(QWidget *parent = nullptr);
    ~TfrmFOMin() override;
};
