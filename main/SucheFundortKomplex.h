#pragma once
// "Suche Fundort (erweitert)": a condition builder over the columns of the localities. Conditions
// (column, comparison, values) sit in nested groups joined by AND or OR, a group may be negated;
// the whole condition is also shown in its text form. The conditions stay between uses.

#include "main/ConditionData.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

class TfrmSucheFundortKomplex : public QDialog {
public:
    explicit TfrmSucheFundortKomplex(QWidget *parent = nullptr);

    // The condition the builder holds now.
    ConditionGroup condition() const;

    void cmdAddConditionClick();
    void cmdAddGroupClick();
    void cmdRemoveClick();
    void cmdSaveClick();

    QTreeWidget *tvConditions;
    QStackedWidget *editors;
    QComboBox *cboColumn;
    QComboBox *cboComparison;
    QLineEdit *txtValue1;
    QLabel *lblAnd;
    QLineEdit *txtValue2;
    QComboBox *cboJoin;
    QCheckBox *chkNot;
    QPushButton *cmdAddCondition;
    QPushButton *cmdAddGroup;
    QPushButton *cmdRemove;
    QLineEdit *txtCondition;
    QPushButton *cmdCancel;
    QPushButton *cmdSave;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildEditors();
    QTreeWidgetItem *targetGroup() const;
    QTreeWidgetItem *addItem(QTreeWidgetItem *item);
    void showCurrent();
    void offerComparisons(const QString &column, const QString &chosen);
    void showValueEditors();
    void storeComparison();
    void storeGroup();
    void refreshTexts();
    Comparison comparisonOf(const QTreeWidgetItem *item) const;
    ConditionGroup groupOf(const QTreeWidgetItem *item) const;

    QList<ConditionColumn> columns_;
    bool showing_ = false; // filling the editors from an item, not editing it
};
