#pragma once
// The page area of the help viewer: a text browser whose pages, pictures and style sheets come
// out of the help file. Pages are addressed as "chm:/PATH"; relative links resolve against them.

#include <QTextBrowser>
#include <memory>

namespace help {

class ChmFile;

class ChmBrowser : public QTextBrowser {
public:
    ChmBrowser(std::shared_ptr<const ChmFile> file, QWidget *parent);

    static QUrl urlOf(const QString &topic);
    // The path inside the help file of the page shown; empty for none.
    QString currentTopic() const;

    QVariant loadResource(int type, const QUrl &name) override;

private:
    void followLink(const QUrl &url);
    std::shared_ptr<const ChmFile> file_;
};

} // namespace help
