#include "core/MainData.h"

#include "core/ReportSqlRule.h"

#include <QRegularExpression>
#include <stdexcept>

TMainDataModule *MainDataModule = nullptr;

namespace {
const QString kReportColumns = QStringLiteral(
    "select REPORTID, REPORTVERSION, REPORTNAME, DESCRIPTION, SQL1, SQL2, SQL3, REPORT, SCRIPT, AUTHOR, KEYWORDS, "
    "TITLE, SUBJECT, KATEGORY, VIS_IN_FUNDORT, VIS_IN_STUFARIUM, VIS_IN_EIGEN, VIS_IN_FUNDORT_MAIN, "
    "VIS_IN_STUFARIUM_MAIN, VIS_IN_PIC, VIS_IN_SAMMLUNG, VIS_IN_BOERSE, VIS_IN_ADRESSEN, VIS_IN_REPORTS, VIS_1, "
    "VIS_2, VIS_3, VIS_4 from TREPORT\n");

QStringList columnsOf(const char *list)
{
    return QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
}

TMainDataModule::TMainDataModule()
{
    tFundort.setSelectSql(kSelectAllLocalities);
    tFundort.setUpdateTable(QStringLiteral("TFUNDORT"), QStringLiteral("FO_KEY"));

    tStufarium.setSelectSql(kSelectAllMinerals);
    QStringList mineralColumns = columnsOf(
        "MINKEY HMINKEY HMINNAME KLASSE SYSTEM HAERTE HAERTE_PLUS HAERTE_BIS DICHTE DICHTE_PLUS DICHTE_BIS "
        "DICHTE_BERECHNET FARBE STRICH GLANZ BRUCH TENAZITAET PSEUDO1 FORMEL SPALTBARKEIT SPALTBARKEIT2 SPALTBARKEIT3 "
        "ELEMENTE TYPLOKALITAET NAMENSHERKUNFT KLASSE_1 MARK EIGEN DESCR MAGNETISMUS RADIOAKTIV SYSTEMATIK SELTENHEIT "
        "PRACHT MINERAL_IMA MINERAL_ENGL IMA_STATUS STRUNZ_KLASSE STRUNZ_ABTEILUNG STRUNZ_GRUPPE STRUNZ_REIHE SIEHE "
        "SYSTEM_ERWEITERT TRANSPARENZ");
    tStufarium.setUpdateTable(QStringLiteral("THAUPTMINERAL"), QStringLiteral("MINKEY"), mineralColumns);

    tKlasse.setSelectSql(QStringLiteral("select * from TKLASSE Order by Unterklasse"));

    tBilder.setSelectSql(QStringLiteral("select COPYRIGHT, ERSTELLT_AM, MEMBER, MUTIERT_AM, PIcKey, PIC_DESC, PIC_NAME, "
                                        "PIC_THUMB, PIC_TYPE, PicCatId from TPIC\nWHERE PicCatId = :PicCatID\nOrder By Pic_Name"));
    tBilder.setUpdateTable(QStringLiteral("TPIC"), QStringLiteral("PICKEY"));

    tBild.setSelectSql(QStringLiteral("select PIC_CONTENT, picKey from TPIC Where PicKey = :PicKey"));
    tBild.setUpdateTable(QStringLiteral("TPIC"), QStringLiteral("PICKEY"), {QStringLiteral("PIC_CONTENT")});

    qryPicCat.setSelectSql(QStringLiteral("select CAPTION, PICCATID from TPICCAT Order By Caption"));

    tAdressen.setSelectSql(QStringLiteral("SELECT *  FROM Adressen\nOrder By Nachname"));
    tAdressen.setUpdateTable(QStringLiteral("ADRESSEN"), QStringLiteral("ADRESSNUMMER"));

    qryReport.setSelectSql(QStringLiteral("select * from TReport WHERE ReportID = :ReportID"));

    tBerichtCat.setSelectSql(QStringLiteral("SELECT\nID,\nCAPTION\nFROM\nTBERICHTCAT\nOrder by Caption"));
    tBerichtCat.setUpdateTable(QStringLiteral("TBERICHTCAT"), QStringLiteral("ID"));

    tBericht.setSelectSql(kSelectAllReports);
    tBericht.setUpdateTable(QStringLiteral("TREPORT"), QStringLiteral("REPORTID"));

    const std::pair<fb::DataSet *, const char *> reportLists[] = {
        {&qryRep_FO_Main, "WHERE VIS_IN_FUNDORT_MAIN = 1"}, {&qryRep_Min_Main, "WHERE VIS_IN_STUFARIUM_MAIN = 1"},
        {&qryRep_Fo, "WHERE VIS_IN_FUNDORT = 1"},           {&qryRep_Min, "WHERE VIS_IN_STUFARIUM = 1"},
        {&qryRep_Adressen, "WHERE VIS_IN_Adressen = 1"},    {&qryRep_SammlungMain, "WHERE VIS_IN_SAMMLUNG = 1"},
        {&qryRep_SammlungItem, "WHERE VIS_1 = 1"},
    };
    for (const auto &[list, condition] : reportLists)
        list->setSelectSql(kReportColumns + QString::fromLatin1(condition));

    tGlossar.setSelectSql(QStringLiteral("select * from T_Glossar Order By Caption ASC"));
    tGlossar.setUpdateTable(QStringLiteral("T_GLOSSAR"), QStringLiteral("ID"), columnsOf("ID CAPTION CONTENT_RTF"));
    qryGlossar.setSelectSql(QStringLiteral("select * from T_Glossar WHERE Upper(cAption)\nLike Upper(:Caption)"));
    tHelp.setSelectSql(QStringLiteral("select * from T_HELP Order By Caption"));
    tHelp.setUpdateTable(QStringLiteral("T_HELP"), QStringLiteral("ID"), columnsOf("ID CAPTION CONTENT_RTF"));
    qryHelp.setSelectSql(QStringLiteral("select * from T_HELP WHERE Upper(cAption)\nLike Upper(:Caption)"));

    tSammlung.setSelectSql(QStringLiteral("SELECT * FROM tSAMMLUNG\nOrder By Caption"));
    tSammlung.setUpdateTable(QStringLiteral("TSAMMLUNG"), QStringLiteral("SAMMLUNGKEY"),
                             columnsOf("SAMMLUNGKEY CAPTION DESCR SDATE"));
    tSammlungItem.setSelectSql(QStringLiteral("SELECT * FROM tSAMMLUNG_Item\nWHERE SammlungKey = :SammlungKey"));
    tSammlungItem.setUpdateTable(QStringLiteral("TSAMMLUNG_ITEM"), QStringLiteral("SAMMLUNG_ITEM_KEY"));

    qryMarkFo.setSelectSql(QStringLiteral("Select * FROM T_Mark_fo"));
    qryMarkFo.setUpdateTable(QStringLiteral("T_MARK_FO"), QStringLiteral("FO_KEY"));
    qryMarkMin.setSelectSql(QStringLiteral("Select * from T_Mark_min"));
    qryMarkMin.setUpdateTable(QStringLiteral("T_MARK_MIN"), QStringLiteral("MINKEY"));
    qryMarkSammlungItem.setSelectSql(QStringLiteral("Select * from T_Mark_sammlung_item"));
    qryMarkSammlungItem.setUpdateTable(QStringLiteral("T_MARK_SAMMLUNG_ITEM"), QStringLiteral("SAMMLUNG_ITEM_KEY"));

    // The report datasets run SQL that came with a report, perhaps from elsewhere.
    for (fb::DataSet *reportData : {&ReportSQL1, &ReportSQL2, &ReportSQL3})
        reportData->beforeOpen = requireReadOnlyReportSql;

    BindReportSources();
}

void TMainDataModule::BindReportSources()
{
    const std::pair<const char *, fb::DataSet *> bindings[] = {
        {"frDBDataSetReportSQL1", &ReportSQL1}, {"frDBDataSetReportSQL2", &ReportSQL2},
        {"frDBDataSetReportSQL3", &ReportSQL3}, {"frxDBDataSet1", &ReportSQL1},
        {"frDBGlossar", &tGlossar},             {"frDBGlossarQuery", &qryGlossar},
        {"frDBHelpQuery", &qryHelp},
    };
    for (const auto &[name, dataSet] : bindings) {
        reportSourceAdapters_.push_back(std::make_unique<DataSetSource>(*dataSet));
        ReportSources.bind(QString::fromLatin1(name), reportSourceAdapters_.back().get());
        reportSourceNames_.append(QString::fromLatin1(name));
    }
}

QStringList TMainDataModule::ReportSourceNames() const
{
    return reportSourceNames_;
}

void TMainDataModule::Connect(const QString &databaseName)
{
    fb::ConnectParams params;
    params.database = databaseName;
    params.user = QString::fromLatin1(kDatabaseUser);
    params.password = QString::fromLatin1(kDatabasePassword);
    MinDB.open(params);
}

void TMainDataModule::Reconnect()
{
    MinDB.reconnect();
}

void TMainDataModule::Commit()
{
    MinDB.commitRetaining();
}

bool TMainDataModule::StartsAtOne(const QString &table)
{
    static const QStringList tables = {QStringLiteral("TSAMMLUNG"), QStringLiteral("TSAMMLUNG_ITEM"),
                                       QStringLiteral("TBERICHTCAT"), QStringLiteral("T_GLOSSAR"),
                                       QStringLiteral("T_HELP")};
    return tables.contains(table, Qt::CaseInsensitive);
}

int TMainDataModule::NewKey(const QString &table, const QString &keyColumn)
{
    // Table and column names come from the program, never from user input; they are checked all
    // the same, since they are the one part of this statement that cannot be a parameter.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    if (!identifier.match(table).hasMatch() || !identifier.match(keyColumn).hasMatch())
        throw std::invalid_argument("NewKey: not an identifier");
    // A statement of its own, so that a caller's cursor on qry stays open.
    fb::Statement highestKey(MinDB, QStringLiteral("SELECT max(%1) From %2").arg(keyColumn, table));
    highestKey.execute();
    const QVariant highest = highestKey.fetch() ? highestKey.value(0) : QVariant();
    if (highest.isNull())
        return StartsAtOne(table) ? 1 : 0;
    return highest.toInt() + 1;
}

void TMainDataModule::ReopenLookups()
{
    for (fb::DataSet *dataSet : {&tBericht, &tKlasse, &qryPicCat, &tBerichtCat, &qryMarkFo, &qryMarkMin, &qryMarkSammlungItem})
        dataSet->reopen();
}

void TMainDataModule::OpenReportLists()
{
    for (fb::DataSet *list : ReportLists())
        list->reopen();
}

void TMainDataModule::RunQry(const QString &sql)
{
    qry.close();
    qry.setSql(sql);
    qry.execute();
}
