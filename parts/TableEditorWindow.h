#pragma once
// A maintenance window for a small table (report categories, address groups, address filters):
// the list above a form of editors, the edit buttons in a row, "Fenster schliessen" and the help
// icon in the bottom strip, framed by skinned strips. Behaviour as every maintenance window.

#include "parts/MaintenanceWindow.h"

class QFormLayout;
class QFrame;
class QHBoxLayout;
class QToolButton;

class TableEditorWindow : public MaintenanceWindow {
public:
    TableEditorWindow(MaintenanceSetup setup, QWidget *parent);

    void ApplySkin() override;

    QFrame *pnlTop;
    QFrame *pnlLeft;
    QFrame *pnlRight;
    QFrame *pnlBottom;
    QFrame *pnlClient;
    QHBoxLayout *buttonRow;
    QPushButton *btnEnd;
    QToolButton *imgHelp;

protected:
    // Adds a labelled editor bound to column to the form below the list; returns the editor.
    QWidget *addEditor(const QString &label, QWidget *editor, const QString &column);
    // Buttons the skin colours besides the edit buttons and "Fenster schliessen".
    virtual QList<QPushButton *> extraSkinnedButtons() const { return {}; }

    void reopenDetails(const QVariant &key) override;
    void editModeEntered() override;
    void browseModeEntered() override;

private:
    // Without a row there is nothing to edit: the editors wait for "new".
    void enableEditors();
    QFormLayout *form_;
};
