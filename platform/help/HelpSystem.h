#pragma once
// The help system of the program: the help file and the one viewer window showing its pages.
// Opening a topic shows the viewer in front and returns at once; the viewer is reused.

#include <QPointer>
#include <QString>
#include <memory>

namespace help {

class ChmFile;
class HelpViewer;

class HelpSystem {
public:
    HelpSystem(QString helpFile, QString viewerTitle);
    ~HelpSystem();
    HelpSystem(const HelpSystem &) = delete;
    HelpSystem &operator=(const HelpSystem &) = delete;

    const QString &helpFile() const { return helpFile_; }
    // Shows the page topic (empty: the start page); throws HelpError when the file is missing or damaged.
    void showTopic(const QString &topic);
    // Closes every viewer window it opened.
    void closeViewers();
    // The viewer window; null before the first topic and after closeViewers.
    HelpViewer *viewer() const;

private:
    QString helpFile_;
    QString viewerTitle_;
    std::shared_ptr<const ChmFile> file_;
    QPointer<HelpViewer> viewer_;
};

} // namespace help
