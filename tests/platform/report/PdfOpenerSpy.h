#pragma once
// Sees which files an export would open in the desktop's PDF viewer, without opening them.

#include "platform/report/PdfExport.h"

#include <QUrl>
#include <utility>
#include <vector>

namespace reporttest {

class PdfOpenerSpy {
public:
    PdfOpenerSpy() : saved_(std::exchange(report::pdfOpener(), [this](const QUrl &url) { opened.push_back(url); })) {}
    ~PdfOpenerSpy() { report::pdfOpener() = std::move(saved_); }
    PdfOpenerSpy(const PdfOpenerSpy &) = delete;
    PdfOpenerSpy &operator=(const PdfOpenerSpy &) = delete;

    std::vector<QUrl> opened;

private:
    std::function<void(const QUrl &)> saved_;
};

} // namespace reporttest
