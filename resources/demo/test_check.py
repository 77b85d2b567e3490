#!/usr/bin/env python3
"""Tests of the demo data checker and of the committed demo data.

Run: python3 -m unittest discover -s resources/demo -p 'test_*.py'
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import check      # noqa: E402
import generate   # noqa: E402

MINERAL = "INSERT INTO THAUPTMINERAL (MINKEY, HMINNAME, IMA_STATUS) VALUES ({key}, '{name}', 'anerkannt (G)');"
SHEET = "INSERT INTO TKARTE (KARTKEY, MASSSTAB, KARTENNAME, OK, UK, LK, RK) VALUES ('1270', 25000, 'Binntal', 146.0, 134.0, 655.0, 672.5);"
LOCALITY = ("INSERT INTO TFUNDORT (FO_KEY, FO_FUNDORT, FO_KANTON, FO_KOORD1, FO_KOORD6, FO_KARTE) "
            "VALUES (0, 'Lengenbach', 'VS', 660200.0, 135000.0, '1270');")
LINK = "INSERT INTO T_FO_MIN_LINK (ID, FO_KEY, MIN_KEY) VALUES (0, 0, 0);"


def errors_of(*lines):
    checker = check.Checker()
    checker.run("\n".join(lines) + "\n")
    return checker.errors


class CheckerFindsFaults(unittest.TestCase):
    """Each case is a small file with one fault; the checker must name it."""

    CASES = [
        ("value count",
         ["INSERT INTO TPICCAT (PICCATID, CAPTION) VALUES (1);"], "2 columns but 1 values"),
        ("text too long for its column",
         ["INSERT INTO TKARTE (KARTKEY, MASSSTAB) VALUES ('12700', 25000);"], "5 characters, at most 4"),
        ("canton longer than its column",
         [MINERAL.format(key=0, name="Pyrit"), SHEET,
          LOCALITY.replace("'VS'", "'Wallis123'"), LINK], "9 characters, at most 8"),
        ("number in a text column",
         ["INSERT INTO TPICCAT (PICCATID, CAPTION) VALUES (1, 2);"], "is text but holds 2"),
        ("text in a number column",
         ["INSERT INTO TPICCAT (PICCATID, CAPTION) VALUES ('1', 'Stufe');"], "is an integer"),
        ("unknown column",
         ["INSERT INTO TPICCAT (PICCATID, NAME) VALUES (1, 'Stufe');"], "unknown column TPICCAT.NAME"),
        ("unknown table",
         ["INSERT INTO TBILD (ID) VALUES (1);"], "unknown table TBILD"),
        ("repeated key",
         [MINERAL.format(key=0, name="Pyrit"), MINERAL.format(key=0, name="Quarz")], "repeats the key"),
        ("keys not from 0",
         [MINERAL.format(key=1, name="Pyrit")], "not 0, 1, 2"),
        ("link to a missing mineral",
         [MINERAL.format(key=0, name="Pyrit"), SHEET, LOCALITY, LINK.replace("0, 0, 0", "0, 0, 7")],
         "missing mineral MINKEY 7"),
        ("link to a missing locality",
         [MINERAL.format(key=0, name="Pyrit"), LINK.replace("0, 0, 0", "0, 3, 0")], "missing locality FO_KEY 3"),
        ("map sheet not in TKARTE",
         [MINERAL.format(key=0, name="Pyrit"), LOCALITY, LINK], "map sheet '1270' is not in TKARTE"),
        ("locality outside its map sheet",
         [MINERAL.format(key=0, name="Pyrit"), SHEET, LOCALITY.replace("660200.0", "600000.0"), LINK],
         "lies outside map sheet 1270"),
        ("canton code unknown",
         [MINERAL.format(key=0, name="Pyrit"), SHEET, LOCALITY.replace("'VS'", "'XX'"), LINK],
         "'XX' is not one of the 26"),
        ("cantons missing",
         [MINERAL.format(key=0, name="Pyrit"), SHEET, LOCALITY, LINK], "cantons without a locality: AG, AI"),
        ("character outside Windows-1252",
         ["INSERT INTO THAUPTMINERAL (MINKEY, HMINNAME, FORMEL) VALUES (0, 'Quarz', 'SiO₂');"], "Windows-1252"),
        ("comment inside a statement",
         ["INSERT INTO TPICCAT (PICCATID, CAPTION) VALUES (1, 'Stufe'); -- Bilder"], "outside a text literal"),
        ("statement over two lines",
         ["INSERT INTO TPICCAT (PICCATID, CAPTION)", "VALUES (1, 'Stufe');"], "not a single-line"),
        ("unclosed text",
         ["INSERT INTO TPICCAT (PICCATID, CAPTION) VALUES (1, 'Stufe);"], "not closed"),
        ("hardness range reversed",
         ["INSERT INTO THAUPTMINERAL (MINKEY, HMINNAME, HAERTE, HAERTE_BIS) VALUES (0, 'Quarz', 7.0, 6.0);"],
         "are not a range"),
        ("hardness off the Mohs scale",
         ["INSERT INTO THAUPTMINERAL (MINKEY, HMINNAME, HAERTE, HAERTE_BIS) VALUES (0, 'Quarz', 11.0, 11.0);"],
         "not on the Mohs scale"),
        ("element symbol unknown",
         ["INSERT INTO THAUPTMINERAL (MINKEY, HMINNAME, ELEMENTE) VALUES (0, 'Quarz', 'Si, Ox');"],
         "Ox in ELEMENTE"),
        ("see-also names no mineral",
         ["INSERT INTO THAUPTMINERAL (MINKEY, HMINNAME, SIEHE) VALUES (0, 'Bergkristall', 'Quartz');"],
         "SIEHE names 'Quartz'"),
        ("empty text instead of NULL",
         ["INSERT INTO TPICCAT (PICCATID, CAPTION) VALUES (1, '');"], "empty text is stored as NULL"),
        ("too few minerals",
         [MINERAL.format(key=0, name="Pyrit")], "only 1 accepted mineral species"),
    ]

    def test_names_each_fault(self):
        for name, lines, expected in self.CASES:
            with self.subTest(name):
                errors = errors_of(*lines)
                self.assertTrue(any(expected in e for e in errors), f"{expected!r} not in {errors}")

    def test_reads_doubled_quotes_and_dashes_inside_text(self):
        errors = errors_of("INSERT INTO TPICCAT (PICCATID, CAPTION) VALUES (1, 'Val-d''Illiez -- Dünnschliff');")
        self.assertFalse([e for e in errors if "TPICCAT" in e or "literal" in e or "value" in e], errors)
        checker = check.Checker()
        checker.run("INSERT INTO TPICCAT (PICCATID, CAPTION) VALUES (1, 'Val-d''Illiez -- Dünnschliff');\n")
        self.assertEqual(checker.rows("TPICCAT")[0].row["CAPTION"], "Val-d'Illiez -- Dünnschliff")

    def test_reports_line_numbers(self):
        errors = errors_of("-- Kommentar", "", "INSERT INTO TPICCAT (PICCATID, CAPTION) VALUES (1);")
        self.assertTrue(any(e.startswith("line 3:") for e in errors), errors)


class DemoCatalogue(unittest.TestCase):
    def test_committed_file_passes_the_checker(self):
        checker, species = check.check_file(generate.OUTPUT)
        self.assertEqual(checker.errors, [])
        self.assertGreaterEqual(species, 150)
        self.assertGreaterEqual(len(checker.rows("TFUNDORT")), 60)

    def test_committed_file_is_what_the_generator_writes(self):
        with open(generate.OUTPUT, encoding="utf-8") as f:
            self.assertEqual(f.read(), generate.render(), "catalogue.sql is stale: run generate.py")

    def test_swiss_grid_conversion_matches_known_points(self):
        # The old observatory of Bern is the origin of LV03 (600000 / 200000); Zürich main station
        # lies at about 683300 / 248000.
        for (lat, lon), (east, north) in [((46.95108, 7.43864), (600000, 200000)),
                                          ((47.37817, 8.54017), (683300, 248100))]:
            e, n = generate.lv03(lat, lon)
            self.assertAlmostEqual(e, east, delta=150)
            self.assertAlmostEqual(n, north, delta=150)

    def test_map_sheet_grid_matches_known_sheets(self):
        # Known sheets of the national map 1:25,000 and a point well inside each.
        for (east, north), sheet in [((600000, 200000), "1166"),    # Bern
                                     ((683300, 248100), "1091"),    # Zürich
                                     ((611500, 267500), "1047"),    # Basel
                                     ((500000, 117800), "1301"),    # Genève
                                     ((717100, 95800), "1353")]:    # Lugano
            self.assertEqual(generate.sheet_of(east, north), sheet)


if __name__ == "__main__":
    unittest.main()
