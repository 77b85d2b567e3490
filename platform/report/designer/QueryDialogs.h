#pragma once
// The designer's dialogs for the layout's own queries: "Abfragen" lists them (new, edit, delete,
// each an undoable step of the document); "Abfrage" edits one: its name, its SQL text and its
// parameters with the expressions that give their values.

#include "platform/report/ReportModel.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTableWidget;

namespace report::designer {

class DesignerDocument;

class QueryDialog : public QDialog {
    Q_OBJECT
public:
    explicit QueryDialog(QWidget *parent = nullptr);

    void setQuery(const ReportQuery &query);
    // As entered; parameter rows left blank are dropped.
    ReportQuery query() const;
    void addParameterRow(const QueryParameter &parameter = {});

private:
    QLineEdit *name_;
    QPlainTextEdit *sql_;
    QTableWidget *parameters_;
};

class QueriesDialog : public QDialog {
    Q_OBJECT
public:
    // `taken`: the names of the bound data sources, which a query cannot have.
    QueriesDialog(DesignerDocument &doc, QStringList taken, QWidget *parent = nullptr);

    // Opens the query dialog on a new query (index -1) or on the query at `index` until the
    // entry is accepted or the dialog cancelled; a refused entry is explained and shown again.
    void editQuery(int index);
    void deleteQuery(int index);

private:
    void refresh();
    int currentIndex() const;

    DesignerDocument &doc_;
    QStringList taken_;
    QListWidget *list_;
};

} // namespace report::designer
