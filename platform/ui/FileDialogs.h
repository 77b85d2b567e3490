#pragma once
// The one seam through which the program asks for a file to open or to save, so that tests can
// answer without a display.

#include <QString>
#include <functional>

class QWidget;

namespace ui {

struct FileQuestion {
    enum class Purpose { Open, Save };
    Purpose purpose = Purpose::Open;
    // The dialog's caption; empty for the platform's own.
    QString title;
    // Filters as "Text (*.ext)", several separated by ";;"; empty for every file.
    QString filter;
    // Added to a typed name without extension.
    QString defaultSuffix;
    // The file proposed when the dialog opens.
    QString proposedName;
    // Save: whether replacing an existing file is asked about first.
    bool confirmOverwrite = true;
};

// The chosen file; empty when the user cancels.
QString askFileName(QWidget *parent, const FileQuestion &question);

using FileAnswer = std::function<QString(const FileQuestion &)>;
// Replaces the dialog (tests); an empty function brings the dialog back.
void replaceFileDialogs(FileAnswer answer);

} // namespace ui
