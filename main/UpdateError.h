#pragma once
// Why an update check or installation failed, in German words for the collector.

#include <QString>
#include <stdexcept>

class UpdateError : public std::runtime_error {
public:
    explicit UpdateError(const QString &text) : std::runtime_error(text.toStdString()) {}
    QString text() const { return QString::fromUtf8(what()); }
};
