#!/usr/bin/env python3
"""Checks collections.sql against catalogue.sql.

Run: python3 resources/demo/check_collections.py
Each specimen must belong to a collection, name a mineral the catalogue lists at its locality,
come from an address in use of addresses.sql or from none (-1),
have plausible sizes, weight and price, be bought before it was recorded, and hold only text the
database's Windows-1252 code page can store. Exit status 0 when the data are sound, 1 otherwise.
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
VALUE = r"'(?:[^']|'')*'|NULL|-?[\d.]+"


def rows(text, table):
    found = []
    for number, line in enumerate(text.splitlines(), start=1):
        m = re.match(r"INSERT INTO %s \(([^)]*)\) VALUES \((.*)\);$" % table, line)
        if m:
            columns = [c.strip() for c in m.group(1).split(",")]
            values = re.findall(VALUE, m.group(2))
            found.append((number, dict(zip(columns, values))))
    return found


def text_of(value):
    return None if value == "NULL" else value[1:-1].replace("''", "'")


def check(collections_sql, catalogue_sql, addresses_sql):
    faults = []
    catalogue = open(catalogue_sql, encoding="utf-8").read()
    text = open(collections_sql, encoding="utf-8").read()
    active = {int(r["ADRESSNUMMER"]) for _, r in rows(open(addresses_sql, encoding="utf-8").read(), "ADRESSEN")
              if r.get("ADRESSE_IST_AKTIV") == "1"}
    finds = {(int(r["FO_KEY"]), int(r["MIN_KEY"])) for _, r in rows(catalogue, "T_FO_MIN_LINK")}
    collections = {int(r["SAMMLUNGKEY"]) for _, r in rows(text, "TSAMMLUNG")}
    items = {}
    for line, r in rows(text, "TSAMMLUNG_ITEM"):
        key = int(r["SAMMLUNG_ITEM_KEY"])
        if key in items:
            faults.append("line %d: key %d repeats" % (line, key))
        items[key] = r
        if int(r["SAMMLUNGKEY"]) not in collections:
            faults.append("line %d: no collection %s" % (line, r["SAMMLUNGKEY"]))
        if (int(r["FO_KEY"]), int(r["MINKEY"])) not in finds:
            faults.append("line %d: the catalogue lists mineral %s not at locality %s" % (line, r["MINKEY"], r["FO_KEY"]))
        if int(r["EKADNR"]) != -1 and int(r["EKADNR"]) not in active:
            faults.append("line %d: origin %s is no address in use" % (line, r["EKADNR"]))
        sizes = [float(r[c]) for c in ("BREITE", "LAENGE", "HOEHE")]
        if not all(0 < s <= 40 for s in sizes) or not 0 < float(r["GEWICHT"]) <= 5000:
            faults.append("line %d: implausible size or weight" % line)
        if not 0 < float(r["EKPREIS"]) < 10000:
            faults.append("line %d: implausible price" % line)
        if text_of(r["EKDATE"]) > text_of(r["SDATE"]):
            faults.append("line %d: recorded before it was bought" % line)
        for column, value in r.items():
            if value.startswith("'"):
                try:
                    text_of(value).encode("cp1252")
                except UnicodeEncodeError:
                    faults.append("line %d: %s holds a character Windows-1252 lacks" % (line, column))
    if len(items) < 20:
        faults.append("only %d specimens, at least 20 expected" % len(items))
    for line, r in rows(text, "T_MARK_SAMMLUNG_ITEM"):
        if int(r["SAMMLUNG_ITEM_KEY"]) not in items:
            faults.append("line %d: mark of a missing specimen" % line)
    minerals = {int(r["MINKEY"]) for _, r in rows(catalogue, "THAUPTMINERAL")}
    localities = {int(r["FO_KEY"]) for _, r in rows(catalogue, "TFUNDORT")}
    for table, key, known in (("T_MARK_MIN", "MINKEY", minerals), ("T_MARK_FO", "FO_KEY", localities)):
        for line, r in rows(text, table):
            if int(r[key]) not in known:
                faults.append("line %d: mark of a missing row %s" % (line, r[key]))
    return faults


def main():
    faults = check(os.path.join(HERE, "collections.sql"), os.path.join(HERE, "catalogue.sql"),
                   os.path.join(HERE, "addresses.sql"))
    for fault in faults:
        print("collections.sql: " + fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
