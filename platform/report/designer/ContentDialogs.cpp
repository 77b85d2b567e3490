#include "platform/report/designer/ContentDialogs.h"

#include "platform/richtext/RichTextEditor.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace report::designer {
namespace {

// A dialog around `editor` (which it owns) with OK and Cancel.
std::unique_ptr<QDialog> makeDialog(QWidget *parent, const QString &title, QWidget *editor, const char *objectName)
{
    auto dialog = std::make_unique<QDialog>(parent);
    dialog->setObjectName(QLatin1String(objectName));
    dialog->setWindowTitle(title);
    dialog->resize(560, 360);
    auto *layout = new QVBoxLayout(dialog.get());
    layout->addWidget(editor, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.get(), &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.get(), &QDialog::reject);
    layout->addWidget(buttons);
    editor->setFocus();
    return dialog;
}

} // namespace

std::optional<QString> editPlainText(QWidget *parent, const QString &title, const QString &text)
{
    auto *edit = new QPlainTextEdit(text);
    edit->setObjectName(QStringLiteral("contentEditor"));
    const auto dialog = makeDialog(parent, title, edit, "plainTextDialog");
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    return edit->toPlainText();
}

std::optional<QString> editRichText(QWidget *parent, const QString &title, const QString &rtf)
{
    auto *edit = new richtext::RichTextEditor;
    edit->setObjectName(QStringLiteral("contentEditor"));
    edit->setRtf(rtf.toLatin1());
    const auto dialog = makeDialog(parent, title, edit, "richTextDialog");
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    return QString::fromLatin1(edit->rtf());
}

} // namespace report::designer
