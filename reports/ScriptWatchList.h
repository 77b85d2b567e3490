#pragma once
// "ScripterStudio - Watch List": expressions the user watches, each with its hint text, refreshed by
// the IDE whenever the script pauses.

#include <QDialog>
#include <functional>

class QPushButton;
class QTreeWidget;

class ScriptWatchList : public QDialog {
public:
    using Evaluate = std::function<QString(const QString &expression)>;

    explicit ScriptWatchList(QWidget *parent = nullptr);

    // Asks for an expression and adds it; false when the user cancels.
    bool addWatch();
    void editWatch();
    void deleteWatch();
    // Evaluates every expression anew; an empty function clears the values (no paused script).
    void refresh(const Evaluate &evaluate);

    QStringList expressions() const;
    QStringList values() const;

    QTreeWidget *lstWatches;
    QPushButton *cmdAdd;
    QPushButton *cmdEdit;
    QPushButton *cmdDelete;

private:
    Evaluate evaluate_;
};
