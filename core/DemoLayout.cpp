/*
 * Writes one demo report as a TREPORT row, binding the DemoReport's fields and setting the version
 * to 1, the author to 'Stufarium' and the remaining visibility columns to 0.
 */
#include "core/DemoLayout.h"

#include "platform/fb/Connection.h"
#include "platform/fb/Statement.h"

namespace demolayout {

void insertReport(fb::Connection &db, int id, const DemoReport &r)
{
    fb::Statement insert(db, QStringLiteral(
        "insert into TREPORT (REPORTID, REPORTVERSION, REPORTNAME, DESCRIPTION, SQL1, SQL2, SQL3, REPORT, AUTHOR, TITLE, "
        "KATEGORY, VIS_IN_FUNDORT, VIS_IN_STUFARIUM, VIS_IN_EIGEN, VIS_IN_FUNDORT_MAIN, VIS_IN_STUFARIUM_MAIN, VIS_IN_PIC, "
        "VIS_IN_SAMMLUNG, VIS_IN_BOERSE, VIS_IN_ADRESSEN, VIS_IN_REPORTS, VIS_1, VIS_2, VIS_3, VIS_4) "
        "values (:id, 1, :name, :descr, :sql1, :sql2, :sql3, :layout, 'Stufarium', :title, :cat, :fo, :min, 0, :fo, :min, 0, "
        ":sam, 0, :adr, 0, 0, 0, 0, 0)"));
    // Empty SQL texts are stored as NULL, not as empty strings.
    const auto text = [](const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    insert.setParam(QStringLiteral("id"), id);
    insert.setParam(QStringLiteral("name"), r.name);
    insert.setParam(QStringLiteral("descr"), r.description);
    insert.setParam(QStringLiteral("sql1"), text(r.sql1));
    insert.setParam(QStringLiteral("sql2"), text(r.sql2));
    insert.setParam(QStringLiteral("sql3"), text(r.sql3));
    insert.setParam(QStringLiteral("layout"), r.layout);
    // The title keeps at most the name's first 50 characters.
    insert.setParam(QStringLiteral("title"), r.name.left(50));
    insert.setParam(QStringLiteral("cat"), r.category);
    // :fo and :min each occur twice in the SQL, so each flag fills both its plain and its _MAIN
    // visibility column.
    insert.setParam(QStringLiteral("fo"), r.forLocalities ? 1 : 0);
    insert.setParam(QStringLiteral("min"), r.forMinerals ? 1 : 0);
    insert.setParam(QStringLiteral("sam"), r.forCollections ? 1 : 0);
    insert.setParam(QStringLiteral("adr"), r.forAddresses ? 1 : 0);
    insert.execute();
}

} // namespace demolayout
