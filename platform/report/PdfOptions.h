#pragma once
// The PDF options dialog shown before every export: which pages (all, the current one or a list
// such as "1,3,5-12"), compression, embedded fonts, print optimisation, outline, page background
// and whether to open the file afterwards. Cancelling it means that nothing is written.

#include "platform/report/PdfExport.h"

#include <QDialog>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace report {

class PdfOptionsDialog : public QDialog {
public:
    // The dialog starts with `preset`; `pageCount` and `current` (from 1) check the page choice.
    PdfOptionsDialog(const PdfOptions &preset, int pageCount, int current, QWidget *parent = nullptr);

    PdfOptions options() const;
    // Why OK is not possible now (a bad page list), empty when it is.
    QString problem() const;

    // Shows the dialog modally; nullopt when the user cancels.
    static std::optional<PdfOptions> ask(const PdfOptions &preset, int pageCount, int current,
                                         QWidget *parent = nullptr);

    QRadioButton *allPages;
    QRadioButton *currentPage;
    QRadioButton *pageList;
    QLineEdit *pageListEdit;
    QLabel *problemLabel;
    QCheckBox *compressed;
    QCheckBox *embedFonts;
    QCheckBox *printOptimized;
    QCheckBox *outline;
    QCheckBox *background;
    QCheckBox *openAfterExport;
    QPushButton *okButton;

private:
    void check();

    int pageCount_;
    int currentPage_;
};

} // namespace report
