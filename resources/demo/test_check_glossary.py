"""The glossary checker finds the faults it is there for (run by ctest through unittest discovery)."""

import unittest

import check_glossary
import generate_glossary as gen

GOOD = "\n".join("== Begriff %d\nErster Satz. Zweiter Satz." % i for i in range(60))
GOOD += "\n== Transparenz\nEins. Zwei.\n== Doppelbrechung\nEins. Zwei.\n== Gang\nEins. Zwei.\n"
GOOD += "== Erzgang\nEins. Zwei.\n== Mohshärte\nDie Skala:\n# Talk\n# Gips\nEnde der Liste.\n"


def faults(source, sql=None):
    return check_glossary.check(source, gen.sql(gen.parse(source)) if sql is None else sql)


class CheckGlossary(unittest.TestCase):
    def test_sound_glossary_passes(self):
        self.assertEqual(faults(GOOD), [])

    def test_each_fault_is_found(self):
        cases = {
            "Strasse": ("Strasse", "Die Straße. Zwei."),
            "Sätze": ("Einsam", "Nur ein Satz."),
            "Abkürzung": ("Kurz", "Das ist z. B. kurz. Zwei."),
            "gang": ("Gangart", "Eins. Zwei."),
            "Windows-1252": ("Pfeil", "Eins \u2192 zwei. Drei."),
            "nicht geschlossen": ("Fett", "**Eins. Zwei."),
        }
        for expected, (term, text) in cases.items():
            with self.subTest(expected):
                found = faults(GOOD + "== %s\n%s\n" % (term, text))
                self.assertTrue(any(expected in f for f in found), found)

    def test_missing_term_stale_sql_and_too_few_entries_are_found(self):
        self.assertTrue(any("'Gang' fehlt" in f for f in faults(GOOD.replace("== Gang\n", "== Spalte\n"))))
        self.assertTrue(any("nicht aktuell" in f for f in faults(GOOD, sql="")))
        self.assertTrue(any("mindestens 60" in f for f in faults("== Gang\nEins. Zwei.\n")))


if __name__ == "__main__":
    unittest.main()
