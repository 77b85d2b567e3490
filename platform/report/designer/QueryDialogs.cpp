#include "platform/report/designer/QueryDialogs.h"

#include "platform/report/ReportError.h"
#include "platform/report/designer/DesignerDocument.h"
#include "platform/report/designer/QueryEdits.h"
#include "platform/ui/MessageBoxes.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace report::designer {

QueryDialog::QueryDialog(QWidget *parent)
    : QDialog(parent), name_(new QLineEdit), sql_(new QPlainTextEdit), parameters_(new QTableWidget(0, 2))
{
    setObjectName(QStringLiteral("QueryDialog"));
    setWindowTitle(QStringLiteral("Abfrage"));
    resize(640, 520);
    name_->setObjectName(QStringLiteral("queryName"));
    sql_->setObjectName(QStringLiteral("querySql"));
    sql_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    sql_->setLineWrapMode(QPlainTextEdit::NoWrap);
    parameters_->setObjectName(QStringLiteral("queryParameters"));
    parameters_->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Ausdruck")});
    parameters_->horizontalHeader()->setStretchLastSection(true);
    parameters_->verticalHeader()->hide();

    auto *add = new QPushButton(QStringLiteral("Parameter hinzufügen"));
    auto *remove = new QPushButton(QStringLiteral("Parameter entfernen"));
    connect(add, &QPushButton::clicked, this, [this] {
        addParameterRow();
        parameters_->setCurrentCell(parameters_->rowCount() - 1, 0);
        parameters_->editItem(parameters_->currentItem());
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        if (parameters_->currentRow() >= 0)
            parameters_->removeRow(parameters_->currentRow());
    });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();

    auto *hint = new QLabel(QStringLiteral(
        "Parameter stehen im SQL-Text als :NAME. Ihr Ausdruck, z. B. [frDBDataSetReportSQL1.\"FO_KEY\"], wird beim "
        "Öffnen der Abfrage ausgewertet; ein Detailband öffnet sie so für jede Zeile seines Hauptbands neu. "
        ":AFO_KEY, :AMINKEY und :AAdressnummer stehen wie im Bericht-SQL für den aktuellen Fundort, das "
        "aktuelle Mineral und die aktuelle Adresse."));
    hint->setWordWrap(true);

    auto *ok = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    ok->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(ok, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ok, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Name:"), name_);
    auto *box = new QVBoxLayout(this);
    box->addLayout(form);
    box->addWidget(new QLabel(QStringLiteral("SQL-Text:")));
    box->addWidget(sql_, 3);
    box->addWidget(new QLabel(QStringLiteral("Parameter:")));
    box->addWidget(parameters_, 1);
    box->addLayout(buttons);
    box->addWidget(hint);
    box->addWidget(ok);
}

void QueryDialog::setQuery(const ReportQuery &query)
{
    name_->setText(query.name);
    sql_->setPlainText(query.sql);
    parameters_->setRowCount(0);
    for (const auto &p : query.parameters)
        addParameterRow(p);
}

void QueryDialog::addParameterRow(const QueryParameter &parameter)
{
    const int row = parameters_->rowCount();
    parameters_->insertRow(row);
    parameters_->setItem(row, 0, new QTableWidgetItem(parameter.name));
    parameters_->setItem(row, 1, new QTableWidgetItem(parameter.expression));
}

ReportQuery QueryDialog::query() const
{
    ReportQuery q;
    q.name = name_->text();
    q.sql = sql_->toPlainText();
    for (int row = 0; row < parameters_->rowCount(); ++row) {
        const auto text = [&](int column) {
            const QTableWidgetItem *item = parameters_->item(row, column);
            return item ? item->text() : QString();
        };
        QueryParameter p{text(0), text(1)};
        if (!p.name.trimmed().isEmpty() || !p.expression.trimmed().isEmpty())
            q.parameters.push_back(p);
    }
    return q;
}

QueriesDialog::QueriesDialog(DesignerDocument &doc, QStringList taken, QWidget *parent)
    : QDialog(parent), doc_(doc), taken_(std::move(taken)), list_(new QListWidget)
{
    setObjectName(QStringLiteral("QueriesDialog"));
    setWindowTitle(QStringLiteral("Abfragen"));
    resize(420, 360);
    list_->setObjectName(QStringLiteral("queryList"));
    auto *add = new QPushButton(QStringLiteral("Neu…"));
    auto *edit = new QPushButton(QStringLiteral("Bearbeiten…"));
    auto *remove = new QPushButton(QStringLiteral("Löschen"));
    auto *close = new QPushButton(QStringLiteral("Schließen"));
    connect(add, &QPushButton::clicked, this, [this] { editQuery(-1); });
    connect(edit, &QPushButton::clicked, this, [this] {
        if (currentIndex() >= 0)
            editQuery(currentIndex());
    });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { editQuery(currentIndex()); });
    connect(remove, &QPushButton::clicked, this, [this] {
        if (currentIndex() >= 0)
            deleteQuery(currentIndex());
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {add, edit, remove})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(close);
    auto *box = new QHBoxLayout(this);
    box->addWidget(list_, 1);
    box->addLayout(buttons);
    connect(&doc_, &DesignerDocument::changed, this, &QueriesDialog::refresh);
    refresh();
}

void QueriesDialog::refresh()
{
    const int row = list_->currentRow();
    list_->clear();
    for (const auto &q : doc_.report().queries)
        list_->addItem(q.name);
    list_->setCurrentRow(std::min(row, list_->count() - 1));
}

int QueriesDialog::currentIndex() const { return list_->currentRow(); }

void QueriesDialog::editQuery(int index)
{
    if (index >= int(doc_.report().queries.size()))
        return;
    QueryDialog dialog(this);
    dialog.setQuery(index < 0 ? ReportQuery{} : doc_.report().queries[size_t(index)]);
    while (dialog.exec() == QDialog::Accepted) {
        try {
            if (index < 0)
                addQuery(doc_, dialog.query(), taken_);
            else
                replaceQuery(doc_, index, dialog.query(), taken_);
            list_->setCurrentRow(index < 0 ? list_->count() - 1 : index);
            return;
        } catch (const ReportError &e) {
            ui::showError(QString::fromUtf8(e.what()));
        }
    }
}

void QueriesDialog::deleteQuery(int index)
{
    // An undoable step: no question first.
    designer::deleteQuery(doc_, index);
}

} // namespace report::designer
