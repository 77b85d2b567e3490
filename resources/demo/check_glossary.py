#!/usr/bin/env python3
"""Checks the demo glossary before the program loads it.

Run: python3 resources/demo/check_glossary.py

glossary.sql must be what generate_glossary.py makes of glossary.txt. Every entry: a unique term
of at most 100 characters that Windows-1252 can hold; 2 to 8 sentences of explanation (list items
do not count); Swiss spelling without the sharp s; no abbreviation that hides where a sentence
ends. The glossary holds at least 60 entries, among them the terms the program looks up by name,
and only "Gang" and "Erzgang" contain "gang" (the look-up's example). Each RTF document is a
balanced group. Exit status 0 when all holds, 1 otherwise, with one line per fault.
"""

import re
import sys

import generate_glossary as gen

REQUIRED = ("Transparenz", "Doppelbrechung", "Gang", "Erzgang", "Mohshärte")
ABBREVIATIONS = re.compile(r"\b(z\. ?B|d\. ?h|u\. ?a|ca|usw|bzw|evtl|etc|Nr|vgl)\.")
SENTENCE_END = re.compile(r"[.!?](?=\s|$)")


def sentences(paragraphs):
    count = 0
    for kind, line in paragraphs:
        if kind != "p":
            continue
        text = gen.plain(line)
        count += len(SENTENCE_END.findall(text))
        if text.endswith(":"):
            count += 1  # a sentence that introduces the list below it
    return count


def balanced(document):
    depth = 0
    i = 0
    while i < len(document):
        ch = document[i]
        if ch == "\\":
            i += 2
            continue
        depth += ch == "{"
        depth -= ch == "}"
        if depth < 0:
            return False
        i += 1
    return depth == 0


def check(source_text, sql_text):
    faults = []
    entries = gen.parse(source_text)
    if sql_text != gen.sql(entries):
        faults.append("glossary.sql ist nicht aktuell: python3 resources/demo/generate_glossary.py ausführen")
    terms = [term for term, _ in entries]
    if len(entries) < 60:
        faults.append("nur %d Einträge, mindestens 60 erwartet" % len(entries))
    for term in REQUIRED:
        if term not in terms:
            faults.append("der Eintrag %r fehlt" % term)
    seen = set()
    for term, paragraphs in entries:
        where = "Eintrag %r" % term
        if term.lower() in seen:
            faults.append(where + ": doppelt")
        seen.add(term.lower())
        if not term or len(term) > 100:
            faults.append(where + ": Begriff leer oder länger als 100 Zeichen")
        if "gang" in term.lower() and term not in ("Gang", "Erzgang"):
            faults.append(where + ": nur «Gang» und «Erzgang» dürfen «gang» enthalten")
        if "*" in term:
            faults.append(where + ": Stern im Begriff")
        text = term + "\n" + "\n".join(line for _, line in paragraphs)
        try:
            text.encode("cp1252")
        except UnicodeEncodeError as e:
            faults.append(where + ": Zeichen ausserhalb von Windows-1252: %r" % e.object[e.start:e.end])
        if "ß" in text:
            faults.append(where + ": «ß» statt «ss»")
        if ABBREVIATIONS.search(text):
            faults.append(where + ": Abkürzung %r" % ABBREVIATIONS.search(text).group(0))
        n = sentences(paragraphs)
        if not 2 <= n <= 8:
            faults.append(where + ": %d Sätze, erwartet 2 bis 8" % n)
        if gen.plain(text).count("**") or gen.plain(text).count("//"):
            faults.append(where + ": Auszeichnung nicht geschlossen")
        if not balanced(gen.rtf(paragraphs)):
            faults.append(where + ": RTF-Gruppen nicht ausgeglichen")
    return faults


def main():
    with open(gen.SOURCE, encoding="utf-8") as f:
        source_text = f.read()
    with open(gen.TARGET, encoding="utf-8") as f:
        sql_text = f.read()
    faults = check(source_text, sql_text)
    for fault in faults:
        print(fault)
    print("%d Einträge geprüft, %d Fehler" % (len(gen.parse(source_text)), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
