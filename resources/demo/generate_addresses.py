#!/usr/bin/env python3
"""Writes addresses.sql, the demo address book: fictional dealers, exchange partners, fellow
collectors, a mineral club and a museum at real Swiss postcodes and towns, the address groups and
the memberships.

Run: python3 resources/demo/generate_addresses.py   (then python3 resources/demo/check_addresses.py)

Every person and firm is invented. E-mail addresses lie under example.org (reserved for examples);
telephone numbers start with "+41 00", which no Swiss number does, so none of them reaches anyone.
"""

import os

HERE = os.path.dirname(os.path.abspath(__file__))

GROUPS = ["Händler", "Tauschpartner", "Strahler", "Börsen", "Museen"]

# (Anrede, Nachname, Vorname, Firma-or-None, Strasse, PLZ, Ort, Beruf, groups, Bemerkung)
PEOPLE = [
    ("Herr", "Imboden", "Reto", None, "Dorfstrasse 12", "3996", "Binn", "Strahler", ["Strahler", "Tauschpartner"], "Kennt die Klüfte im Lengenbach seit vierzig Jahren."),
    ("Frau", "Zurbriggen", "Martha", None, "Wildistrasse 3", "3906", "Saas-Fee", "Bergführerin", ["Strahler"], None),
    ("Herr", "Tännler", "Ueli", None, "Hauptstrasse 41", "3862", "Innertkirchen", "Strahler", ["Strahler", "Händler"], "Bergkristalle und Rauchquarze vom Grimsel."),
    ("Herr", "Gisler", "Franz", None, "Gotthardstrasse 88", "6490", "Andermatt", "Schreiner", ["Strahler", "Tauschpartner"], None),
    ("Frau", "Arnold", "Vreni", None, "Kirchweg 5", "6487", "Göschenen", "Lehrerin", ["Tauschpartner"], "Tauscht Fluorit gegen Calcit."),
    ("Herr", "Walpen", "Kilian", None, "Furkastrasse 17", "3984", "Fiesch", "Elektriker", ["Strahler"], None),
    ("Frau", "Michel", "Sandra", None, "Bahnhofstrasse 22", "3860", "Meiringen", "Apothekerin", ["Tauschpartner"], None),
    ("Herr", "Caminada", "Gion", None, "Via Principala 9", "7180", "Disentis/Mustér", "Förster", ["Strahler", "Tauschpartner"], "Sammelt Hämatitrosen aus der Val Cavradi."),
    ("Herr", "Cathomen", "Luregn", None, "Via Sogn Clau 4", "7130", "Ilanz", "Landwirt", ["Strahler"], None),
    ("Frau", "Bernasconi", "Lucia", None, "Via Nassa 30", "6900", "Lugano", "Architektin", ["Tauschpartner"], None),
    ("Herr", "Rossetti", "Marco", None, "Piazza Grande 14", "6600", "Locarno", "Geologe", ["Tauschpartner", "Börsen"], None),
    ("Herr", "Fässler", "Sepp", None, "Landsgemeindeplatz 2", "9050", "Appenzell", "Käser", ["Tauschpartner"], None),
    ("Frau", "Schnyder", "Beatrice", None, "Rhonesandstrasse 6", "1950", "Sion", "Ärztin", ["Tauschpartner"], None),
    ("Herr", "Moret", "Jean-Pierre", None, "Avenue de la Gare 19", "1920", "Martigny", "Ingenieur", ["Tauschpartner", "Börsen"], None),
    ("Frau", "Perren", "Anja", None, "Bahnhofplatz 8", "3920", "Zermatt", "Hotelière", ["Strahler"], None),
    ("Herr", "Baumgartner", "Kurt", None, "Marktgasse 50", "3011", "Bern", "Pensionär", ["Tauschpartner"], "Sammelt Mikromounts."),
    ("Frau", "Huber", "Regula", None, "Limmatquai 72", "8001", "Zürich", "Buchhändlerin", ["Tauschpartner"], None),
    ("Herr", "Vogt", "Andreas", None, "Spalenberg 11", "4051", "Basel", "Chemiker", ["Tauschpartner", "Börsen"], None),
    ("Herr", "Dubois", "Laurent", None, "Rue du Rhône 62", "1204", "Genève", "Juwelier", ["Händler"], None),
    ("Frau", "Chappuis", "Nathalie", None, "Rue de Bourg 27", "1003", "Lausanne", "Grafikerin", ["Tauschpartner"], None),
    ("Herr", "Steiner", "Bruno", None, "Kapellgasse 4", "6004", "Luzern", "Uhrmacher", ["Tauschpartner"], None),
    ("Frau", "Keller", "Monika", None, "Multergasse 15", "9000", "St. Gallen", "Bibliothekarin", ["Tauschpartner"], None),
    ("Herr", "Casutt", "Duri", None, "Via Maistra 33", "7500", "St. Moritz", "Skilehrer", ["Strahler"], None),
    ("Herr", "Jenny", "Fridolin", None, "Landstrasse 7", "8750", "Glarus", "Zimmermann", ["Strahler", "Tauschpartner"], None),
    ("Frau", "Aschwanden", "Rita", None, "Schmiedgasse 10", "6460", "Altdorf", "Pflegefachfrau", ["Tauschpartner"], None),
    ("Herr", "Brunner", "Stefan", None, "Bahnhofstrasse 3", "5000", "Aarau", "Informatiker", ["Tauschpartner"], None),
    ("Herr", "Zbinden", "Pius", None, "Rue de Lausanne 40", "1700", "Fribourg", "Metzger", ["Tauschpartner"], "Seit 2019 nicht mehr aktiv; Adresse nur noch zur Erinnerung."),
    ("Frau", "Rutishauser", "Heidi", None, "Marktgasse 20", "8400", "Winterthur", "Drogistin", ["Tauschpartner"], None),
    ("Herr", "Leuenberger", "Hans", None, "Hauptgasse 9", "4500", "Solothurn", "Goldschmied", ["Händler", "Tauschpartner"], None),
    ("Herr", "Iten", "Thomas", None, "Alpenstrasse 12", "6300", "Zug", "Treuhänder", ["Tauschpartner"], None),
    ("Frau", "Ulrich", "Margrit", None, "Herrengasse 6", "6430", "Schwyz", "Sekretärin", ["Tauschpartner"], None),
    ("Herr", "Egger", "Christian", None, "Höheweg 31", "3800", "Interlaken", "Bergführer", ["Strahler"], None),
]

FIRMS = [
    ("Kristallkeller Tälli GmbH", "Dorfplatz 1", "3996", "Binn", ["Händler"], "Stufen aus dem Binntal, Ankauf nach Vereinbarung."),
    ("Strahlerbedarf Oberhasli AG", "Hauptstrasse 60", "3862", "Innertkirchen", ["Händler"], "Werkzeug, Seile, Kristallkisten."),
    ("Mineralien Gotthard-Süd Sagl", "Via Stazione 5", "6500", "Bellinzona", ["Händler", "Börsen"], None),
    ("Steinreich Handels AG", "Seefeldstrasse 101", "8008", "Zürich", ["Händler", "Börsen"], "Versand in der ganzen Schweiz."),
    ("Aarekiesel Mineralienhandel", "Bälliz 44", "3600", "Thun", ["Händler"], None),
    ("Mineralienfreunde Goms-Binn", "Postfach 12", "3984", "Fiesch", ["Tauschpartner", "Börsen"], "Verein; Tauschabend jeden ersten Freitag."),
    ("Mineralienbörse Lötschberg", "Kirchgasse 2", "3780", "Gstaad", ["Börsen"], "Börse im Oktober, Anmeldung bis Ende August."),
    ("Kristallmuseum Seewlen", "Museumsweg 3", "3860", "Meiringen", ["Museen"], "Nimmt Belegstücke mit Fundortangabe entgegen."),
    ("Stiftung Gesteinssammlung Jurasüdfuss", "Schulgasse 14", "2502", "Biel/Bienne", ["Museen"], None),
    ("Geoshop Schaffhausen GmbH", "Vordergasse 36", "8200", "Schaffhausen", ["Händler"], None),
]


def sql_text(value):
    if value is None:
        return "NULL"
    return "'" + value.replace("'", "''") + "'"


def phone(n):
    # "+41 00 …" is no Swiss number: it reaches no one.
    return "+41 00 %03d %02d %02d" % (100 + n * 7 % 900, n % 100, (n * 13) % 100)


def mail(name):
    slug = name.lower()
    for a, b in (("ä", "ae"), ("ö", "oe"), ("ü", "ue"), ("é", "e"), ("è", "e"), ("à", "a"), (" ", "."), ("/", "-")):
        slug = slug.replace(a, b)
    return "".join(c for c in slug if c.isalnum() or c in ".-") + "@example.org"


def rows():
    addresses = []
    for i, (anrede, last, first, _, street, plz, town, job, groups, remark) in enumerate(PEOPLE):
        addresses.append(dict(ANREDE=anrede, NACHNAME=last, VORNAME=first, STRASSE=street, PLZ=plz, ORT=town,
                              LAND="Schweiz", BERUF=job, TEL_P=phone(i), TEL_N=phone(i + 50),
                              EMAIL=mail(first + "." + last), BEMERKUNGEN=remark, NATPERS=0,
                              ADRESSE_IST_AKTIV=0 if last == "Zbinden" else 1,
                              GEBURTSDATUM="19%02d-%02d-%02d" % (40 + i * 3 % 50, 1 + i % 12, 1 + i * 7 % 28),
                              groups=groups))
    for i, (firm, street, plz, town, groups, remark) in enumerate(FIRMS):
        addresses.append(dict(ANREDE=None, NACHNAME=firm, VORNAME=None, FIRMA=firm, STRASSE=street, PLZ=plz, ORT=town,
                              LAND="Schweiz", TEL_G=phone(i + 100), FAX=phone(i + 150), EMAIL=mail(firm.split()[0] + "." + town),
                              BEMERKUNGEN=remark, NATPERS=1, ADRESSE_IST_AKTIV=1, groups=groups))
    return addresses


def main():
    lines = ["-- The demo address book: invented dealers, exchange partners, fellow collectors, a club, a",
             "-- museum and a fair at real Swiss postcodes; e-mail under example.org, telephone numbers that",
             "-- reach no one (+41 00 …). Written by generate_addresses.py.", ""]
    for key, name in enumerate(GROUPS):
        lines.append("INSERT INTO ADRESSTYP (ADRESSTYPID, CAPTION, BEMERKUNGEN, EROEFFNET_DURCH, EROEFFNET_AM) VALUES "
                     "(%d, %s, NULL, 'demo', '2024-01-15');" % (key, sql_text(name)))
    lines.append("")
    link = 0
    for key, a in enumerate(rows()):
        columns = ["ADRESSNUMMER"]
        values = [str(key)]
        for column in ("ANREDE", "NACHNAME", "VORNAME", "FIRMA", "STRASSE", "PLZ", "ORT", "LAND", "BERUF", "TEL_P",
                       "TEL_G", "TEL_N", "FAX", "EMAIL", "BEMERKUNGEN", "GEBURTSDATUM"):
            if a.get(column) is not None:
                columns.append(column)
                values.append(sql_text(a[column]))
        for column in ("NATPERS", "ADRESSE_IST_AKTIV"):
            columns.append(column)
            values.append(str(a[column]))
        columns += ["IST_GESPERRT", "IST_ANFRAGE", "EROEFFNET_DURCH", "EROEFFNET_AM"]
        values += ["0", "0", "'demo'", "'2024-%02d-%02d'" % (1 + key % 12, 1 + key % 28)]
        lines.append("INSERT INTO ADRESSEN (%s) VALUES (%s);" % (", ".join(columns), ", ".join(values)))
        for group in a["groups"]:
            lines.append("INSERT INTO ADRESSTYPLINK (ADRESSTYPLINKID, ADRESSNUMMER, ADRESSTYPID, EROEFFNET_DURCH, "
                         "EROEFFNET_AM, ISDEFAULT, ISTESSARODEFAULT) VALUES (%d, %d, %d, 'demo', '2024-02-01', 0, 0);"
                         % (link, key, GROUPS.index(group)))
            link += 1
    with open(os.path.join(HERE, "addresses.sql"), "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
