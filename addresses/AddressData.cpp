/*
 * Builds the SQL the address book runs against the Adressen table and its group and mark tables,
 * and runs the writes on group memberships. The static functions only produce Selection objects,
 * which hold SQL text and bound parameters: condition() checks and translates one search, and
 * listed() and found() wrap it into the address book's list and a plain result list. An
 * AddressData instance owns three data sets on one connection. openGroups and openMarks rebind and
 * reopen them, and each write through run() is committed at once before the affected data set is
 * read again.
 */
#include "addresses/AddressData.h"

#include "core/DependentDelete.h"
#include "core/MainData.h"
#include "platform/fb/Cp1252.h"
#include "platform/fb/Errors.h"

namespace {

// listed() compares against this exact text to recognise the whole table, so all() must return
// this string unchanged.
const QString kAllAddresses = QStringLiteral("select * from Adressen Order by Nachname, Vorname");
// The longest text a searched column holds.
constexpr int kLongestSearchText = 80;

// "*" and "?" are the user's wildcards; LIKE's own ("%", "_") and its escape stand for themselves.
QString likePattern(const QString &text)
{
    // Example: "M*er_1" becomes "M%er\_1", where the star matches any run of characters and the
    // underscore must appear as written. Each LIKE special character gains a backslash, so the
    // pattern can be up to twice as long as the text.
    QString pattern;
    for (const QChar c : text) {
        if (c == QLatin1Char('*'))
            pattern += QLatin1Char('%');
        else if (c == QLatin1Char('?'))
            pattern += QLatin1Char('_');
        else if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            pattern += QLatin1Char('\\') + c;
        else
            pattern += c;
    }
    return pattern;
}

// Upper case of a Windows-1252 text with the German rules, so that "müller" finds "MÜLLER".
QString folded(const QString &expression, int length)
{
    // Both sides are cast to the same WIN1252 character set with the PXW_INTL collation, so UPPER
    // also folds accented letters. length is the VARCHAR size of the cast and must hold the
    // longest value compared.
    return QStringLiteral("UPPER(CAST(%1 AS VARCHAR(%2) CHARACTER SET WIN1252) COLLATE PXW_INTL)").arg(expression).arg(length);
}

} // namespace

// Only sets SQL here; nothing is read until openGroups, openMarks or openGroupChoices.
AddressData::AddressData(fb::Connection &db)
    : tAdresstypLink(db, QStringLiteral("tAdresstypLink")), qryMark(db, QStringLiteral("qryMark")),
      qryGroups(db, QStringLiteral("qryGroups"))
{
    // Newest memberships come first; for memberships opened on the same day the higher
    // ADRESSTYPLINKID comes first.
    tAdresstypLink.setSelectSql(QStringLiteral(
        "select L.*, T.CAPTION from ADRESSTYPLINK L left join ADRESSTYP T on T.ADRESSTYPID = L.ADRESSTYPID "
        "Where L.Adressnummer = :Adressnummer Order by L.EROEFFNET_AM desc, L.ADRESSTYPLINKID desc"));
    tAdresstypLink.setUpdateTable(QStringLiteral("ADRESSTYPLINK"), QStringLiteral("ADRESSTYPLINKID"));
    qryMark.setSelectSql(QStringLiteral("select * from TMARKER WHERE USERname = :Username"));
    // Another user marks the same address in a row of his own: a row is its number and its user.
    qryMark.setUpdateTable(QStringLiteral("TMARKER"), QStringList{QStringLiteral("ADRESSNUMMER"), QStringLiteral("USERNAME")});
    // The key as second sort key gives groups with the same caption a fixed order, so a row index
    // in the choice list stays the same between reads.
    qryGroups.setSelectSql(QStringLiteral("select ADRESSTYPID, CAPTION from ADRESSTYP Order By Caption, AdresstypID"));
}

void AddressData::openGroups(const QVariant &addressKey)
{
    // The data set is closed before the parameter changes and opened again, so the grid shows the
    // new address's groups. A null key selects no rows, since a comparison with null never
    // matches.
    tAdresstypLink.close();
    tAdresstypLink.setParam(QStringLiteral("Adressnummer"), addressKey);
    tAdresstypLink.open();
}

bool AddressData::assignGroup(const QVariant &addressKey, const QVariant &groupId, const QString &userName)
{
    // Looks for an existing membership first, so assigning the same group twice stores one row,
    // not two.
    fb::Statement member(tAdresstypLink.connection(),
                         QStringLiteral("select count(*) from ADRESSTYPLINK where ADRESSNUMMER = :A and ADRESSTYPID = :T"));
    member.setParam(QStringLiteral("A"), addressKey);
    member.setParam(QStringLiteral("T"), groupId);
    member.execute();
    if (member.fetch() && member.value(0).toInt() > 0)
        return false;
    member.close();
    // The key is taken in advance so that the new row can be located after the reread.
    const int id = MainDataModule->NewKey(QStringLiteral("ADRESSTYPLINK"), QStringLiteral("ADRESSTYPLINKID"));
    // An empty user name is stored as NULL, not as an empty string; both flags start at 0.
    run(QStringLiteral("insert into ADRESSTYPLINK (ADRESSTYPLINKID, ADRESSNUMMER, ADRESSTYPID, EROEFFNET_AM, EROEFFNET_DURCH, "
                       "ISDEFAULT, ISTESSARODEFAULT) values (:ID, :A, :T, CURRENT_DATE, :U, 0, 0)"),
        {{QStringLiteral("ID"), id}, {QStringLiteral("A"), addressKey}, {QStringLiteral("T"), groupId},
         {QStringLiteral("U"), userName.isEmpty() ? QVariant() : QVariant(userName)}});
    // The reread includes the new row, and locate makes it the current row of the groups grid.
    tAdresstypLink.reopen();
    tAdresstypLink.locate(QStringLiteral("ADRESSTYPLINKID"), id);
    return true;
}

void AddressData::removeMembership(const QVariant &linkId)
{
    // Deleted and committed in run(); the reopen drops the row from the grid.
    run(QStringLiteral("delete from ADRESSTYPLINK where ADRESSTYPLINKID = :ID"), {{QStringLiteral("ID"), linkId}});
    tAdresstypLink.reopen();
}

void AddressData::openMarks(const QString &userName)
{
    qryMark.close();
    qryMark.setParam(QStringLiteral("Username"), userName);
    qryMark.open();
    // Reads every row at once rather than on demand.
    qryMark.fetchAll();
}

void AddressData::openGroupChoices()
{
    qryGroups.reopen();
    // Every row is fetched because fillGroupChoices walks the rows by index up to rowCount.
    qryGroups.fetchAll();
}

void AddressData::run(const QString &sql, const QList<std::pair<QString, QVariant>> &params)
{
    // Runs on the connection of tAdresstypLink. Each call is committed on its own, so if a
    // statement throws, the commit is skipped and earlier calls stay stored.
    fb::Statement statement(tAdresstypLink.connection(), sql);
    for (const auto &[name, value] : params)
        statement.setParam(name, value);
    statement.execute();
    MainDataModule->Commit();
}

RecordRules AddressData::rules()
{
    // No field is required: a firm may have no first name, a contact no last name yet.
    return {QStringLiteral("ADRESSNUMMER"), QStringLiteral("Adressen"), QStringLiteral("Adressnummer"), {}, {}, all()};
}

Selection AddressData::all()
{
    // The third argument sets the whole flag, which listed() carries over to the address book's
    // list.
    return Selection(kAllAddresses, {}, true);
}

Selection AddressData::withKey(qint64 addressKey)
{
    return Selection(QStringLiteral("select * from Adressen WHERE Adressnummer = :ADRESSNUMMER"),
                     {{QStringLiteral("ADRESSNUMMER"), addressKey}});
}

const QList<AddressField> &AddressData::fields()
{
    static const QList<AddressField> list = {AddressField::Adressnummer, AddressField::Nachname, AddressField::Vorname,
                                             AddressField::Ort};
    return list;
}

QString AddressData::caption(AddressField field)
{
    switch (field) {
    case AddressField::Adressnummer: return QStringLiteral("Adressnummer");
    case AddressField::Nachname: return QStringLiteral("Nachname");
    case AddressField::Vorname: return QStringLiteral("Vorname");
    case AddressField::Ort: return QStringLiteral("Ort");
    }
    return {};
}

QString AddressData::column(AddressField field)
{
    // Example: Nachname gives NACHNAME, the column name used in the search SQL. Each caption must
    // therefore equal its column name apart from case.
    return caption(field).toUpper();
}

std::optional<AddressField> AddressData::fieldNamed(const QString &name)
{
    // Captions match regardless of case: "ORT" and "ort" both give Ort, and an unknown name gives
    // nullopt.
    for (AddressField field : fields())
        if (caption(field).compare(name, Qt::CaseInsensitive) == 0)
            return field;
    return std::nullopt;
}

Selection AddressData::condition(const AddressSearch &search)
{
    // Leading and trailing spaces never count, for numbers or for text.
    const QString text = search.text.trimmed();
    if (text.isEmpty())
        throw AddressSearchRefused(QStringLiteral("Geben Sie einen Suchtext ein."));
    // Example: " 42 " is trimmed to "42" and finds key 42 exactly. "42a", or a number beyond the
    // int range, is refused, and wildcards do not apply here.
    if (search.field == AddressField::Adressnummer) {
        bool whole = false;
        const int number = text.toInt(&whole);
        if (!whole)
            throw AddressSearchRefused(QStringLiteral("Die Adressnummer muss eine ganze Zahl sein."));
        return Selection(QStringLiteral("A.ADRESSNUMMER = :SUCHE"), {{QStringLiteral("SUCHE"), number}});
    }
    // The limit is counted before escaping and equals the length the column is cast to in
    // folded().
    if (text.size() > kLongestSearchText)
        throw AddressSearchRefused(QStringLiteral("Der Suchtext ist zu lang: höchstens %1 Zeichen.").arg(kLongestSearchText));
    try {
        // Only a check: a character that Windows-1252 cannot hold is refused here, with the
        // encoder's message, instead of failing in the database.
        fb::cp1252::encode(text);
    } catch (const fb::ValueError &e) {
        throw AddressSearchRefused(e.message());
    }
    const QString pattern = likePattern(text);
    // The parameter is cast to twice the column length because escaping can double it: 80 "%"
    // characters become 160. LIKE without a wildcard compares the whole value, so "Maier" does not
    // find "Maierhofer".
    return Selection(folded(QStringLiteral("A.") + column(search.field), kLongestSearchText) + QStringLiteral(" LIKE ")
                         + folded(QStringLiteral(":SUCHE"), 2 * kLongestSearchText) + QStringLiteral(" ESCAPE '\\'"),
                     {{QStringLiteral("SUCHE"), pattern}});
}

Selection AddressData::listed(const Selection &opened, const std::optional<AddressSearch> &search)
{
    // Every address is read from the table itself: a derived table would be sorted twice.
    const QString from = opened.sql == kAllAddresses ? QStringLiteral("Adressen")
                                                     : QStringLiteral("(") + opened.sql + QStringLiteral(")");
    // Example: for withKey(7) the FROM part becomes "(select * from Adressen WHERE Adressnummer =
    // :ADRESSNUMMER) A" and keeps its parameter. For all() it is the bare table, and the ORDER BY
    // of kAllAddresses is dropped.
    Selection list(QStringLiteral("select A.* from ") + from + QStringLiteral(" A"), opened.params, opened.whole);
    // A search shows in the list's filter bar rather than as a narrower selection: counting the
    // matches and the whole table for "Auswahl: n von m" would read the table twice more.
    if (search) {
        // condition() may throw AddressSearchRefused, and then no list is returned.
        const Selection where = condition(*search);
        list.sql += QStringLiteral(" WHERE ") + where.sql;
        list.params += where.params;
    }
    // The order is appended last so that it follows any WHERE.
    list.sql += QStringLiteral(" Order by A.NACHNAME desc, A.VORNAME");
    return list;
}

Selection AddressData::found(const std::optional<AddressSearch> &search, const std::optional<QString> &markedBy)
{
    // Only these four columns, in this order.
    Selection list(QStringLiteral("select A.ADRESSNUMMER, A.NACHNAME, A.VORNAME, A.ORT from Adressen A"));
    QStringList conditions;
    if (search) {
        const Selection where = condition(*search);
        conditions.append(where.sql);
        list.params += where.params;
    }
    // An EXISTS test adds no rows the way a join could, so each address appears at most once.
    if (markedBy) {
        conditions.append(QStringLiteral("exists (select 1 from TMARKER M where M.ADRESSNUMMER = A.ADRESSNUMMER "
                                         "and M.USERNAME = :USERNAME)"));
        list.params.append({QStringLiteral("USERNAME"), *markedBy});
    }
    // Both conditions must hold; with neither, the whole table is listed.
    if (!conditions.isEmpty())
        list.sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // ADRESSNUMMER as the last sort key fixes the order of addresses with equal names.
    list.sql += QStringLiteral(" Order by A.NACHNAME, A.VORNAME, A.ADRESSNUMMER");
    return list;
}

void AddressData::deleteCurrent(fb::DataSet &addresses)
{
    // Keys are reused: whatever still named this address would pass to the next new one.
    DeleteWithDependents(addresses, QStringLiteral("ADRESSNUMMER"),
                         {QStringLiteral("Delete from ADRESSTYPLINK WHERE Adressnummer = :KEY"),
                          QStringLiteral("Delete from TMARKER WHERE Adressnummer = :KEY"),
                          QStringLiteral("Update TSAMMLUNG_ITEM set EKADNR = -1 WHERE EKADNR = :KEY"),
                          QStringLiteral("Update TSAMMLUNG_ITEM set ADRESSNUMMER = -1 WHERE ADRESSNUMMER = :KEY")},
                         {&qryMark, &MainDataModule->tSammlungItem});
}

bool AddressData::isActive(fb::DataSet &addresses)
{
    // With no open list or no current row the address counts as active, so nothing is locked.
    if (!addresses.isOpen() || addresses.currentRow() < 0)
        return true;
    const QVariant active = addresses.value(QStringLiteral("ADRESSE_IST_AKTIV"));
    // A null flag counts as inactive, like any value other than 1.
    return !active.isNull() && active.toInt() == 1;
}

void AddressData::reactivate(fb::DataSet &addresses)
{
    // The key is read before cancel discards the pending change, so only the active flag is
    // stored.
    const QVariant key = addresses.value(QStringLiteral("ADRESSNUMMER"));
    addresses.cancel();
    fb::Statement update(addresses.connection(),
                         QStringLiteral("update Adressen set ADRESSE_IST_AKTIV = 1 where ADRESSNUMMER = :KEY"));
    update.setParam(QStringLiteral("KEY"), key);
    update.execute();
    MainDataModule->Commit();
    // Reopened to show the stored flag, and located by key so the same address stays current.
    addresses.reopen();
    addresses.locate(QStringLiteral("ADRESSNUMMER"), key);
}

AddressPickList::AddressPickList(fb::Connection &db) : qryAdressen(db, QStringLiteral("qryAdressen"))
{
    qryAdressen.setSelectSql(QStringLiteral("SELECT\nAdressnummer, \n   Nachname, Vorname, Strasse, PLZ, Ort\nFROM\n    "
                                            "Adressen\n\nOrder By Nachname, Vorname"));
}

AddressGroupData::AddressGroupData(fb::Connection &db) : tAdresstypus(db, QStringLiteral("tAdresstypus"))
{
    tAdresstypus.setSelectSql(QStringLiteral("select * from ADRESSTYp Order By Caption"));
    tAdresstypus.setUpdateTable(QStringLiteral("ADRESSTYP"), QStringLiteral("ADRESSTYPID"));
}

RecordRules AddressGroupData::rules()
{
    // The same SQL that tAdresstypus reads, with the whole flag set.
    return {QStringLiteral("ADRESSTYPID"), QStringLiteral("ADRESSTYP"), QStringLiteral("AdresstypID"), {}, {},
            Selection(QStringLiteral("select * from ADRESSTYp Order By Caption"), {}, true)};
}

void AddressGroupData::deleteCurrent(fb::DataSet &groups)
{
    // The next new group takes this key again and must not inherit the members.
    DeleteWithDependents(groups, QStringLiteral("ADRESSTYPID"),
                         {QStringLiteral("Delete from ADRESSTYPLINK WHERE AdresstypID = :KEY")}, {});
}
