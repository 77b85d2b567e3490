/*
 * Reads and changes the three link pairs of localities. edit and open work on the current row of
 * the localities dataset, while stored reads the links straight from TFUNDORT for one locality or
 * for all of them.
 */
#include "catalogue/LocalityLinks.h"

#include "catalogue/LinkTarget.h"
#include "core/Forms.h"
#include "platform/fb/DataSet.h"
#include "platform/fb/Statement.h"

#include <QWidget>

bool LocalityLinks::hasRow() const
{
    return localities_.hasCurrentRow();
}

void LocalityLinks::edit(int n)
{
    auto *dialog = dynamic_cast<HyperlinkEditor *>(form(FormId::Hyperlink));
    // With no dialog in the window list or no current row, everything is left as it is.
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

std::vector<LocalityLinks::Link> LocalityLinks::stored(fb::Connection &db, std::optional<qint64> localityKey)
{
    fb::Statement select(db, QStringLiteral("select FO_KEY, LINK1CAPTION, LINK1, LINK2CAPTION, LINK2, LINK3CAPTION, LINK3 "
                                            "from TFUNDORT where :ALL = 1 or FO_KEY = :FO_KEY order by FO_KEY"));
    // With no key, :ALL is 1 and every locality matches. With a key, :ALL is 0 and only FO_KEY
    // decides; the -1 bound in the first case merely fills the parameter.
    select.setParam(QStringLiteral("ALL"), localityKey ? 0 : 1);
    select.setParam(QStringLiteral("FO_KEY"), localityKey ? QVariant(*localityKey) : QVariant(-1));
    select.execute();
    std::vector<Link> links;
    while (select.fetch()) {
        for (int n = 1; n <= 3; ++n) {
            // Columns follow the select: caption n is at 2n-1 and link n at 2n, so link 2 reads
            // column 3 for its caption and column 4 for its link.
            const QString link = select.value(2 * n).toString();
            if (!link.trimmed().isEmpty())
                links.push_back({select.value(0).toLongLong(), n, select.value(2 * n - 1).toString(), link});
        }
    }
    return links;
}

void LocalityLinks::open(int n)
{
    if (hasRow())
        openLink(localities_.value(linkColumn(n)).toString());
}
