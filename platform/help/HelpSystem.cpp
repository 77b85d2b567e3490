#include "platform/help/HelpSystem.h"

#include "platform/help/ChmFile.h"
#include "platform/help/HelpViewer.h"

namespace help {

HelpSystem::HelpSystem(QString helpFile, QString viewerTitle)
    : helpFile_(std::move(helpFile)), viewerTitle_(std::move(viewerTitle))
{
}

HelpSystem::~HelpSystem()
{
    closeViewers();
}

void HelpSystem::showTopic(const QString &topic)
{
    if (!viewer_) {
        // Opened when first asked for, so a file installed later is found; a failure is tried again next time.
        if (!file_)
            file_ = std::make_shared<const ChmFile>(helpFile_);
        viewer_ = new HelpViewer(file_, viewerTitle_);
    }
    viewer_->showTopic(topic);
    if (viewer_->isMinimized())
        viewer_->showNormal();
    else
        viewer_->show();
    viewer_->raise();
    viewer_->activateWindow();
}

HelpViewer *HelpSystem::viewer() const
{
    return viewer_.data();
}

void HelpSystem::closeViewers()
{
    delete viewer_.data();
    viewer_ = nullptr;
    file_.reset();
}

} // namespace help
