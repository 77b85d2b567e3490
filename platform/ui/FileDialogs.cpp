#include "platform/ui/FileDialogs.h"

#include <QFileDialog>

namespace ui {

namespace {
FileAnswer replaced;
}

QString askFileName(QWidget *parent, const FileQuestion &question)
{
    if (replaced)
        return replaced(question);
    const bool save = question.purpose == FileQuestion::Purpose::Save;
    QFileDialog dialog(parent, question.title, question.proposedName, question.filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(question.defaultSuffix);
    if (save && !question.confirmOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void replaceFileDialogs(FileAnswer answer)
{
    replaced = std::move(answer);
}

} // namespace ui
