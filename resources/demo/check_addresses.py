#!/usr/bin/env python3
"""Checks addresses.sql, the demo address book, before the program loads it.

Run: python3 resources/demo/check_addresses.py [addresses.sql]

Reports each fault with its line number: unknown tables or columns, text too long for its column or
outside Windows-1252, repeated keys, keys that do not start at 0, memberships of addresses or groups
that do not exist, e-mail outside example.org, telephone numbers that could reach someone; and what
the demo must show: 40 addresses or more, natural and legal persons, one inactive address, the five
groups with members. Exit status 0 when the data are sound, 1 otherwise.
"""

import os
import re
import sys

TEXT, INT, DATE = "text", "int", "date"
COLUMNS = {
    "ADRESSTYP": {"ADRESSTYPID": (INT,), "CAPTION": (TEXT, 80), "BEMERKUNGEN": (TEXT, 300),
                  "EROEFFNET_DURCH": (TEXT, 80), "EROEFFNET_AM": (DATE,)},
    "ADRESSEN": {"ADRESSNUMMER": (INT,), "ANREDE": (TEXT, 20), "NACHNAME": (TEXT, 80), "VORNAME": (TEXT, 80),
                 "FIRMA": (TEXT, 150), "STRASSE": (TEXT, 80), "PLZ": (TEXT, 10), "ORT": (TEXT, 80), "LAND": (TEXT, 80),
                 "BERUF": (TEXT, 80), "TEL_P": (TEXT, 20), "TEL_G": (TEXT, 20), "TEL_N": (TEXT, 20), "FAX": (TEXT, 20),
                 "EMAIL": (TEXT, 80), "BEMERKUNGEN": (TEXT, 300), "GEBURTSDATUM": (DATE,), "NATPERS": (INT,),
                 "ADRESSE_IST_AKTIV": (INT,), "IST_GESPERRT": (INT,), "IST_ANFRAGE": (INT,),
                 "EROEFFNET_DURCH": (TEXT, 80), "EROEFFNET_AM": (DATE,)},
    "ADRESSTYPLINK": {"ADRESSTYPLINKID": (INT,), "ADRESSNUMMER": (INT,), "ADRESSTYPID": (INT,),
                      "EROEFFNET_DURCH": (TEXT, 80), "EROEFFNET_AM": (DATE,), "ISDEFAULT": (INT,),
                      "ISTESSARODEFAULT": (INT,)},
}
KEYS = {"ADRESSTYP": "ADRESSTYPID", "ADRESSEN": "ADRESSNUMMER", "ADRESSTYPLINK": "ADRESSTYPLINKID"}
GROUPS = {"Händler", "Tauschpartner", "Strahler", "Börsen", "Museen"}
INSERT = re.compile(r"INSERT INTO (\w+) \(([^()]*)\) VALUES \((.*)\);$")
VALUE = re.compile(r"\s*('(?:[^']|'')*'|NULL|-?\d+)\s*(,|$)")
DATE_TEXT = re.compile(r"^\d{4}-\d{2}-\d{2}$")
PHONE = re.compile(r"^\+41 00 \d{3} \d{2} \d{2}$")


def values_of(text):
    values, at = [], 0
    while at < len(text):
        m = VALUE.match(text, at)
        if not m:
            return None
        raw = m.group(1)
        values.append(None if raw == "NULL" else raw[1:-1].replace("''", "'") if raw.startswith("'") else int(raw))
        at = m.end()
    return values


def check(path):
    faults, tables = [], {t: [] for t in COLUMNS}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("--"):
                continue
            m = INSERT.match(line)
            if not m or m.group(1) not in COLUMNS:
                faults.append("%d: keine bekannte INSERT-Anweisung" % number)
                continue
            table, names = m.group(1), [c.strip() for c in m.group(2).split(",")]
            values = values_of(m.group(3))
            if values is None or len(values) != len(names):
                faults.append("%d: Werte passen nicht zu den Spalten" % number)
                continue
            row = dict(zip(names, values))
            for name, value in row.items():
                kind = COLUMNS[table].get(name)
                if kind is None:
                    faults.append("%d: %s hat keine Spalte %s" % (number, table, name))
                elif value is None:
                    pass
                elif kind[0] == INT and not isinstance(value, int):
                    faults.append("%d: %s ist keine Zahl" % (number, name))
                elif kind[0] == DATE and not (isinstance(value, str) and DATE_TEXT.match(value)):
                    faults.append("%d: %s ist kein Datum" % (number, name))
                elif kind[0] == TEXT:
                    if len(value) > kind[1]:
                        faults.append("%d: %s länger als %d Zeichen" % (number, name, kind[1]))
                    try:
                        value.encode("cp1252")
                    except UnicodeEncodeError:
                        faults.append("%d: %s nicht in Windows-1252" % (number, name))
            tables[table].append((number, row))
    for table, key in KEYS.items():
        keys = [row.get(key) for _, row in tables[table]]
        if len(set(keys)) != len(keys):
            faults.append("%s: Schlüssel doppelt" % table)
        if keys and min(keys) != 0:
            faults.append("%s: Schlüssel beginnen nicht bei 0" % table)
    addresses = {row["ADRESSNUMMER"]: row for _, row in tables["ADRESSEN"]}
    groups = {row["ADRESSTYPID"]: row["CAPTION"] for _, row in tables["ADRESSTYP"]}
    members = set()
    for number, row in tables["ADRESSTYPLINK"]:
        if row.get("ADRESSNUMMER") not in addresses or row.get("ADRESSTYPID") not in groups:
            faults.append("%d: Mitgliedschaft ohne Adresse oder Gruppe" % number)
        members.add(row.get("ADRESSTYPID"))
    for number, row in tables["ADRESSEN"]:
        email = row.get("EMAIL")
        if email and not email.endswith("@example.org"):
            faults.append("%d: E-Mail nicht unter example.org" % number)
        for column in ("TEL_P", "TEL_G", "TEL_N", "FAX"):
            if row.get(column) and not PHONE.match(row[column]):
                faults.append("%d: %s könnte jemanden erreichen" % (number, column))
    if len(addresses) < 40:
        faults.append("nur %d Adressen" % len(addresses))
    if {row.get("NATPERS") for row in addresses.values()} != {0, 1}:
        faults.append("nicht beide Arten von Personen")
    if sum(1 for row in addresses.values() if row.get("ADRESSE_IST_AKTIV") != 1) != 1:
        faults.append("nicht genau eine inaktive Adresse")
    if set(groups.values()) != GROUPS or set(groups) - members:
        faults.append("Gruppen fehlen oder sind ohne Mitglieder")
    return faults


def main(argv):
    path = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "addresses.sql")
    faults = check(path)
    for fault in faults:
        print("%s: %s" % (os.path.basename(path), fault))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
