#include "core/schema/Schema.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Errors.h"
#include "platform/fb/Statement.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <map>

namespace {
// Every table and column of the current schema, as the documentation of the tables lists them.
const std::map<QString, QString> kTables = {
    {"T_GLOBAL", "ID DB_VERSION"},
    {"THAUPTMINERAL",
     "MINKEY HMINKEY HMINNAME KLASSE SYSTEM HAERTE HAERTE_PLUS HAERTE_BIS DICHTE DICHTE_PLUS DICHTE_BIS "
     "DICHTE_BERECHNET FARBE STRICH GLANZ BRUCH TENAZITAET PSEUDO1 FORMEL SPALTBARKEIT SPALTBARKEIT2 SPALTBARKEIT3 "
     "ELEMENTE TYPLOKALITAET NAMENSHERKUNFT KLASSE_1 MARK EIGEN DESCR MAGNETISMUS RADIOAKTIV SYSTEMATIK SELTENHEIT "
     "PRACHT MINERAL_IMA MINERAL_ENGL IMA_STATUS STRUNZ_KLASSE STRUNZ_ABTEILUNG STRUNZ_GRUPPE STRUNZ_REIHE SIEHE "
     "SYSTEM_ERWEITERT TRANSPARENZ MUTIERT_AM"},
    {"TFUNDORT",
     "FO_KEY FO_ANZEIGE FO_KOORD1 FO_KOORD6 FO_KARTE FO_KANTON FO_HOEHE FO_VOL FO_TEXT FO_FUNDORT FO_AUTOR FO_AUS "
     "MARK EIGEN FO_REGION FO_CODE LINK1 LINK2 LINK3 LINK1CAPTION LINK2CAPTION LINK3CAPTION MUTIERT_AM"},
    {"T_FO_MIN_LINK", "ID FO_KEY MIN_KEY MINTEXT DATUM"},
    {"TPIC", "PICKEY PIC_DESC PIC_NAME ERSTELLT_AM MUTIERT_AM PIC_CONTENT PIC_TYPE MEMBER PIC_THUMB COPYRIGHT PICCATID"},
    {"TPICCAT", "PICCATID CAPTION"},
    {"T_MIN_PIC_LINK", "ID MIN_KEY PIC_KEY DESCR SORTORDER"},
    {"T_FO_PIC_LINK", "ID FO_KEY PIC_KEY DESCR"},
    {"T_OPTIK_MIN",
     "MINKEY TRANSPARENZ LICHTBRECHUNG1_MIN LICHTBRECHUNG1_MAX LICHTBRECHUNG2_MIN LICHTBRECHUNG2_MAX LICHTBRECHUNG3_MIN "
     "LICHTBRECHUNG3_MAX DOPPELBRECHUNG DOPPELBRECHUNG2 REFLEXIONSVERMOEGEN OPTISCHE_ACHSEN OPTISCHER_CHARAKTER "
     "WINKEL_2V_MIN WINKEL_2V_MAX WINKEL_2V_ERRECHNET WINKEL_2V_ERRECHNET2 FLUORESZENZ FLUORESZENZ2"},
    {"T_LOESLICHKEIT_MIN",
     "MINKEY SCHWEFELSAEURE1 SALZSAEURE1 SALPETERSAEURE1 PHOSPHORSAEURE1 OXALSAEURE1 ESSIGSAEURE1 CITRONENSAEURE1 "
     "AMEISENSAEURE1 SCHMIERSEIFE1 NATRONLAUGE1 AMMONIAK1 ABSORPTION1 FEUCHTIGKEIT1 WASSERLOESLICH1 TROCKENHEIT1 "
     "LUFTSAUERSTOFF1 LICHT1 WAERME1 ULTRASCHALL1"},
    {"TKLASSE", "KLASSKEY KLASSE UNTERKLASSE"},
    {"TKARTE", "KARTKEY MASSSTAB KARTENNAME OK UK LK RK"},
    {"T_MARK_FO", "FO_KEY"},
    {"T_MARK_MIN", "MINKEY"},
    {"T_MARK_SAMMLUNG_ITEM", "SAMMLUNG_ITEM_KEY"},
    {"TSAMMLUNG", "SAMMLUNGKEY CAPTION DESCR SDATE"},
    {"TSAMMLUNG_ITEM",
     "SAMMLUNG_ITEM_KEY SAMMLUNGKEY CAPTION DESCR MINKEY FO_KEY SDATE EKPREIS EKDATE EKADNR BREITE LAENGE HOEHE GEWICHT "
     "DESCR_FO DESCR_MIN ADRESSNUMMER DESCR_HERKUNFT"},
    {"T_SAMMLUNG_PIC_LINK", "ID SAMMLUNG_ITEM_KEY PIC_KEY DESCR SORTORDER"},
    {"ADRESSEN",
     "ADRESSNUMMER NACHNAME VORNAME STRASSE ADRESSZUSATZ PLZ ORT LAND GEBURTSDATUM BERUF TEL_P TEL_G TEL_N EMAIL "
     "BEMERKUNGEN ADRESSE_IST_AKTIV EROEFFNET_DURCH EROEFFNET_AM MUTIERT_DURCH MUTIERT_AM ANREDE FAX PASSWORT "
     "DEFAULTGROUPID USERNAME FIRMA ABTEILUNG NATPERS IST_GESPERRT SPERRGRUND GESPERRT_DURCH GESPERRT_AM IST_ANFRAGE "
     "ANFRAGEDATUM KREDITLIMITE BONITAET"},
    {"ADRESSENLINK",
     "ADRESSNUMMER ADRESSNUMMER_FK ERFASST_AM ERFASST_DURCH MUTIERT_AM MUTIERT_DURCH IST_RECHNUNGSADRESSE IST_LIEFERADRESSE"},
    {"ADRESSTYP",
     "ADRESSTYPID CAPTION EIGENSCHAFT_0 EIGENSCHAFT_0_TEXT EIGENSCHAFT_1 EIGENSCHAFT_2 EIGENSCHAFT_2_TEXT EIGENSCHAFT_3 "
     "EIGENSCHAFT_3_TEXT EIGENSCHAFT_4 EIGENSCHAFT_4_TEXT EIGENSCHAFT_5 EIGENSCHAFT_5_TEXT EIGENSCHAFT_6 "
     "EIGENSCHAFT_6_TEXT EIGENSCHAFT_7 EIGENSCHAFT_7_TEXT EIGENSCHAFT_8 EIGENSCHAFT_8_TEXT EIGENSCHAFT_9 "
     "EIGENSCHAFT_9_TEXT BEMERKUNGEN EROEFFNET_DURCH EROEFFNET_AM MUTIERT_DURCH MUTIERT_AM EIGENSCHAFT_1_TEXT "
     "DEFAULTPAGE PREISFAKTOR"},
    {"ADRESSTYPLINK",
     "ADRESSTYPLINKID ADRESSNUMMER ADRESSTYPID BEMERKUNGEN EROEFFNET_DURCH EROEFFNET_AM MUTIERT_DURCH MUTIERT_AM "
     "BESCHREIBUNG ISDEFAULT ISTESSARODEFAULT"},
    {"ADRESSENFILTER", "FILTERID FILTERNAME FILTERBLOB ISDEFAULT"},
    {"TMARKER", "ADRESSNUMMER USERNAME"},
    {"TREPORT",
     "REPORTID REPORTVERSION REPORTNAME DESCRIPTION SQL1 SQL2 SQL3 REPORT SCRIPT AUTHOR KEYWORDS TITLE SUBJECT KATEGORY "
     "VIS_IN_FUNDORT VIS_IN_STUFARIUM VIS_IN_EIGEN VIS_IN_FUNDORT_MAIN VIS_IN_STUFARIUM_MAIN VIS_IN_PIC VIS_IN_SAMMLUNG "
     "VIS_IN_BOERSE VIS_IN_ADRESSEN VIS_IN_REPORTS VIS_1 VIS_2 VIS_3 VIS_4"},
    {"TBERICHTCAT", "ID CAPTION"},
    {"T_GLOSSAR", "ID CAPTION CONTENT_RTF"},
    {"T_HELP", "ID CAPTION CONTENT_RTF"},
};

// Columns that the base schema does not have yet.
const QStringList kAddedInVersion5 = {"TFUNDORT.FO_CODE", "TFUNDORT.LINK1", "TFUNDORT.LINK2", "TFUNDORT.LINK3",
                                      "TFUNDORT.LINK1CAPTION", "TFUNDORT.LINK2CAPTION", "TFUNDORT.LINK3CAPTION",
                                      "TFUNDORT.MUTIERT_AM", "THAUPTMINERAL.MUTIERT_AM"};

std::map<QString, fb::TableColumn> columnsOf(fb::Connection &db, const QString &table)
{
    std::map<QString, fb::TableColumn> result;
    for (const auto &c : db.tableColumns(table))
        result[c.name] = c;
    return result;
}

class Schema : public ::testing::TestWithParam<int> {
protected:
    testsupport::TempFolder folder;
};
}

TEST_P(Schema, HasEveryDocumentedTableAndColumn)
{
    const int version = GetParam();
    fb::Connection db;
    db.open(testsupport::freshDatabase(folder, version));

    QStringList expectedTables;
    for (const auto &[table, columns] : kTables) {
        if (table == QLatin1String("T_GLOBAL") && version == schema::kBaseVersion)
            continue;
        expectedTables.append(table);
        QStringList expected;
        for (const QString &column : columns.split(QLatin1Char(' ')))
            if (version == schema::kCurrentVersion || !kAddedInVersion5.contains(table + QLatin1Char('.') + column))
                expected.append(column);
        QStringList actual;
        for (const auto &c : db.tableColumns(table))
            actual.append(c.name);
        EXPECT_EQ(actual, expected) << table.toStdString();
    }
    expectedTables.sort();
    EXPECT_EQ(db.tableNames(), expectedTables);
}

TEST_P(Schema, DiffersBetweenVersionsOnlyWhereTheUpdatesChangeIt)
{
    const int version = GetParam();
    fb::Connection db;
    db.open(testsupport::freshDatabase(folder, version));
    const auto minerals = columnsOf(db, QStringLiteral("THAUPTMINERAL"));
    const auto items = columnsOf(db, QStringLiteral("TSAMMLUNG_ITEM"));
    const auto places = columnsOf(db, QStringLiteral("TFUNDORT"));
    if (version == schema::kCurrentVersion) {
        EXPECT_EQ(minerals.at("RADIOAKTIV").domain, QStringLiteral("D_TEXT255"));
        EXPECT_EQ(minerals.at("RADIOAKTIV").length, 255);
        EXPECT_EQ(minerals.at("MUTIERT_AM").domain, QStringLiteral("D_DATE"));
        for (const char *c : {"EKPREIS", "BREITE", "LAENGE", "HOEHE", "GEWICHT"})
            EXPECT_EQ(items.at(c).domain, QStringLiteral("D_FLOAT")) << c;
        EXPECT_EQ(places.at("LINK1").domain, QStringLiteral("D_TEXT500"));
        EXPECT_EQ(places.at("FO_CODE").domain, QStringLiteral("D_TEXT50"));

        fb::Statement q(db, QStringLiteral("select ID, DB_VERSION from T_GLOBAL"));
        q.execute();
        ASSERT_TRUE(q.fetch());
        EXPECT_EQ(q.value(0).toInt(), 1);
        EXPECT_EQ(q.value(1).toInt(), 5);
    } else {
        EXPECT_EQ(minerals.at("RADIOAKTIV").length, 10);
        for (const char *c : {"EKPREIS", "BREITE", "LAENGE", "HOEHE", "GEWICHT"}) {
            EXPECT_TRUE(items.at(c).domain.startsWith(QLatin1String("RDB$"))) << c;
            EXPECT_EQ(items.at(c).sqlType, 27) << c << " is double precision";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, Schema, ::testing::Values(schema::kBaseVersion, schema::kCurrentVersion));

TEST(SchemaCreation, RefusesToOverwriteAnExistingFile)
{
    testsupport::TempFolder folder;
    folder.write(QStringLiteral("precious.fdb"), "keep me");
    fb::ConnectParams params;
    params.database = folder.file(QStringLiteral("precious.fdb"));
    EXPECT_THROW(schema::createDatabase(params, schema::kCurrentVersion), fb::Error);
    EXPECT_EQ(testsupport::readFile(params.database), QByteArray("keep me"));
}

namespace {

TEST(SchemaSortOrder, NameColumnsSortUmlautsBesideTheirBaseLettersAndKeepTheirBytes)
{
    // A version-5 database as made before the sort order: the name columns plain text, no indexes.
    testsupport::TempFolder folder;
    fb::ConnectParams params;
    params.database = folder.file(QStringLiteral("older5.fdb"));
    fb::Connection::createDatabase(params);
    fb::Connection db;
    db.open(params);
    for (QString statement : schema::statements(schema::kCurrentVersion)) {
        if (statement.contains(QLatin1String("CREATE DOMAIN D_SORTNAME")) || statement.startsWith(QLatin1String("CREATE INDEX")))
            continue;
        db.executeImmediate(statement.replace(QLatin1String(" D_SORTNAME"), QLatin1String(" VARCHAR(500)")));
        db.commitRetaining();
    }
    const QStringList names = {QStringLiteral("Hausmannit"), QStringLiteral("Hämatit"), QStringLiteral("Zoisit"),
                               QStringLiteral("Ägirin"), QStringLiteral("Apatit €")};
    fb::Statement insert(db, QStringLiteral("insert into THAUPTMINERAL (MINKEY, HMINNAME) values (:K, :N)"));
    for (int key = 0; key < names.size(); ++key) {
        insert.setParam(QStringLiteral("K"), key);
        insert.setParam(QStringLiteral("N"), names[key]);
        insert.execute();
    }
    db.commitRetaining();
    const auto ordered = [&] {
        QStringList result;
        fb::Statement select(db, QStringLiteral("select HMINNAME from THAUPTMINERAL Order By HMINName"));
        select.execute();
        while (select.fetch())
            result << select.value(0).toString();
        return result;
    };
    EXPECT_EQ(ordered().first(), QStringLiteral("Apatit €")) << "byte order before";

    schema::applySortOrder(db);
    schema::applySortOrder(db);  // a second time changes nothing
    fb::Statement indices(db, QStringLiteral("select count(*) from RDB$INDICES where RDB$INDEX_NAME in "
                                             "('IX_THAUPTMINERAL_HMINNAME', 'IX_TFUNDORT_FO_FUNDORT')"));
    indices.execute();
    ASSERT_TRUE(indices.fetch());
    EXPECT_EQ(indices.value(0).toInt(), 2) << "the name columns are indexed in their sort order";
    indices.close();
    EXPECT_EQ(ordered(), (QStringList{QStringLiteral("Ägirin"), QStringLiteral("Apatit €"), QStringLiteral("Hämatit"),
                                      QStringLiteral("Hausmannit"), QStringLiteral("Zoisit")}));
    fb::Statement bytes(db, QStringLiteral("select octet_length(HMINNAME) from THAUPTMINERAL where MINKEY = 4"));
    bytes.execute();
    ASSERT_TRUE(bytes.fetch());
    EXPECT_EQ(bytes.value(0).toInt(), 8) << "one byte per character, as before";
    EXPECT_EQ(columnsOf(db, QStringLiteral("THAUPTMINERAL")).at(QStringLiteral("HMINNAME")).domain, QStringLiteral("D_SORTNAME"));
    EXPECT_EQ(columnsOf(db, QStringLiteral("TFUNDORT")).at(QStringLiteral("FO_FUNDORT")).domain, QStringLiteral("D_SORTNAME"));
}

} // namespace
