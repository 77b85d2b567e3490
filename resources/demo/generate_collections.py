#!/usr/bin/env python3
"""Writes collections.sql: the demo collections and their specimens.

Run: python3 resources/demo/generate_collections.py   (then check_collections.py)

Each specimen names a mineral and a locality of catalogue.sql by name; the keys are looked up
there, so a specimen is always a mineral the catalogue lists at that locality (check_collections.py
checks it again). Several name the address they came from (its Nachname in addresses.sql). Sizes in cm, weights in g, prices in CHF.
"""

import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))

COLLECTIONS = [
    (1, "Alpine Kluftmineralien", "2015-08-30",
     "Stufen aus alpinen Zerrklüften: Gotthard, Grimsel, Tujetsch, Göscheneralp und Maderanertal."),
    (2, "Lengenbach und Schweizer Erze", "2014-05-17",
     "Sulfosalze aus dem Dolomit des Lengenbachs und Belegstücke aus stillgelegten Bergwerken."),
    (3, "Neuzugänge", "2025-03-01", "Stücke, die noch bestimmt und eingeordnet werden."),
]

# collection, caption, mineral, locality, recorded, bought, price, width, length, height, weight,
# description, remark on the locality, remark on the mineral, remark on the origin, marked
SPECIMENS = [
    (1, "Bergkristall-Gruppe, wasserklar", "Quarz", "Planggenstock, Göscheneralp", "2019-08-20", "2019-08-17", 380.00,
     9, 14, 7.5, 820, "Gruppe aus sieben Kristallen bis 8 cm, Spitzen unbeschädigt.",
     "Aus dem Schutt der grossen Kluft, Nachsuche im Sommer 2019.", "Wasserklar, einzelne Dauphiné-Zwillinge.",
     "Vom Strahler an der Voralphütte gekauft.", True),
    (1, "Rauchquarz-Spitze", "Quarz", "Tiefengletscher, Furka", "2017-09-04", "2017-09-02", 450.00,
     5, 11, 4.5, 310, "Einzelkristall mit glatten Flächen, Basis verheilt.", "Tiefengletscher, Kluft am Gletscherrand.",
     "Dunkler Rauchquarz, gegen das Licht braun durchscheinend.", "Mineralienbörse Zürich, Stand eines Urner Strahlers.",
     False),
    (1, "Adular mit Chlorit", "Adular", "Maderanertal", "2020-07-27", "2020-07-25", 60.00,
     4.5, 6, 3, 85, "Adularkristalle bis 2 cm, mit Chlorit überpudert.", "Hang unterhalb des Hüfigletschers.",
     "Typische Tracht der Zentralalpen.", "Tausch gegen eine Calcitstufe.", False),
    (1, "Eisenrose auf Quarz", "Hämatit", "Piz Cavradi, Val Curnera", "2021-05-10", "2021-05-08", 240.00,
     4, 5, 3, 64, "Eisenrose von 2,5 cm auf kleinen Quarzkristallen.", "Cavradischlucht, alte Fundstelle.",
     "Metallisch glänzend, rosettenförmig.", "Mineralienbörse Chur.", False),
    (1, "Rutil auf Hämatit", "Rutil", "Piz Cavradi, Val Curnera", "2021-05-10", "2021-05-08", 95.00,
     3.5, 4.5, 2, 31, "Rutilnadeln epitaktisch auf Hämatit aufgewachsen.", None,
     "Goldgelbe Nadeln im Sternmuster.", "Mineralienbörse Chur, zusammen mit der Eisenrose.", False),
    (1, "Titanit-Zwilling", "Titanit", "Val Giuv, Tujetsch", "2018-10-15", "2018-10-13", 180.00,
     2.5, 3.5, 1.5, 12, "Grüner Titanit, Durchkreuzungszwilling, lose.", "Val Giuv, Kluft im Granit.",
     "Starker Glanz, olivgrün.", "Vom Finder im Tujetsch gekauft.", False),
    (1, "Milarit auf Gneis", "Milarit", "Val Giuv, Tujetsch", "2022-03-14", "2022-03-12", 150.00,
     3, 4, 2.5, 28, "Kleine sechseckige Milaritkristalle auf Gneis.", None,
     "Farblos bis hellgrün, typisch für das Val Giuv.", "Mineralienbörse Bern.", False),
    (1, "Rosa Fluorit-Oktaeder", "Fluorit", "Göscheneralp, Dammagebiet", "2016-10-24", "2016-10-22", 650.00,
     3, 3, 2.5, 30, "Oktaeder von 2,8 cm auf etwas Rauchquarz.", "Dammagebiet, Kluft im Aaregranit.",
     "Rosa Farbe durch Strahlung; nicht dem Sonnenlicht aussetzen!", "Aus einer Sammlungsauflösung in Luzern.", True),
    (1, "Rauchquarz, Grimsel", "Quarz", "Zinggenstock, Grimsel", "2015-09-01", "2015-08-30", 220.00,
     6, 9, 5, 420, "Zwei Rauchquarze auf Matrix, ein Kristall mit Spitzenschaden.", "Zinggenstock, Kluft über dem See.",
     None, "Strahlerfest Guttannen.", False),
    (1, "Adular-Stufe vom Gotthard", "Adular", "Gotthardpass", "2019-07-01", "2019-06-29", 45.00,
     5, 7, 4, 160, "Adulargruppe, Kristalle bis 3 cm.", "Nahe der alten Passstrasse.", None,
     "Eigenfund, Ersatzpreis für die Versicherung geschätzt.", False),
    (1, "Klinochlor in Quarz", "Klinochlor", "Val Giuv, Tujetsch", "2020-08-20", "2020-08-18", 35.00,
     2.5, 5, 2, 42, "Quarzspitze mit eingeschlossenem Klinochlor (Phantom).", None,
     "Grüne Chloritphantome im Quarz.", "Mineralienbörse Zürich.", False),
    (1, "Grüner Fluorit", "Fluorit", "Guttannen, Haslital", "2023-06-12", "2023-06-10", 120.00,
     4, 5, 3, 58, "Grüne Würfel mit Oktaederkanten.", "Haslital, Kluft bei Guttannen.", None,
     "Kristallmuseum Guttannen, Verkaufsstand.", False),
    (1, "Disthen in Paragonitschiefer", "Disthen", "Pizzo Forno, Leventina", "2018-07-16", "2018-07-14", 30.00,
     5, 8, 2.5, 150, "Blaue Disthenstängel bis 4 cm im hellen Schiefer.", "Alpe di Sponda, Leventina.",
     "Deutlich blau, parallel verwachsen.", "Tausch an der Börse Lugano.", False),
    (2, "Realgar auf Dolomit", "Realgar", "Lengenbach, Binntal", "2023-08-14", "2023-08-12", 85.50,
     3, 4.5, 2.25, 38, "Roter Realgar im zuckerkörnigen Dolomit.", "Grube Lengenbach, Abbau 2023.",
     "Lichtempfindlich: dunkel lagern.", "Lengenbach-Tag im Binntal.", True),
    (2, "Seligmannit-Kristalle", "Seligmannit", "Lengenbach, Binntal", "2021-08-16", "2021-08-14", 140.00,
     2, 3, 1.5, 9, "Mehrere Kristalle bis 4 mm in einer Druse.", "Grube Lengenbach.",
     "Bleigrau, metallisch, unter dem Binokular bestimmt.", "Lengenbach-Tag im Binntal.", False),
    (2, "Baumhauerit", "Baumhauerit", "Lengenbach, Binntal", "2021-08-16", "2021-08-14", 110.00,
     2.5, 3.5, 2, 14, "Gestreifte Prismen im Dolomit.", None, "Typlokalität.", "Lengenbach-Tag im Binntal.", False),
    (2, "Hutchinsonit (Micromount)", "Hutchinsonit", "Lengenbach, Binntal", "2022-08-15", "2022-08-13", 75.00,
     1.5, 2, 1, 4, "Rote Nadeln, nur unter dem Mikroskop gut zu sehen.", None, "Typlokalität; seltenes Thallium-Mineral.",
     "Von einem Micromounter aus Basel.", False),
    (2, "Auripigment", "Auripigment", "Lengenbach, Binntal", "2023-08-14", "2023-08-12", 48.00,
     2, 3, 1.5, 11, "Gelbe blättrige Aggregate.", None, "Nicht mit blossen Händen anfassen (Arsen).",
     "Lengenbach-Tag im Binntal.", False),
    (2, "Pyrit-Würfel im Dolomit", "Pyrit", "Lengenbach, Binntal", "2019-08-12", "2019-08-10", 30.00,
     4, 5, 3, 120, "Scharfkantige Würfel bis 1 cm.", None, None, "Lengenbach-Tag im Binntal.", False),
    (2, "Freigold in Quarz", "Gold", "Goldbergwerk Gondo", "2014-05-19", "2014-05-17", 520.00,
     2, 3, 1.5, 14, "Sichtbares Gold in Quarzgangstück.", "Alte Goldmine Gondo, Halde.", "Gold fein verteilt, gut sichtbar.",
     "Nachlass eines Sammlers aus Brig.", True),
    (2, "Rhodochrosit-Krusten", "Rhodochrosit", "Bergwerk Gonzen, Sargans", "2017-04-10", "2017-04-08", 70.00,
     4, 6, 2.5, 90, "Rosa Krusten auf Manganerz.", "Bergwerk Gonzen, Führung des Bergwerkvereins.", None,
     "Bergwerkverein Gonzen, Museumsverkauf.", False),
    (2, "Malachit-Anflug", "Malachit", "Kupferbergwerk Mürtschenalp", "2016-08-08", "2016-08-06", 25.00,
     3.5, 5, 2.5, 55, "Grüner Malachitanflug auf Sandstein.", "Halde der Mürtschenalp.", None, "Eigenfund.", False),
    (2, "Azurit-Kügelchen", "Azurit", "Kupferbergwerk Mürtschenalp", "2016-08-08", "2016-08-06", 40.00,
     2.5, 3.5, 2, 24, "Tiefblaue Kügelchen neben Malachit.", None, None, "Eigenfund.", False),
    (2, "Scheelit, fluoreszierend", "Scheelit", "Salanfe, Dents du Midi", "2018-09-10", "2018-09-08", 90.00,
     3, 4, 2, 45, "Leuchtet unter kurzwelligem UV hellblau.", "Skarn bei Salanfe.", "Im UV-Licht eindeutig.",
     "Mineralienbörse Genf.", False),
    (2, "Galenit mit Sphalerit", "Galenit", "Goppenstein, Lötschental", "2015-05-04", "2015-05-02", 55.00,
     5, 6, 4, 410, "Schwerer Erzbrocken mit Galenitwürfeln.", "Alte Bleimine Goppenstein.", None,
     "Mineralienbörse Sitten.", False),
]


# Where some specimens came from: caption -> Nachname of the address (a firm's name for a firm).
ORIGINS = {
    "Bergkristall-Gruppe, wasserklar": "Gisler",
    "Adular mit Chlorit": "Arnold",
    "Eisenrose auf Quarz": "Caminada",
    "Titanit-Zwilling": "Cathomen",
    "Rauchquarz, Grimsel": "Tännler",
    "Disthen in Paragonitschiefer": "Bernasconi",
    "Realgar auf Dolomit": "Kristallkeller Tälli GmbH",
    "Seligmannit-Kristalle": "Imboden",
    "Hutchinsonit (Micromount)": "Vogt",
    "Scheelit, fluoreszierend": "Dubois",
}

# The collector's marks in the catalogue: minerals still wanted and localities for the next tour.
MARKED_MINERALS = ["Milarit", "Hutchinsonit", "Scheelit", "Titanit", "Rhodochrosit", "Fluorit"]
MARKED_LOCALITIES = ["Val Giuv, Tujetsch", "Lengenbach, Binntal", "Pizzo Forno, Leventina", "Piz Cavradi, Val Curnera"]


def sql_text(value):
    if value is None:
        return "NULL"
    return "'" + value.replace("'", "''") + "'"


def number(value):
    return ("%.2f" % value).rstrip("0").rstrip(".") if isinstance(value, float) else str(value)


def catalogue_keys():
    text = open(os.path.join(HERE, "catalogue.sql"), encoding="utf-8").read()
    def keys(table, key, name):
        found = {}
        for m in re.finditer(r"INSERT INTO %s \(([^)]*)\) VALUES \((.*)\);" % table, text):
            columns = [c.strip() for c in m.group(1).split(",")]
            values = re.findall(r"'(?:[^']|'')*'|NULL|-?[\d.]+", m.group(2))
            row = dict(zip(columns, values))
            found[row[name].strip("'").replace("''", "'")] = int(row[key])
        return found
    return keys("THAUPTMINERAL", "MINKEY", "HMINNAME"), keys("TFUNDORT", "FO_KEY", "FO_FUNDORT")


def address_keys():
    text = open(os.path.join(HERE, "addresses.sql"), encoding="utf-8").read()
    found = {}
    for m in re.finditer(r"INSERT INTO ADRESSEN \(ADRESSNUMMER, (?:ANREDE, )?NACHNAME, [^)]*\) VALUES \((\d+), "
                         r"(?:'[^']*', )?'((?:[^']|'')*)'", text):
        found[m.group(2).replace("''", "'")] = int(m.group(1))
    return found


def main():
    minerals, localities = catalogue_keys()
    addresses = address_keys()
    unknown = set(ORIGINS) - {s[1] for s in SPECIMENS}
    if unknown:
        raise SystemExit("ORIGINS names no specimen: %s" % ", ".join(sorted(unknown)))
    lines = ["-- Demo collections: the specimens of a collector of Swiss alpine minerals.",
             "-- Written by generate_collections.py; edit it and regenerate, then run check_collections.py.",
             "-- Origin addresses are keys of addresses.sql (-1: none); pictures are made when the demo is created.", ""]
    for key, caption, recorded, descr in COLLECTIONS:
        lines.append("INSERT INTO TSAMMLUNG (SAMMLUNGKEY, CAPTION, DESCR, SDATE) VALUES (%d, %s, %s, '%s');"
                     % (key, sql_text(caption), sql_text(descr), recorded))
    lines.append("")
    marked = []
    for key, s in enumerate(SPECIMENS, start=1):
        (collection, caption, mineral, locality, recorded, bought, price, width, length, height, weight,
         descr, descr_fo, descr_min, descr_origin, mark) = s
        lines.append(
            "INSERT INTO TSAMMLUNG_ITEM (SAMMLUNG_ITEM_KEY, SAMMLUNGKEY, CAPTION, DESCR, MINKEY, FO_KEY, SDATE, EKPREIS, "
            "EKDATE, EKADNR, BREITE, LAENGE, HOEHE, GEWICHT, DESCR_FO, DESCR_MIN, ADRESSNUMMER, DESCR_HERKUNFT) VALUES "
            "(%d, %d, %s, %s, %d, %d, '%s', %.2f, '%s', %d, %s, %s, %s, %s, %s, %s, -1, %s);"
            % (key, collection, sql_text(caption), sql_text(descr), minerals[mineral], localities[locality], recorded,
               price, bought, addresses[ORIGINS[caption]] if caption in ORIGINS else -1, number(width), number(length), number(height), number(weight), sql_text(descr_fo),
               sql_text(descr_min), sql_text(descr_origin)))
        if mark:
            marked.append(key)
    lines.append("")
    for key in marked:
        lines.append("INSERT INTO T_MARK_SAMMLUNG_ITEM (SAMMLUNG_ITEM_KEY) VALUES (%d);" % key)
    lines.append("")
    for name in MARKED_MINERALS:
        lines.append("INSERT INTO T_MARK_MIN (MINKEY) VALUES (%d);" % minerals[name])
    for name in MARKED_LOCALITIES:
        lines.append("INSERT INTO T_MARK_FO (FO_KEY) VALUES (%d);" % localities[name])
    with open(os.path.join(HERE, "collections.sql"), "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
