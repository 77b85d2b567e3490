/*
 * Runs the localities window's queries and changes. Three datasets are set up once with
 * parameterised selects, and openDetails and mapSheetName rerun them for a new key. Every link
 * change goes through run, which commits at once, and is followed by a reopen of the minerals list
 * so that it shows the stored state. The static members build selections, rules and the delete for
 * the window without needing an instance.
 */
#include "catalogue/LocalityData.h"

#include "core/DependentDelete.h"
#include "core/MainData.h"

LocalityData::LocalityData(fb::Connection &db)
    : minerals(db, QStringLiteral("qryMineral")), pictures(db, QStringLiteral("qryBilder")),
      mapSheet(db, QStringLiteral("qryKarte"))
{
    minerals.setSelectSql(QStringLiteral("select H.*, L.* from T_FO_MIN_LINK L, THAUPTMINERAL H WHERE H.MINKEY = L.MIN_KEY "
                                         "AND L.FO_KEY = :FO_KEY ORDER By H.HMINNAME"));
    pictures.setSelectSql(QStringLiteral("select H.*, L.* from T_FO_PIC_LINK L, TPIC H WHERE H.PICKeY = L.PIC_KEY AND "
                                         "L.FO_KEY = :FO_KEY"));
    mapSheet.setSelectSql(QStringLiteral("select * FROM TKarte WHERE KartKey = :KartKey"));
}

void LocalityData::openDetails(const QVariant &localityKey)
{
    // Closing first and reopening after the parameter is set reruns the select for the new key.
    minerals.close();
    minerals.setParam(QStringLiteral("FO_KEY"), localityKey);
    minerals.open();
    pictures.close();
    pictures.setParam(QStringLiteral("FO_KEY"), localityKey);
    pictures.open();
}

int LocalityData::linkMineral(const QVariant &localityKey, const QVariant &mineralKey)
{
    // The ID comes from NewKey on the link table rather than from the insert, so it can be
    // returned to the caller.
    const int id = MainDataModule->NewKey(QStringLiteral("T_FO_MIN_LINK"), QStringLiteral("ID"));
    run(QStringLiteral("Insert Into T_Fo_Min_link (id, Min_key, Fo_Key) VALUES (:id, :Min_key, :Fo_Key)"),
        {{QStringLiteral("id"), id}, {QStringLiteral("Min_key"), mineralKey}, {QStringLiteral("Fo_Key"), localityKey}});
    // Reopening makes the new link appear in the minerals list.
    minerals.reopen();
    return id;
}

void LocalityData::unlinkMineral(const QVariant &linkId)
{
    run(QStringLiteral("DELETE FROM T_FO_MIN_LINK WHERE ID = :ID"), {{QStringLiteral("ID"), linkId}});
    minerals.reopen();
}

void LocalityData::describeMineral(const QVariant &linkId, const QString &text)
{
    // An empty description is bound as a null QVariant, so the column gets no text rather than an
    // empty string.
    run(QStringLiteral("Update T_FO_MIN_LINK SET Mintext = :Mintext WHERE ID = :ID"),
        {{QStringLiteral("Mintext"), text.isEmpty() ? QVariant() : QVariant(text)}, {QStringLiteral("ID"), linkId}});
    minerals.reopen();
    // After the reopen, locate finds the link by its ID again so it stays the current row.
    minerals.locate(QStringLiteral("ID"), linkId);
}

void LocalityData::run(const QString &sql, const QList<std::pair<QString, QVariant>> &params)
{
    // Statements use the minerals dataset's connection, and each change is committed by the main
    // data module straight after it runs.
    fb::Statement statement(minerals.connection(), sql);
    for (const auto &[name, value] : params)
        statement.setParam(name, value);
    statement.execute();
    MainDataModule->Commit();
}

QString LocalityData::mapSheetName(const QVariant &sheet)
{
    mapSheet.close();
    // A null sheet stays null; any other value is bound as text, so a sheet number 1234 becomes
    // "1234".
    mapSheet.setParam(QStringLiteral("KartKey"), sheet.isNull() ? QVariant() : QVariant(sheet.toString()));
    mapSheet.open();
    // No matching row gives an empty name rather than an error.
    return mapSheet.isEmpty() ? QString() : mapSheet.value(QStringLiteral("KARTENNAME")).toString();
}

RecordRules LocalityData::rules()
{
    return {QStringLiteral("FO_KEY"), QStringLiteral("tFundort"), QStringLiteral("FO_Key"), QStringLiteral("FO_FUNDORT"),
            QStringLiteral("Bitte geben Sie einen Namen für den Fundort ein."), all()};
}

Selection LocalityData::all()
{
    return Selection(kSelectAllLocalities, {}, true);
}

Selection LocalityData::withKey(qint64 localityKey)
{
    return Selection(QStringLiteral("select * from TFUNDORT WHERE FO_Key = :FO_KEY"), {{QStringLiteral("FO_KEY"), localityKey}});
}

void LocalityData::deleteCurrent(fb::DataSet &localities)
{
    // The dependent statements are listed for DeleteWithDependents with :KEY for the current
    // locality. Collection items are updated to -1 instead of being deleted, and qryMarkFo and
    // tSammlungItem are passed alongside.
    DeleteWithDependents(localities, QStringLiteral("FO_KEY"),
                         {QStringLiteral("Delete from T_FO_MIN_LINK WHERE FO_Key = :KEY"),
                          QStringLiteral("Delete from T_FO_PIC_LINK WHERE FO_Key = :KEY"),
                          QStringLiteral("Delete from T_MARK_FO WHERE FO_Key = :KEY"),
                          QStringLiteral("Update TSAMMLUNG_ITEM set FO_Key = -1 WHERE FO_Key = :KEY")},
                         {&MainDataModule->qryMarkFo, &MainDataModule->tSammlungItem});
}

LocalityPickList::LocalityPickList(fb::Connection &db) : qryFundort(db, QStringLiteral("qryFundort"))
{
    // Only the four columns the pick list shows are selected, sorted by locality name.
    qryFundort.setSelectSql(QStringLiteral("SELECT FO_KEY, FO_KANTON, FO_FUNDORT, FO_REGION FROM TFUNDORT Order By FO_FUNDORT"));
}
