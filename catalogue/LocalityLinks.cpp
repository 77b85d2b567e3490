#include "catalogue/LocalityLinks.h"

#include "catalogue/LinkTarget.h"
#include "core/Forms.h"
#include "platform/fb/DataSet.h"

#include <QWidget>

bool LocalityLinks::hasRow() const
{
    return localities_.isOpen() && localities_.currentRow() >= 0;
}

void LocalityLinks::edit(int n)
{
    auto *dialog = dynamic_cast<HyperlinkEditor *>(form(FormId::Hyperlink));
    if (!dialog || !hasRow())
        return;
    QString caption = localities_.value(captionColumn(n)).toString();
    QString link = localities_.value(linkColumn(n)).toString();
    if (!dialog->EditLink(caption, link))
        return;
    localities_.edit();
    // A link of blanks only is no link.
    localities_.setValue(linkColumn(n), link.trimmed().isEmpty() ? QString() : link);
    localities_.setValue(captionColumn(n), caption);
}

void LocalityLinks::open(int n)
{
    if (hasRow())
        openLink(localities_.value(linkColumn(n)).toString());
}
