#pragma once
// The data module: the one connection MinDB, its one transaction (kept active for the whole run and
// made durable by commit retaining), the two statement objects qry and qryIB, the new-key rule and
// the datasets that several windows share. Windows install the datasets' edit hooks.

#include "platform/fb/Connection.h"
#include "platform/fb/DataSet.h"
#include "platform/fb/Statement.h"
#include "core/DataSetSource.h"
#include "core/GridBackground.h"
#include "platform/report/DataSource.h"

#include <QString>
#include <array>

// Design-time defaults of the connection; the database name comes from the settings file.
inline constexpr const char *kDatabaseUser = "SYSDBA";
inline constexpr const char *kDatabasePassword = "quillbrix";

class TMainDataModule {
public:
    TMainDataModule();

    // Sets the database name, connects and starts the transaction. Raises the client's error.
    void Connect(const QString &databaseName);
    void Reconnect();
    // Commit retaining: every save and delete calls it at once.
    void Commit();

    // Highest key plus 1. An empty table starts at 0, or at 1 for the tables that count from 1
    // (collections, collection items, report categories, glossary and help texts).
    int NewKey(const QString &table, const QString &keyColumn);
    static bool StartsAtOne(const QString &table);

    // Closes and reopens the report management list and the shared lookup datasets (start-up loading).
    void ReopenLookups();

    // Runs one statement on qry: close, set the text, execute.
    void RunQry(const QString &sql);

    // Closes and reopens the seven report lists, so that every picker shows the stored reports.
    void OpenReportLists();

    fb::Connection MinDB;
    fb::Statement qry{MinDB};
    fb::Statement qryIB{MinDB};

    // Set by the minerals and localities windows while they post and commit a record.
    bool Saving = false;

    // The background of the main grids; the skin sets its colour.
    GridBackgroundStyle cxGridBackground;

    fb::DataSet tFundort{MinDB, QStringLiteral("tFundort")};
    fb::DataSet tStufarium{MinDB, QStringLiteral("tStufarium")};
    fb::DataSet tKlasse{MinDB, QStringLiteral("tKlasse")};
    fb::DataSet tBilder{MinDB, QStringLiteral("tBilder")};
    fb::DataSet tBild{MinDB, QStringLiteral("tBild")};
    fb::DataSet qryPicCat{MinDB, QStringLiteral("qryPicCat")};
    fb::DataSet tAdressen{MinDB, QStringLiteral("tAdressen")};
    fb::DataSet qryReport{MinDB, QStringLiteral("qryReport")};
    fb::DataSet tBerichtCat{MinDB, QStringLiteral("tBerichtCat")};
    // The report list of the report management window; kept here beside the other report data.
    fb::DataSet tBericht{MinDB, QStringLiteral("tBericht")};
    fb::DataSet ReportSQL1{MinDB, QStringLiteral("ReportSQL1")};
    fb::DataSet ReportSQL2{MinDB, QStringLiteral("ReportSQL2")};
    fb::DataSet ReportSQL3{MinDB, QStringLiteral("ReportSQL3")};
    fb::DataSet qryRep_FO_Main{MinDB, QStringLiteral("qryRep_FO_Main")};
    fb::DataSet qryRep_Min_Main{MinDB, QStringLiteral("qryRep_Min_Main")};
    fb::DataSet qryRep_Fo{MinDB, QStringLiteral("qryRep_Fo")};
    fb::DataSet qryRep_Min{MinDB, QStringLiteral("qryRep_Min")};
    fb::DataSet qryRep_Adressen{MinDB, QStringLiteral("qryRep_Adressen")};
    fb::DataSet qryRep_SammlungMain{MinDB, QStringLiteral("qryRep_SammlungMain")};
    fb::DataSet qryRep_SammlungItem{MinDB, QStringLiteral("qryRep_SammlungItem")};
    fb::DataSet tGlossar{MinDB, QStringLiteral("tGlossar")};
    fb::DataSet qryGlossar{MinDB, QStringLiteral("qryGlossar")};
    fb::DataSet tHelp{MinDB, QStringLiteral("tHelp")};
    fb::DataSet qryHelp{MinDB, QStringLiteral("qryHelp")};
    fb::DataSet tSammlung{MinDB, QStringLiteral("tSammlung")};
    fb::DataSet tSammlungItem{MinDB, QStringLiteral("tSammlungItem")};
    fb::DataSet qryMarkFo{MinDB, QStringLiteral("qryMarkFo")};
    fb::DataSet qryMarkMin{MinDB, QStringLiteral("qryMarkMin")};
    fb::DataSet qryMarkSammlungItem{MinDB, QStringLiteral("qryMarkSammlungItem")};

    // The names under which stored reports find their data.
    report::DataSources ReportSources;
    QStringList ReportSourceNames() const;

    // The seven report lists, in the order OpenReportLists reopens them.
    std::array<fb::DataSet *, 7> ReportLists() { return {&qryRep_FO_Main, &qryRep_Min_Main, &qryRep_Fo, &qryRep_Min,
                                                         &qryRep_Adressen, &qryRep_SammlungMain, &qryRep_SammlungItem}; }

private:
    void BindReportSources();
    std::vector<std::unique_ptr<DataSetSource>> reportSourceAdapters_;
    QStringList reportSourceNames_;
};

// The select statements of the shared datasets that openers restore.
inline const QString kSelectAllMinerals = QStringLiteral("select * from THAUPTMINERAL Order By HMINName");
inline const QString kSelectAllLocalities = QStringLiteral("select * from TFUNDORT Order By FO_Fundort");
inline const QString kSelectAllReports = QStringLiteral("select * from TREPORT Order by Kategory, Reportname");

// The one data module of the program.
extern TMainDataModule *MainDataModule;
