#!/usr/bin/env python3
"""Checks the demo data files before the program loads them into a database.

Run: python3 resources/demo/check.py [file.sql ...]   (default: catalogue.sql beside this script)

It parses every statement and reports each fault with its line number: value counts, unknown
tables or columns, text too long for its column, numbers in text columns and the reverse, keys
that repeat, links to rows that do not exist, map sheets missing from TKARTE, localities outside
their map sheet, cantons, and text that the database's Windows-1252 code page cannot hold.
Exit status 0 when the data are sound, 1 otherwise.
"""

import os
import re
import sys

# Column types of the tables the demo data fill: ("text", n), ("blob",), ("int",) or ("float",).
# Text lengths are those of the schema; RADIOAKTIV is held to 10 characters, its width in the
# base schema before the update to version 5 widens it.
TEXT, BLOB, INT, FLOAT = "text", "blob", "int", "float"

COLUMNS = {
    "THAUPTMINERAL": {
        "MINKEY": (INT,), "HMINKEY": (TEXT, 4), "HMINNAME": (TEXT, 500), "KLASSE": (TEXT, 10),
        "SYSTEM": (TEXT, 30), "HAERTE": (FLOAT,), "HAERTE_PLUS": (FLOAT,), "HAERTE_BIS": (FLOAT,),
        "DICHTE": (FLOAT,), "DICHTE_PLUS": (FLOAT,), "DICHTE_BIS": (FLOAT,), "DICHTE_BERECHNET": (FLOAT,),
        "FARBE": (TEXT, 255), "STRICH": (TEXT, 255), "GLANZ": (TEXT, 255), "BRUCH": (TEXT, 255),
        "TENAZITAET": (TEXT, 255), "PSEUDO1": (TEXT, 1000), "FORMEL": (TEXT, 255),
        "SPALTBARKEIT": (TEXT, 255), "SPALTBARKEIT2": (TEXT, 255), "SPALTBARKEIT3": (TEXT, 255),
        "ELEMENTE": (TEXT, 255), "TYPLOKALITAET": (TEXT, 255), "NAMENSHERKUNFT": (BLOB,),
        "KLASSE_1": (TEXT, 255), "MARK": (INT,), "EIGEN": (INT,), "DESCR": (BLOB,),
        "MAGNETISMUS": (TEXT, 10), "RADIOAKTIV": (TEXT, 10), "SYSTEMATIK": (TEXT, 15),
        "SELTENHEIT": (TEXT, 3), "PRACHT": (BLOB,), "MINERAL_IMA": (TEXT, 255), "MINERAL_ENGL": (TEXT, 255),
        "IMA_STATUS": (TEXT, 50), "STRUNZ_KLASSE": (TEXT, 100), "STRUNZ_ABTEILUNG": (TEXT, 100),
        "STRUNZ_GRUPPE": (TEXT, 100), "STRUNZ_REIHE": (TEXT, 100), "SIEHE": (TEXT, 255),
        "SYSTEM_ERWEITERT": (TEXT, 255), "TRANSPARENZ": (TEXT, 255),
    },
    "TFUNDORT": {
        "FO_KEY": (INT,), "FO_ANZEIGE": (TEXT, 1), "FO_KOORD1": (FLOAT,), "FO_KOORD6": (FLOAT,),
        "FO_KARTE": (TEXT, 4), "FO_KANTON": (TEXT, 8), "FO_HOEHE": (INT,), "FO_VOL": (TEXT, 255),
        "FO_TEXT": (BLOB,), "FO_FUNDORT": (TEXT, 500), "FO_AUTOR": (TEXT, 500), "FO_AUS": (TEXT, 500),
        "MARK": (INT,), "EIGEN": (INT,), "FO_REGION": (TEXT, 50), "FO_CODE": (TEXT, 50),
        "LINK1": (TEXT, 500), "LINK2": (TEXT, 500), "LINK3": (TEXT, 500),
        "LINK1CAPTION": (TEXT, 500), "LINK2CAPTION": (TEXT, 500), "LINK3CAPTION": (TEXT, 500),
    },
    "T_FO_MIN_LINK": {"ID": (INT,), "FO_KEY": (INT,), "MIN_KEY": (INT,), "MINTEXT": (BLOB,)},
    "TKARTE": {
        "KARTKEY": (TEXT, 4), "MASSSTAB": (INT,), "KARTENNAME": (TEXT, 100),
        "OK": (FLOAT,), "UK": (FLOAT,), "LK": (FLOAT,), "RK": (FLOAT,),
    },
    "TKLASSE": {"KLASSKEY": (TEXT, 10), "KLASSE": (INT,), "UNTERKLASSE": (TEXT, 500)},
    "TPICCAT": {"PICCATID": (INT,), "CAPTION": (TEXT, 100)},
}

KEYS = {"THAUPTMINERAL": "MINKEY", "TFUNDORT": "FO_KEY", "T_FO_MIN_LINK": "ID",
        "TKARTE": "KARTKEY", "TKLASSE": "KLASSKEY", "TPICCAT": "PICCATID"}

# Keys the program itself numbers from 0 (highest key plus 1, 0 for an empty table).
KEYS_FROM_ZERO = ("THAUPTMINERAL", "TFUNDORT", "T_FO_MIN_LINK")

CANTONS = {"AG", "AI", "AR", "BE", "BL", "BS", "FR", "GE", "GL", "GR", "JU", "LU", "NE",
           "NW", "OW", "SG", "SH", "SO", "SZ", "TG", "TI", "UR", "VD", "VS", "ZG", "ZH"}

ELEMENTS = set("""H He Li Be B C N O F Ne Na Mg Al Si P S Cl Ar K Ca Sc Ti V Cr Mn Fe Co Ni Cu Zn Ga
Ge As Se Br Kr Rb Sr Y Zr Nb Mo Tc Ru Rh Pd Ag Cd In Sn Sb Te I Xe Cs Ba La Ce Pr Nd Pm Sm Eu Gd Tb
Dy Ho Er Tm Yb Lu Hf Ta W Re Os Ir Pt Au Hg Tl Pb Bi Po At Rn Fr Ra Ac Th Pa U Np Pu""".split())

SYSTEMS = {"kubisch", "tetragonal", "hexagonal", "trigonal", "orthorhombisch", "monoklin", "triklin", "amorph"}

MINIMUM_SPECIES = 150
MINIMUM_LOCALITIES = 60

# The Swiss grid LV03 in metres, with a margin for sheets that reach over the border.
EAST_RANGE = (470000, 850000)
NORTH_RANGE = (60000, 310000)

INSERT = re.compile(r"INSERT INTO (\w+) \(([^()]*)\) VALUES \((.*)\);$", re.S)
NUMBER = re.compile(r"-?\d+(\.\d+)?([eE][-+]?\d+)?")


class Statement:
    def __init__(self, line, table, row):
        self.line = line
        self.table = table
        self.row = row


class Checker:
    def __init__(self):
        self.errors = []
        self.statements = []

    def error(self, line, text):
        self.errors.append(f"line {line}: {text}" if line else text)

    # --- parsing ------------------------------------------------------------------------------

    def parse_values(self, line, text):
        """The values of a VALUES list: str, int, float or None (NULL)."""
        values, i = [], 0
        while True:
            while i < len(text) and text[i] == " ":
                i += 1
            if i >= len(text):
                self.error(line, "value list ends after a comma")
                return None
            if text[i] == "'":
                i += 1
                chars = []
                while True:
                    if i >= len(text):
                        self.error(line, "text literal is not closed")
                        return None
                    if text[i] == "'":
                        if i + 1 < len(text) and text[i + 1] == "'":
                            chars.append("'")
                            i += 2
                            continue
                        i += 1
                        break
                    chars.append(text[i])
                    i += 1
                values.append("".join(chars))
            elif text.startswith("NULL", i):
                values.append(None)
                i += 4
            else:
                match = NUMBER.match(text, i)
                if not match:
                    self.error(line, f"cannot read a value at: {text[i:i + 30]!r}")
                    return None
                token = match.group(0)
                values.append(float(token) if ("." in token or "e" in token.lower()) else int(token))
                i = match.end()
            while i < len(text) and text[i] == " ":
                i += 1
            if i == len(text):
                return values
            if text[i] != ",":
                self.error(line, f"expected a comma at: {text[i:i + 30]!r}")
                return None
            i += 1

    def parse(self, text):
        for number, raw in enumerate(text.split("\n"), start=1):
            line = raw.rstrip("\r")
            stripped = line.strip()
            if not stripped or stripped.startswith("--"):
                continue
            try:
                line.encode("cp1252")
            except UnicodeEncodeError as e:
                self.error(number, f"character {line[e.start]!r} cannot be stored in Windows-1252")
            if "--" in line and not self.dashes_only_in_text(line):
                self.error(number, "'--' outside a text literal (comments are whole lines only)")
            match = INSERT.match(stripped)
            if not match:
                self.error(number, "not a single-line 'INSERT INTO table (columns) VALUES (...);' statement")
                continue
            table, column_text, value_text = match.groups()
            columns = [c.strip() for c in column_text.split(",")]
            values = self.parse_values(number, value_text)
            if values is None:
                continue
            if len(columns) != len(values):
                self.error(number, f"{len(columns)} columns but {len(values)} values")
                continue
            if len(set(columns)) != len(columns):
                self.error(number, "a column is named twice")
                continue
            self.check_types(number, table, dict(zip(columns, values)))
            self.statements.append(Statement(number, table, dict(zip(columns, values))))

    @staticmethod
    def dashes_only_in_text(line):
        outside, quoted = [], False
        for c in line:
            if c == "'":
                quoted = not quoted
            elif not quoted:
                outside.append(c)
        return "--" not in "".join(outside)

    def check_types(self, line, table, row):
        if table not in COLUMNS:
            self.error(line, f"unknown table {table}")
            return
        for column, value in row.items():
            kind = COLUMNS[table].get(column)
            if kind is None:
                self.error(line, f"unknown column {table}.{column}")
            elif value is None:
                continue
            elif kind[0] in (TEXT, BLOB):
                if not isinstance(value, str):
                    self.error(line, f"{table}.{column} is text but holds {value!r}")
                elif value == "":
                    self.error(line, f"{table}.{column}: empty text is stored as NULL")
                elif kind[0] == TEXT and len(value) > kind[1]:
                    self.error(line, f"{table}.{column} holds {len(value)} characters, at most {kind[1]}")
                elif value != value.strip():
                    self.error(line, f"{table}.{column} has leading or trailing blanks")
            elif kind[0] == INT and not isinstance(value, int):
                self.error(line, f"{table}.{column} is an integer but holds {value!r}")
            elif kind[0] == FLOAT and not isinstance(value, (int, float)):
                self.error(line, f"{table}.{column} is a number but holds {value!r}")

    # --- checks over all rows -----------------------------------------------------------------

    def rows(self, table):
        return [s for s in self.statements if s.table == table]

    def check_keys(self):
        keys = {}
        for table, column in KEYS.items():
            seen = {}
            for s in self.rows(table):
                key = s.row.get(column)
                if key is None:
                    self.error(s.line, f"{table} row without key {column}")
                elif key in seen:
                    self.error(s.line, f"{table}.{column} {key!r} repeats the key of line {seen[key]}")
                else:
                    seen[key] = s.line
            keys[table] = seen
        for table in KEYS_FROM_ZERO:
            numbers = sorted(k for k in keys[table] if isinstance(k, int))
            if numbers and numbers != list(range(len(numbers))):
                self.error(None, f"{table} keys are not 0, 1, 2, ... without gaps")
        return keys

    def check_links(self, keys):
        pairs = {}
        for s in self.rows("T_FO_MIN_LINK"):
            fo, mineral = s.row.get("FO_KEY"), s.row.get("MIN_KEY")
            if fo not in keys["TFUNDORT"]:
                self.error(s.line, f"link to missing locality FO_KEY {fo!r}")
            if mineral not in keys["THAUPTMINERAL"]:
                self.error(s.line, f"link to missing mineral MINKEY {mineral!r}")
            if (fo, mineral) in pairs:
                self.error(s.line, f"mineral {mineral} linked twice to locality {fo} (line {pairs[(fo, mineral)]})")
            pairs[(fo, mineral)] = s.line
        linked = {fo for fo, _ in pairs}
        for s in self.rows("TFUNDORT"):
            if s.row.get("FO_KEY") not in linked:
                self.error(s.line, f"locality {s.row.get('FO_FUNDORT')!r} has no minerals")

    def check_localities(self):
        sheets = {s.row.get("KARTKEY"): s.row for s in self.rows("TKARTE")}
        cantons = set()
        for s in self.rows("TFUNDORT"):
            row = s.row
            canton = row.get("FO_KANTON")
            if canton not in CANTONS:
                self.error(s.line, f"FO_KANTON {canton!r} is not one of the 26 canton codes")
            cantons.add(canton)
            east, north = row.get("FO_KOORD1"), row.get("FO_KOORD6")
            if east is None or north is None:
                self.error(s.line, "locality without coordinates")
                continue
            if not (EAST_RANGE[0] <= east <= EAST_RANGE[1] and NORTH_RANGE[0] <= north <= NORTH_RANGE[1]):
                self.error(s.line, f"coordinates {east:.0f} / {north:.0f} are not in the Swiss grid LV03")
            height = row.get("FO_HOEHE")
            if height is not None and not 190 <= height <= 4634:
                self.error(s.line, f"height {height} m is not a height in Switzerland")
            sheet = sheets.get(row.get("FO_KARTE"))
            if sheet is None:
                self.error(s.line, f"map sheet {row.get('FO_KARTE')!r} is not in TKARTE")
            elif not (sheet["LK"] * 1000 <= east <= sheet["RK"] * 1000 and sheet["UK"] * 1000 <= north <= sheet["OK"] * 1000):
                self.error(s.line, f"{east:.0f} / {north:.0f} lies outside map sheet {row.get('FO_KARTE')}")
        missing = CANTONS - cantons
        if missing:
            self.error(None, "cantons without a locality: " + ", ".join(sorted(missing)))
        if len(self.rows("TFUNDORT")) < MINIMUM_LOCALITIES:
            self.error(None, f"only {len(self.rows('TFUNDORT'))} localities, at least {MINIMUM_LOCALITIES} wanted")
        for s in self.rows("TKARTE"):
            r = s.row
            if r.get("MASSSTAB") != 25000:
                self.error(s.line, f"map sheet {r.get('KARTKEY')} has scale {r.get('MASSSTAB')}, not 25000")
            if not re.fullmatch(r"\d{4}", str(r.get("KARTKEY"))):
                self.error(s.line, f"map sheet number {r.get('KARTKEY')!r} is not four digits")
            if None in (r.get("OK"), r.get("UK"), r.get("LK"), r.get("RK")) or not (
                    r["UK"] < r["OK"] and r["LK"] < r["RK"]):
                self.error(s.line, f"map sheet {r.get('KARTKEY')} has no proper edges")

    def check_minerals(self):
        names = {s.row.get("HMINNAME") for s in self.rows("THAUPTMINERAL")}
        classes = {s.row.get("KLASSKEY") for s in self.rows("TKLASSE")}
        seen = {}
        species = 0
        for s in self.rows("THAUPTMINERAL"):
            row = s.row
            name = row.get("HMINNAME")
            if not name:
                self.error(s.line, "mineral without name")
            elif name.upper() in seen:
                self.error(s.line, f"mineral name {name!r} repeats line {seen[name.upper()]}")
            else:
                seen[name.upper()] = s.line
            if (row.get("IMA_STATUS") or "").startswith("anerkannt"):
                species += 1
            for low, high in (("HAERTE", "HAERTE_BIS"), ("DICHTE", "DICHTE_BIS")):
                a, b = row.get(low), row.get(high)
                if (a is None) != (b is None) or (a is not None and a > b):
                    self.error(s.line, f"{name}: {low} {a} and {high} {b} are not a range")
            for column in ("HAERTE", "HAERTE_BIS"):
                if row.get(column) is not None and not 1 <= row[column] <= 10:
                    self.error(s.line, f"{name}: {column} {row[column]} is not on the Mohs scale")
            for column in ("DICHTE", "DICHTE_BIS"):
                if row.get(column) is not None and not 0.8 <= row[column] <= 23:
                    self.error(s.line, f"{name}: {column} {row[column]} g/cm3 is not a mineral density")
            system = row.get("SYSTEM")
            if system and not set(p.strip() for p in system.split(",")) <= SYSTEMS:
                self.error(s.line, f"{name}: crystal system {system!r} is not a German system name")
            elements = row.get("ELEMENTE")
            if elements:
                unknown = [e for e in (p.strip() for p in elements.split(",")) if e not in ELEMENTS]
                if unknown:
                    self.error(s.line, f"{name}: {', '.join(unknown)} in ELEMENTE are not element symbols")
            siehe = row.get("SIEHE")
            if siehe and siehe not in names:
                self.error(s.line, f"{name}: SIEHE names {siehe!r}, which is not a mineral here")
            klasse = row.get("KLASSE")
            if klasse is not None and klasse not in classes:
                self.error(s.line, f"{name}: KLASSE {klasse!r} is not in TKLASSE")
            strunz = row.get("STRUNZ_KLASSE")
            if klasse and strunz and strunz.split(" ")[0] != klasse.split(".")[0]:
                self.error(s.line, f"{name}: STRUNZ_KLASSE {strunz!r} does not match KLASSE {klasse!r}")
        if species < MINIMUM_SPECIES:
            self.error(None, f"only {species} accepted mineral species, at least {MINIMUM_SPECIES} wanted")
        return species

    def run(self, text):
        if text.startswith("\ufeff"):
            self.error(1, "the file starts with a byte order mark")
        self.parse(text)
        keys = self.check_keys()
        self.check_links(keys)
        self.check_localities()
        return self.check_minerals()


def check_file(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    checker = Checker()
    species = checker.run(text)
    return checker, species


def main(argv):
    paths = argv[1:] or [os.path.join(os.path.dirname(os.path.abspath(__file__)), "catalogue.sql")]
    failed = False
    for path in paths:
        checker, species = check_file(path)
        for text in checker.errors:
            print(f"{path}: {text}")
        counts = {table: len(checker.rows(table)) for table in COLUMNS}
        summary = ", ".join(f"{table} {n}" for table, n in counts.items())
        print(f"{path}: {len(checker.statements)} statements ({summary}; {species} mineral species), "
              f"{len(checker.errors)} faults")
        failed = failed or bool(checker.errors)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
