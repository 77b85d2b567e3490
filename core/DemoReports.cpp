/*
 * Builds the report definitions of the demo database and stores them. Each builder in the
 * anonymous namespace lays out one report with DemoLayout and fills a DemoReport with the layout
 * bytes, its SQL, name, category, description and the forMinerals or forLocalities flag. The bands
 * bound to S1, S2 and S3 read the columns that sql1, sql2 and sql3 select, so field names on the
 * layout must match the select lists. Canton names reach each query through CantonName, put in
 * place of %1. StoreDemoReports runs every builder, inserts the reports, then inserts their
 * distinct categories.
 */
#include "core/DemoReports.h"

#include "core/DemoLayout.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Statement.h"

namespace {

using namespace demolayout;

// Data source of the glossary report's band. That report sets none of sql1 to sql3, so no query of
// this file feeds this source.
const QString Glossary = QStringLiteral("frDBGlossarQuery");

// The columns of a list of localities with region, canton and height.
const Columns LocalityColumns = {{QStringLiteral("Fundort"), {0, 0, 75, 5}},
                                 {QStringLiteral("Region"), {76, 0, 45, 5}},
                                 {QStringLiteral("Kanton"), {122, 0, 38, 5}},
                                 {QStringLiteral("Höhe m"), {161, 0, 19, 5}}};
// Field i goes into column i of LocalityColumns. Every query used with the pair must therefore
// select FO_FUNDORT, FO_REGION, KANTONNAME and FO_HOEHE; those in mineralSheet and
// localitiesAboveHeight do. The columns end at 0+75, 76+45=121, 122+38=160 and 161+19=180.
const QStringList LocalityFields = {QStringLiteral("FO_FUNDORT"), QStringLiteral("FO_REGION"), QStringLiteral("KANTONNAME"),
                                    QStringLiteral("FO_HOEHE")};

// One sheet for the locality given by :AFO_KEY: master data from sql1, a literature band after it,
// and the linked minerals from sql2.
DemoReport localitySheet()
{
    DemoLayout l(QStringLiteral("Fundortblatt"), QStringLiteral("Angaben zum Fundort und die dort gefundenen Mineralien"));
    // Height 62 holds the objects below, the lowest starting at 43.5.
    Band &sheet = l.band(BandKind::MasterData, QStringLiteral("MasterData1"), 62, S1);
    l.text(sheet, field(S1, "FO_FUNDORT"), {0, 1, 140, 8}, 15, true).font.color = Accent;
    l.text(sheet, field(S1, "FO_REGION") + QStringLiteral(", ") + field(S1, "KANTONNAME"), {0, 9, 140, 5}, 10);
    // The printed code is "FO-" followed by the key, so a locality code and a mineral code
    // ("MIN-") with the same key still differ.
    l.barcode(sheet, QStringLiteral("Code128"), QStringLiteral("FO-") + field(S1, "FO_KEY"), {142, 1, 38, 14});
    l.labelled(sheet, 0, 18, QStringLiteral("Kanton:"), field(S1, "FO_KANTON"));
    l.labelled(sheet, 0, 24, QStringLiteral("Landeskarte:"), field(S1, "FO_KARTE") + QStringLiteral(" ") + field(S1, "KARTENNAME"));
    // Easting and northing sit side by side: the easting spans 32 to 52, the slash 52 to 56, the
    // northing 56 to 76.
    TextObject &east = l.text(sheet, field(S1, "FO_KOORD1"), {32, 30, 20, 5}, 9.5);
    // "%.0f" prints the coordinates without decimals.
    east.format = {DisplayFormat::Kind::Numeric, QStringLiteral("%.0f")};
    l.text(sheet, QStringLiteral("/"), {52, 30, 4, 5}, 9.5);
    TextObject &north = l.text(sheet, field(S1, "FO_KOORD6"), {56, 30, 20, 5}, 9.5);
    // Copies the easting's format so that both numbers always look alike.
    north.format = east.format;
    // The caption fills 0 to 32, directly before the easting.
    l.text(sheet, QStringLiteral("Koordinaten:"), {0, 30, 32, 5}, 8.5).font.color = Muted;
    l.labelled(sheet, 95, 18, QStringLiteral("Höhe:"), field(S1, "HOEHE_TEXT"));
    l.labelled(sheet, 95, 24, QStringLiteral("Code:"), field(S1, "FO_CODE"));
    l.labelled(sheet, 95, 30, QStringLiteral("Fundort-Nr.:"), field(S1, "FO_KEY"));
    l.text(sheet, QStringLiteral("Beschreibung"), {0, 38, 60, 5}, 9, true).font.color = Accent;
    l.longText(sheet, field(S1, "FO_TEXT"), {0, 43.5, Width, 5}, 9.5);
    // The literature gets its own band so that its variable length does not have to fit into the
    // sheet's fixed height.
    Band &literature = l.band(BandKind::Child, QStringLiteral("Child1"), 12);
    // The child is linked by name, so this must stay the name given to the literature band.
    sheet.child = literature.name;
    l.text(literature, QStringLiteral("Literatur"), {0, 2, 60, 5}, 9, true).font.color = Accent;
    l.longText(literature, field(S1, "LITERATUR"), {0, 7, Width, 5}, 9);

    l.table(QStringLiteral("Mineralien an diesem Fundort"),
            {{QStringLiteral("Mineral"), {0, 0, 50, 5}},
             {QStringLiteral("Formel"), {51, 0, 52, 5}},
             {QStringLiteral("Kristallsystem"), {104, 0, 28, 5}},
             {QStringLiteral("Strunz-Klasse"), {133, 0, 47, 5}}},
            S2, QStringLiteral("MasterData2"),
            {QStringLiteral("HMINNAME"), QStringLiteral("FORMEL"), QStringLiteral("SYSTEM"), QStringLiteral("STRUNZ_KLASSE")},
            QStringLiteral("Mineralien an diesem Fundort"));

    DemoReport r;
    r.name = QStringLiteral("Fundortblatt");
    r.category = QStringLiteral("Fundorte");
    r.description = QStringLiteral("Ein Blatt zum gewählten Fundort mit Lage, Beschreibung, Literatur und seinen Mineralien.");
    // The left join keeps a locality without a map; KARTENNAME is then null. HOEHE_TEXT turns a
    // height of 2450 into "2450 m ü. M." and a missing one into "unbekannt". In LITERATUR each
    // part becomes '' when its value is null, because concatenation with null gives null and
    // coalesce replaces it. Author "A", work "B" and no volume give "A: B". Only when author and
    // work are both missing does the fixed text appear.
    r.sql1 = QStringLiteral(
        "select F.FO_KEY, F.FO_FUNDORT, F.FO_REGION, F.FO_KANTON, %1 as KANTONNAME, F.FO_KARTE, K.KARTENNAME,\n"
        "  F.FO_KOORD1, F.FO_KOORD6, F.FO_CODE, F.FO_TEXT,\n"
        "  case when F.FO_HOEHE is null then 'unbekannt' else F.FO_HOEHE || ' m ü. M.' end as HOEHE_TEXT,\n"
        "  case when F.FO_AUTOR is null and F.FO_AUS is null then 'Keine Literatur erfasst.'\n"
        "       else coalesce(F.FO_AUTOR || ': ', '') || coalesce(F.FO_AUS, '') || coalesce(', Band ' || F.FO_VOL, '') end as LITERATUR\n"
        "from TFUNDORT F left join TKARTE K on K.KARTKEY = F.FO_KARTE\n"
        "where F.FO_KEY = :AFO_KEY").arg(CantonName);
    // The link table joins the chosen locality to its minerals, listed alphabetically.
    r.sql2 = QStringLiteral(
        "select M.HMINNAME, M.FORMEL, M.SYSTEM, M.STRUNZ_KLASSE\n"
        "from T_FO_MIN_LINK L join THAUPTMINERAL M on M.MINKEY = L.MIN_KEY\n"
        "where L.FO_KEY = :AFO_KEY\n"
        "order by M.HMINNAME");
    r.layout = l.bytes();
    r.forLocalities = true;
    return r;
}

// One sheet for the mineral given by :AMINKEY: its properties from sql1 and the localities where
// it is recorded from sql2.
DemoReport mineralSheet()
{
    DemoLayout l(QStringLiteral("Mineralblatt"), QStringLiteral("Eigenschaften des gewählten Minerals und seine Schweizer Fundorte"));
    Band &sheet = l.band(BandKind::MasterData, QStringLiteral("MasterData1"), 90, S1);
    l.text(sheet, field(S1, "HMINNAME"), {0, 1, 140, 8}, 15, true).font.color = Accent;
    l.text(sheet, field(S1, "FORMEL"), {0, 9, 140, 6}, 11);
    l.barcode(sheet, QStringLiteral("Code128"), QStringLiteral("MIN-") + field(S1, "MINKEY"), {142, 1, 38, 14});
    // Label and field pairs for the left column, in their printed order from top to bottom.
    const std::pair<const char *, const char *> left[] = {
        {"Strunz-Klasse:", "STRUNZ_KLASSE"}, {"Kristallsystem:", "SYSTEM"}, {"Härte (Mohs):", "HAERTE_TEXT"},
        {"Dichte:", "DICHTE_TEXT"},          {"IMA-Name:", "MINERAL_IMA"},  {"IMA-Status:", "IMA_STATUS"},
        {"Englisch:", "MINERAL_ENGL"}};
    const std::pair<const char *, const char *> right[] = {
        {"Strich:", "STRICH"},             {"Glanz:", "GLANZ"},
        {"Transparenz:", "TRANSPARENZ"}, {"Spaltbarkeit:", "SPALTBARKEIT"}, {"Bruch:", "BRUCH"},
        {"Tenazität:", "TENAZITAET"},    {"Elemente:", "ELEMENTE"}};
    // Rows are 6 apart from 19, so seven rows start at 19, 25, ... 55. The next free row is 61,
    // where the long texts begin.
    double y = 19;
    for (const auto &[label, name] : left) {
        // Labels contain umlauts, so they are read as UTF-8; field names are plain ASCII.
        l.labelled(sheet, 0, y, QString::fromUtf8(label), field(S1, QString::fromLatin1(name)), 56);
        y += 6;
    }
    // The right column starts at the same height as the left one.
    y = 19;
    for (const auto &[label, name] : right) {
        l.labelled(sheet, 92, y, QString::fromUtf8(label), field(S1, QString::fromLatin1(name)), 56);
        y += 6;
    }
    // The Strunz division and the colours are long texts: they get lines of their own below both columns.
    l.labelled(sheet, 0, 61, QStringLiteral("Abteilung:"), field(S1, "STRUNZ_ABTEILUNG"), Width - 32);
    // Colours come at 67, 6 below the division, before the description heading at 75.
    l.labelled(sheet, 0, 67, QStringLiteral("Farbe:"), field(S1, "FARBE"), Width - 32);
    l.text(sheet, QStringLiteral("Beschreibung"), {0, 75, 60, 5}, 9, true).font.color = Accent;
    l.longText(sheet, field(S1, "BESCHREIBUNG"), {0, 80.5, Width, 5}, 9.5);

    // Reuses the locality columns, so sql2 has to select the four LocalityFields.
    l.table(QStringLiteral("Fundorte in der Schweiz"), LocalityColumns, S2, QStringLiteral("MasterData2"), LocalityFields,
            QStringLiteral("Erfasste Fundorte"));

    DemoReport r;
    r.name = QStringLiteral("Mineralblatt");
    r.category = QStringLiteral("Mineralien");
    r.description = QStringLiteral("Ein Blatt zum gewählten Mineral mit seinen Eigenschaften und den Fundorten, an denen es erfasst ist.");
    // HAERTE_TEXT shows one value when there is no upper bound or it equals the lower one, for
    // example 6.5 gives "6.5", and a range otherwise, for example "5.5 – 6.0". The cast to
    // numeric(4,1) gives one decimal. Appending '' makes that branch text like the others.
    // DICHTE_TEXT works the same with two decimals and the unit, for example "2.65 g/cm³".
    r.sql1 = QStringLiteral(
        "select MINKEY, HMINNAME, FORMEL, STRUNZ_KLASSE, STRUNZ_ABTEILUNG, SYSTEM, MINERAL_IMA, IMA_STATUS, MINERAL_ENGL,\n"
        "  FARBE, STRICH, GLANZ, TRANSPARENZ, SPALTBARKEIT, BRUCH, TENAZITAET, ELEMENTE,\n"
        "  coalesce(DESCR, 'Keine Beschreibung erfasst.') as BESCHREIBUNG,\n"
        "  case when HAERTE is null then 'unbekannt'\n"
        "       when HAERTE_BIS is null or HAERTE_BIS = HAERTE then cast(HAERTE as numeric(4,1)) || ''\n"
        "       else cast(HAERTE as numeric(4,1)) || ' – ' || cast(HAERTE_BIS as numeric(4,1)) end as HAERTE_TEXT,\n"
        "  case when DICHTE is null then 'unbekannt'\n"
        "       when DICHTE_BIS is null or DICHTE_BIS = DICHTE then cast(DICHTE as numeric(5,2)) || ' g/cm³'\n"
        "       else cast(DICHTE as numeric(5,2)) || ' – ' || cast(DICHTE_BIS as numeric(5,2)) || ' g/cm³' end as DICHTE_TEXT\n"
        "from THAUPTMINERAL where MINKEY = :AMINKEY");
    // Sorted by canton code, then by locality name within a canton.
    r.sql2 = QStringLiteral(
        "select F.FO_FUNDORT, F.FO_REGION, %1 as KANTONNAME, F.FO_HOEHE\n"
        "from T_FO_MIN_LINK L join TFUNDORT F on F.FO_KEY = L.FO_KEY\n"
        "where L.MIN_KEY = :AMINKEY\n"
        "order by F.FO_KANTON, F.FO_FUNDORT").arg(CantonName);
    r.layout = l.bytes();
    r.forMinerals = true;
    return r;
}

// Every mineral grouped by Strunz class, with one group per value of KLASSE.
DemoReport mineralList()
{
    DemoLayout l(QStringLiteral("Mineralliste"), QStringLiteral("Alle Mineralien des Katalogs nach Strunz-Klassen"));
    l.groupedList({{QStringLiteral("Mineral"), {0, 0, 48, 5}},
                   {QStringLiteral("Formel"), {49, 0, 62, 5}},
                   {QStringLiteral("Kristallsystem"), {112, 0, 28, 5}},
                   {QStringLiteral("Härte"), {141, 0, 18, 5}},
                   {QStringLiteral("Dichte"), {160, 0, 20, 5}}},
                  {QStringLiteral("HMINNAME"), QStringLiteral("FORMEL"), QStringLiteral("SYSTEM"), QStringLiteral("HAERTE"),
                   QStringLiteral("DICHTE")},
                  QStringLiteral("KLASSE"), field(S1, "KLASSE"), QStringLiteral("KLASSE"),
                  QStringLiteral("Mineralien in dieser Klasse"), QStringLiteral("Mineralien im Katalog"));

    DemoReport r;
    r.name = QStringLiteral("Mineralliste");
    r.category = QStringLiteral("Mineralien");
    r.description = QStringLiteral("Alle Mineralien mit Formel, Kristallsystem, Härte und Dichte, nach Strunz-Klassen geordnet.");
    // KLASSENR is the leading number of a class like "2 Sulfide", so class 10 follows class 9
    // instead of coming before it as text would. A class not starting with digits and a space, or
    // a missing one (shown as "ohne Klasse"), gets 99. Ordering by column 7 (KLASSENR), then 6
    // (KLASSE), keeps the rows of one class together, which the grouping on KLASSE needs.
    r.sql1 = QStringLiteral(
        "select HMINNAME, FORMEL, SYSTEM, HAERTE, DICHTE, coalesce(STRUNZ_KLASSE, 'ohne Klasse') as KLASSE,\n"
        "  case when STRUNZ_KLASSE similar to '[0-9]+ %' then\n"
        "    cast(substring(STRUNZ_KLASSE from 1 for position(' ' in STRUNZ_KLASSE) - 1) as integer) else 99 end as KLASSENR\n"
        "from THAUPTMINERAL\n"
        "order by 7, 6, HMINNAME");
    r.layout = l.bytes();
    r.forMinerals = true;
    return r;
}

// Name and formula of every mineral, three columns to a page: a list to carry along.
DemoReport compactMineralList()
{
    // The width returned here is that of one column; every object below is sized by it, not by the
    // page width.
    DemoLayout l(QStringLiteral("Mineralien kompakt"), QStringLiteral("Alle Mineralien des Katalogs mit ihrer Formel"));
    const double width = l.splitIntoColumns(3, 6);
    Band &columnHeader = l.band(BandKind::ColumnHeader, QStringLiteral("ColumnHeader1"), 8);
    // An inset of 1 on each side (x 1, width minus 2), the same as in the rows.
    l.captions(columnHeader, 0.5, {{QStringLiteral("Mineral und Formel"), {1, 0, width - 2, 5}}}, width);
    Band &rows = l.band(BandKind::MasterData, QStringLiteral("MasterData1"), 8, S1);
    rows.outlineText = field(S1, "HMINNAME");
    // A long name or formula continues on a further line of its column and moves what is below.
    l.longText(rows, field(S1, "HMINNAME"), {1, 0.2, width - 2, 4.05}, 8.5).font.bold = true;
    // The name spans 0.2 to 4.25 and the formula 4.25 to 7.85, just above the dividing line at 7.9
    // in a band of height 8.
    l.longText(rows, field(S1, "FORMEL"), {1, 4.25, width - 2, 3.6}, 7.5).font.color = Muted;
    l.line(rows, 7.9, 0.1, QColor(0xc8, 0xc8, 0xc8), width);
    // The count follows the last row in its column: a summary below all columns could need a page of its own.
    Band &footer = l.band(BandKind::Footer, QStringLiteral("Footer1"), 9);
    l.line(footer, 1.5, 0.4, Accent, width);
    // COUNT refers to the data band by name, so it must stay "MasterData1".
    l.text(footer, QStringLiteral("Mineralien im Katalog: [COUNT(MasterData1)]"), {1, 2.8, width - 2, 5}, 9, true);

    DemoReport r;
    r.name = QStringLiteral("Mineralien kompakt");
    r.category = QStringLiteral("Mineralien");
    r.description = QStringLiteral("Alle Mineralien mit ihrer Formel, alphabetisch in drei Spalten je Seite.");
    // Alphabetical order, which the columns fill one after the other.
    r.sql1 = QStringLiteral("select HMINNAME, FORMEL from THAUPTMINERAL order by HMINNAME");
    r.layout = l.bytes();
    r.forMinerals = true;
    return r;
}

// Every locality grouped by canton code, with the canton's name and code in each group heading.
DemoReport localityList()
{
    DemoLayout l(QStringLiteral("Fundorte nach Kanton"), QStringLiteral("Alle Fundorte des Katalogs, nach Kantonen geordnet"));
    l.groupedList({{QStringLiteral("Fundort"), {0, 0, 62, 5}},
                   {QStringLiteral("Region"), {63, 0, 40, 5}},
                   {QStringLiteral("Karte"), {104, 0, 14, 5}},
                   {QStringLiteral("Koordinaten"), {119, 0, 40, 5}},
                   {QStringLiteral("Höhe m"), {160, 0, 20, 5}}},
                  {QStringLiteral("FO_FUNDORT"), QStringLiteral("FO_REGION"), QStringLiteral("FO_KARTE"),
                   QStringLiteral("KOORDINATEN"), QStringLiteral("FO_HOEHE")},
                  QStringLiteral("FO_KANTON"),
                  QStringLiteral("Kanton ") + field(S1, "KANTONNAME") + QStringLiteral(" (") + field(S1, "FO_KANTON")
                      + QStringLiteral(")"),
                  QStringLiteral("KANTONNAME"), QStringLiteral("Fundorte im Kanton"), QStringLiteral("Fundorte im Katalog"));

    DemoReport r;
    r.name = QStringLiteral("Fundorte nach Kanton");
    r.category = QStringLiteral("Fundorte");
    r.description = QStringLiteral("Alle Fundorte mit Region, Landeskarte, Koordinaten und Höhe, nach Kantonen gruppiert.");
    // Rows are sorted by canton name (column 2), which keeps the rows of one FO_KANTON together as
    // long as each code yields a single name. KOORDINATEN drops the decimals, for example "2600000
    // / 1200000", and is null when either coordinate is missing.
    r.sql1 = QStringLiteral(
        "select FO_KANTON, %1 as KANTONNAME, FO_FUNDORT, FO_REGION, FO_KARTE, FO_HOEHE,\n"
        "  cast(FO_KOORD1 as integer) || ' / ' || cast(FO_KOORD6 as integer) as KOORDINATEN\n"
        "from TFUNDORT\n"
        "order by 2, FO_FUNDORT").arg(CantonName);
    r.layout = l.bytes();
    r.forLocalities = true;
    return r;
}

// Prints the glossary entries, each as a heading followed by its rich-text explanation.
DemoReport glossarySearch()
{
    DemoLayout l(QStringLiteral("Glossar Suche"), QStringLiteral("Gefundene Einträge des Glossars"));
    // The band ends with the explanation, however many lines it takes: the space before the next
    // entry is the heading's top offset alone. The explanation is indented by the heading's inner
    // padding, so that both start at the same place.
    Band &entry = l.band(BandKind::MasterData, QStringLiteral("MasterData1"), 11, Glossary);
    entry.outlineText = field(Glossary, "CAPTION");
    entry.keepTogether = true;
    TextObject &heading = l.text(entry, field(Glossary, "CAPTION"), {0, 3, Width, 6}, 12, true);
    heading.font.color = Accent;
    // The height of 1 is a minimum; per the comment above, the band ends wherever the explanation
    // ends.
    l.richText(entry, Glossary, QStringLiteral("CONTENT_RTF"), {heading.gapX, 10, Width - heading.gapX, 1});
    Band &summary = l.band(BandKind::ReportSummary, QStringLiteral("ReportSummary1"), 10);
    l.line(summary, 2, 0.4, Accent);
    // Counts the entries printed by the band named "MasterData1".
    l.text(summary, QStringLiteral("Gefundene Einträge: [COUNT(MasterData1)]"), {0, 3.5, 120, 5}, 9, true);

    DemoReport r;
    r.name = QStringLiteral("Glossar Suche");
    r.category = QStringLiteral("Glossar");
    r.description = QStringLiteral("Druckt die Einträge, die die Glossarsuche des Hauptfensters gefunden hat.");
    r.layout = l.bytes();
    return r;
}

// Fills only kind, name, text and geometry; anything else, such as modalResult, keeps its default
// unless the caller sets it.
DialogControl control(DialogControl::Kind kind, const QString &name, const QString &text, QRect geometry)
{
    DialogControl c;
    c.kind = kind;
    c.name = name;
    c.text = text;
    c.geometry = geometry;
    return c;
}

// Asks for a height before it prints, and lists the localities from there up through a query of its own.
DemoReport localitiesAboveHeight()
{
    // Name of the report's own query; the table below is bound to it instead of to S1.
    const QString Q = QStringLiteral("qryHoehe");
    DemoLayout l(QStringLiteral("Fundorte ab einer Höhe"), QStringLiteral("Die Fundorte ab der Höhe, nach der beim Drucken gefragt wird"));
    Report &layout = l.report();
    DialogPage ask;
    ask.name = QStringLiteral("DialogPage1");
    ask.caption = QStringLiteral("Fundorte ab einer Höhe");
    // The controls fit the 330 by 120 page: the cancel button ends at 220+90=310 across and at
    // 76+28=104 down.
    ask.size = QSize(330, 120);
    using Kind = DialogControl::Kind;
    ask.controls.push_back(control(Kind::Label, QStringLiteral("Label1"), QStringLiteral("Mindesthöhe in m ü. M.:"), {16, 24, 170, 22}));
    // "1500" is the height offered when the dialog opens. The query and the title read this
    // control through the name Edit1.
    ask.controls.push_back(control(Kind::Edit, QStringLiteral("Edit1"), QStringLiteral("1500"), {190, 22, 120, 24}));
    DialogControl ok = control(Kind::Button, QStringLiteral("Button1"), QStringLiteral("OK"), {120, 76, 90, 28});
    // OK and Cancel close the dialog with their results, through modalResult.
    ok.modalResult = DialogControl::ModalResult::Ok;
    DialogControl cancel = control(Kind::Button, QStringLiteral("Button2"), QStringLiteral("Abbrechen"), {220, 76, 90, 28});
    cancel.modalResult = DialogControl::ModalResult::Cancel;
    ask.controls.push_back(ok);
    ask.controls.push_back(cancel);
    // The dialog and the query go in through the reference that l.report() returns, before the
    // layout bytes are taken at the end.
    layout.dialogs.push_back(ask);
    // :HOEHE takes the text typed into Edit1. Rows come from that height upward, highest first;
    // equal heights are ordered by name.
    layout.queries.push_back({Q,
                              QStringLiteral("select FO_FUNDORT, FO_REGION, %1 as KANTONNAME, FO_HOEHE from TFUNDORT\n"
                                             "where FO_HOEHE >= :HOEHE order by FO_HOEHE desc, FO_FUNDORT")
                                  .arg(CantonName),
                              {{QStringLiteral("HOEHE"), QStringLiteral("[Edit1.Text]")}}});

    // The title embeds [Edit1.Text], so the heading shows the height that was entered.
    l.table(QStringLiteral("Fundorte ab [Edit1.Text] m ü. M."), LocalityColumns, Q, QStringLiteral("MasterData1"),
            LocalityFields, QStringLiteral("Gefundene Fundorte"));

    DemoReport r;
    r.name = QStringLiteral("Fundorte ab einer Höhe");
    r.category = QStringLiteral("Fundorte");
    r.description = QStringLiteral("Fragt nach einer Mindesthöhe und listet die Fundorte von dort an aufwärts.");
    r.layout = l.bytes();
    r.forLocalities = true;
    return r;
}

// Literature recorded for the localities, grouped by work, with the localities that cite it under
// each work.
DemoReport literature()
{
    DemoLayout l(QStringLiteral("Verarbeitete Literatur"), QStringLiteral("Die bei den Fundorten erfassten Quellen"));
    Band &group = l.band(BandKind::GroupHeader, QStringLiteral("GroupHeader1"), 17);
    // The group changes whenever WERK changes.
    group.condition = S1 + QStringLiteral(".\"WERK\"");
    group.outlineText = field(S1, "AUSGABE");
    l.text(group, field(S1, "AUTOR"), {0, 3, Width, 6}, 11, true).font.color = Accent;
    // The edition is blank in italics when a locality has only an author; AUSGABE then comes back
    // as ''.
    l.text(group, field(S1, "AUSGABE"), {0, 9, Width, 5}, 9.5).font.italic = true;
    Band &rows = l.band(BandKind::MasterData, QStringLiteral("MasterData1"), 6, S1);
    l.cells(rows, {{field(S1, "FO_FUNDORT"), {6, 0.5, 90, 5}},
                   {field(S1, "KANTONNAME"), {97, 0.5, 50, 5}},
                   {field(S1, "BAND"), {148, 0.5, 32, 5}}});
    Band &groupFooter = l.band(BandKind::GroupFooter, QStringLiteral("GroupFooter1"), 7);
    // Counts the rows of the current group, that is, the localities citing this work.
    l.text(groupFooter, QStringLiteral("Fundorte mit diesem Werk: [COUNT(MasterData1)]"), {6, 1, 100, 5}, 8.5).font.color = Muted;

    DemoReport r;
    r.name = QStringLiteral("Verarbeitete Literatur");
    r.category = QStringLiteral("Allgemein");
    r.description = QStringLiteral("Die Literaturangaben (Autor, Ausgabe, Band) der Fundorte, nach Werk geordnet.");
    // WERK joins author and edition with '|', so author "AB" without an edition and author "A"
    // with edition "B" stay different groups. Ordering by column 3 (WERK) keeps each work's rows
    // together. Localities with no author, edition or volume are left out. BAND turns volume 3
    // into "Band 3" and a missing volume into ''.
    r.sql1 = QStringLiteral(
        "select coalesce(FO_AUTOR, 'Ohne Autor') as AUTOR, coalesce(FO_AUS, '') as AUSGABE,\n"
        "  coalesce(FO_AUTOR, '') || '|' || coalesce(FO_AUS, '') as WERK,\n"
        "  FO_FUNDORT, %1 as KANTONNAME, coalesce('Band ' || FO_VOL, '') as BAND\n"
        "from TFUNDORT\n"
        "where FO_AUTOR is not null or FO_AUS is not null or FO_VOL is not null\n"
        "order by 3, FO_FUNDORT").arg(CantonName);
    r.layout = l.bytes();
    return r;
}

// Fixed text on collecting rules, followed by a table of cantons with their number of recorded
// localities.
DemoReport collectingRules()
{
    DemoLayout l(QStringLiteral("Patente und Verbote in der Schweiz"),
                 QStringLiteral("Allgemeine Hinweise zum Mineraliensammeln – keine Rechtsauskunft"));
    const QString paragraphs[] = {
        QStringLiteral("Das Suchen und Sammeln von Mineralien und Kristallen, das «Strahlen», ist in der Schweiz nicht "
                       "landesweit einheitlich geregelt. Zuständig sind die Kantone; vielerorts bestimmen auch die "
                       "Gemeinden oder die Korporationen, denen das Land gehört, wo, wann und wie gesucht werden darf. "
                       "Die Regeln unterscheiden sich deshalb von Kanton zu Kanton und oft von Tal zu Tal."),
        QStringLiteral("Je nach Gebiet ist das Sammeln frei, an ein Patent oder eine Bewilligung gebunden, auf bestimmte "
                       "Zeiten, Orte oder Hilfsmittel beschränkt oder ganz verboten. Patente und Bewilligungen sind meist "
                       "an Bedingungen geknüpft und können etwas kosten."),
        QStringLiteral("In Schutzgebieten, zum Beispiel in Naturschutzgebieten und im Schweizerischen Nationalpark, ist das "
                       "Sammeln von Mineralien in der Regel nicht erlaubt."),
        QStringLiteral("Nach Artikel 724 des Zivilgesetzbuches gehören herrenlose Naturkörper von wissenschaftlichem Wert "
                       "dem Kanton, in dessen Gebiet sie gefunden werden."),
        QStringLiteral("Bergwerke, Stollen und Steinbrüche sind Privatgrund oder gesperrt und dürfen nur mit Erlaubnis "
                       "betreten werden. Im Gebirge gehen Sicherheit und Rücksicht auf Natur und Grundeigentum vor."),
        QStringLiteral("Erkundigen Sie sich vor jeder Suche bei der Gemeinde oder der zuständigen Stelle des Kantons nach "
                       "den geltenden Vorschriften. Diese Übersicht ersetzt keine Auskunft der Behörden.")};
    // Numbers the text bands Text1 to Text6, so that each of them has a name of its own.
    int number = 1;
    for (const QString &paragraph : paragraphs) {
        // The bands have no data source; each one prints its paragraph.
        Band &block = l.band(BandKind::MasterData, QStringLiteral("Text%1").arg(number++), 8);
        l.longText(block, paragraph, {0, 1, Width, 5}, 10.5);
    }
    // The count column starts at 150, leaving a gap after the canton name, which ends at 102.
    const Columns columns = {
        {QStringLiteral("Kürzel"), {0, 0, 20, 5}},
        {QStringLiteral("Kanton"), {22, 0, 80, 5}},
        {QStringLiteral("Fundorte"), {150, 0, 30, 5}}};
    Band &header = l.band(BandKind::Header, QStringLiteral("Header1"), 18);
    // The header prints again on every page, so the column captions reappear when the table runs
    // over onto a new page.
    header.reprintOnNewPage = true;
    l.text(header, QStringLiteral("Kantone der erfassten Fundorte"), {0, 4, 150, 6}, 11, true).font.color = Accent;
    l.captions(header, 11, columns);
    Band &rows = l.band(BandKind::MasterData, QStringLiteral("MasterData1"), 6, S1);
    // The fields follow the order of the columns: code, name, count.
    l.cells(rows, valuesIn(columns, S1, {QStringLiteral("FO_KANTON"), QStringLiteral("KANTONNAME"), QStringLiteral("ANZAHL")}));

    DemoReport r;
    r.name = QStringLiteral("Patente und Verbote in der Schweiz");
    r.category = QStringLiteral("Allgemein");
    r.description = QStringLiteral("Allgemeine Hinweise, wie das Sammeln von Mineralien in der Schweiz geregelt ist.");
    // Localities without a canton are left out. Each canton appears once with its count and is
    // sorted by name (column 2).
    r.sql1 = QStringLiteral(
        "select FO_KANTON, %1 as KANTONNAME, count(*) as ANZAHL\n"
        "from TFUNDORT where FO_KANTON is not null\n"
        "group by FO_KANTON\n"
        "order by 2").arg(CantonName);
    r.layout = l.bytes();
    return r;
}

// Three top-ten lists, each with its own header and data band, bound in turn to S1, S2 and S3 and
// fed by sql1, sql2 and sql3.
DemoReport records()
{
    DemoLayout l(QStringLiteral("Stufarium-Rekorde"), QStringLiteral("Die höchsten Fundorte, die härtesten und die dichtesten Mineralien des Katalogs"));
    struct Section {
        QString title, source, band;
        Columns captions, cells;
    };
    const Section sections[] = {
        {QStringLiteral("Die höchsten Fundorte"), S1, QStringLiteral("MasterData1"),
         {{QStringLiteral("Nr."), {0, 0, 10, 5}}, {QStringLiteral("Fundort"), {12, 0, 80, 5}},
          {QStringLiteral("Kanton"), {93, 0, 50, 5}}, {QStringLiteral("Höhe m ü. M."), {150, 0, 30, 5}}},
         {{QStringLiteral("[Line]."), {0, 0.5, 10, 5}}, {field(S1, "FO_FUNDORT"), {12, 0.5, 80, 5}},
          {field(S1, "KANTONNAME"), {93, 0.5, 50, 5}}, {field(S1, "FO_HOEHE"), {150, 0.5, 30, 5}}}},
        {QStringLiteral("Die härtesten Mineralien"), S2, QStringLiteral("MasterData2"),
         {{QStringLiteral("Nr."), {0, 0, 10, 5}}, {QStringLiteral("Mineral"), {12, 0, 60, 5}},
          {QStringLiteral("Formel"), {73, 0, 70, 5}}, {QStringLiteral("Härte (Mohs)"), {150, 0, 30, 5}}},
         {{QStringLiteral("[Line]."), {0, 0.5, 10, 5}}, {field(S2, "HMINNAME"), {12, 0.5, 60, 5}},
          {field(S2, "FORMEL"), {73, 0.5, 70, 5}}, {field(S2, "HAERTE_MAX"), {150, 0.5, 30, 5}}}},
        {QStringLiteral("Die dichtesten Mineralien"), S3, QStringLiteral("MasterData3"),
         {{QStringLiteral("Nr."), {0, 0, 10, 5}}, {QStringLiteral("Mineral"), {12, 0, 60, 5}},
          {QStringLiteral("Formel"), {73, 0, 70, 5}}, {QStringLiteral("Dichte g/cm³"), {150, 0, 30, 5}}},
         {{QStringLiteral("[Line]."), {0, 0.5, 10, 5}}, {field(S3, "HMINNAME"), {12, 0.5, 60, 5}},
          {field(S3, "FORMEL"), {73, 0.5, 70, 5}}, {field(S3, "DICHTE_MAX"), {150, 0.5, 30, 5}}}}};
    int number = 1;
    for (const Section &section : sections) {
        // Header1 to Header3 follow the sections in array order.
        Band &header = l.band(BandKind::Header, QStringLiteral("Header%1").arg(number++), 19);
        header.outlineText = section.title;
        l.text(header, section.title, {0, 5, 150, 6}, 12, true).font.color = Accent;
        l.captions(header, 12, section.captions);
        // Each section's band name and source must agree with the SQL: MasterData2 reads S2, which
        // sql2 fills.
        Band &rows = l.band(BandKind::MasterData, section.band, 6, section.source);
        l.cells(rows, section.cells);
    }

    DemoReport r;
    r.name = QStringLiteral("Stufarium-Rekorde");
    r.category = QStringLiteral("Allgemein");
    r.description = QStringLiteral("Die zehn höchsten Fundorte und die zehn härtesten und dichtesten Mineralien des Katalogs.");
    // first 10 limits each list to ten rows; localities without a height are left out.
    r.sql1 = QStringLiteral(
        "select first 10 FO_FUNDORT, %1 as KANTONNAME, FO_HOEHE\n"
        "from TFUNDORT where FO_HOEHE is not null\n"
        "order by FO_HOEHE desc, FO_FUNDORT").arg(CantonName);
    // A range is ranked by its upper bound: hardness 5.5 to 6 ranks as 6. Ties are ordered by
    // name, and minerals without a hardness are left out.
    r.sql2 = QStringLiteral(
        "select first 10 HMINNAME, FORMEL, coalesce(HAERTE_BIS, HAERTE) as HAERTE_MAX\n"
        "from THAUPTMINERAL where HAERTE is not null\n"
        "order by 3 desc, HMINNAME");
    // Density is ranked the same way, by the upper bound of its range.
    r.sql3 = QStringLiteral(
        "select first 10 HMINNAME, FORMEL, coalesce(DICHTE_BIS, DICHTE) as DICHTE_MAX\n"
        "from THAUPTMINERAL where DICHTE is not null\n"
        "order by 3 desc, HMINNAME");
    r.layout = l.bytes();
    return r;
}


} // namespace

// Inserts every demo report and then the categories they use.
void StoreDemoReports(fb::Connection &db)
{
    // The array order sets the report ids: localitySheet gets 0 and records gets 9.
    const DemoReport reports[] = {localitySheet(), localityList(), localitiesAboveHeight(), mineralSheet(), mineralList(),
                                  compactMineralList(),
                                  glossarySearch(), literature(), collectingRules(), records()};
    QStringList categories;
    int id = 0; // TREPORT counts from 0 like the other catalogue tables
    for (const DemoReport &r : reports) {
        insertReport(db, id++, r);
        // Keeps each category once, in the order of first use.
        if (!categories.contains(r.category))
            categories << r.category;
    }
    // Sorting numbers the categories alphabetically from 1: Allgemein 1, Fundorte 2, Glossar 3,
    // Mineralien 4.
    categories.sort();
    // One prepared statement serves every category; only its parameters change between executions.
    fb::Statement category(db, QStringLiteral("insert into TBERICHTCAT (ID, CAPTION) values (:id, :caption)"));
    for (int i = 0; i < categories.size(); ++i) {
        category.setParam(QStringLiteral("id"), i + 1);
        category.setParam(QStringLiteral("caption"), categories[i]);
        category.execute();
    }
}
