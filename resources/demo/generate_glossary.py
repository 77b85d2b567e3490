#!/usr/bin/env python3
"""Turns the demo glossary (glossary.txt beside this script) into glossary.sql: one INSERT into
T_GLOSSAR per entry, keys from 1 in the order of the file, the explanation as RTF.

Run: python3 resources/demo/generate_glossary.py   (writes glossary.sql beside this script)

Markup of glossary.txt: "== Term" starts an entry; each other non-empty line is a paragraph;
"- " starts a bullet item, "# " a numbered item; **bold**, //italic//, _{subscript},
^{superscript} within a line; lines starting with "#" before the first entry are comments.
"""

import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "glossary.txt")
TARGET = os.path.join(HERE, "glossary.sql")

HEADER = (r"{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Arial;}{\f1\fnil\fcharset2 Symbol;}}"
          r"\f0\fs20 ")
MARKUP = re.compile(r"\*\*(.+?)\*\*|//(.+?)//|_\{(.+?)\}|\^\{(.+?)\}")
GROUPS = (r"{\b ", r"{\i ", r"{\sub ", r"{\super ")


def parse(text):
    """The entries of the source as (term, [(kind, line)]) with kind "p", "bullet" or "number"."""
    entries = []
    for raw in text.splitlines():
        line = raw.strip()
        if line.startswith("== "):
            entries.append((line[3:].strip(), []))
        elif not entries or not line:
            continue  # comments before the first entry, blank lines between paragraphs
        elif line.startswith("- "):
            entries[-1][1].append(("bullet", line[2:]))
        elif line.startswith("# "):
            entries[-1][1].append(("number", line[2:]))
        else:
            entries[-1][1].append(("p", line))
    return entries


def escape(text):
    out = []
    for ch in text:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ord(ch) < 0x80:
            out.append(ch)
        else:
            try:
                out.append("\\'%02x" % ch.encode("cp1252")[0])
            except UnicodeEncodeError:
                out.append("\\u%d?" % ord(ch))  # written all the same; the checker objects
    return "".join(out)


def inline(text):
    """RTF of one line with its markup."""
    match = MARKUP.search(text)
    if not match:
        return escape(text)
    group = next(i for i in range(4) if match.group(i + 1) is not None)
    return (escape(text[:match.start()]) + GROUPS[group] + inline(match.group(group + 1)) + "}"
            + inline(text[match.end():]))


def plain(text):
    """The line as the reader sees it, without markup."""
    return MARKUP.sub(lambda m: next(g for g in m.groups() if g is not None), text)


def rtf(paragraphs):
    out = [HEADER]
    number = 0
    for kind, line in paragraphs:
        if kind == "bullet":
            out.append(r"\pard\fi-300\li600\sa40{\pntext\f1 \'b7\tab}"
                       r"{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb \'b7}}")
        elif kind == "number":
            number += 1
            out.append(r"\pard\fi-300\li600\sa40{\pntext\f0 %d.\tab}"
                       r"{\*\pn\pnlvlbody\pnf0\pnindent0\pnstart1\pndec{\pntxta.}}" % number)
        else:
            out.append(r"\pard\sa120 ")
        if kind != "number":
            number = 0
        out.append(inline(line) + "\\par\n")
    out.append("}")
    return "".join(out)


def sql(entries):
    quote = lambda s: "'" + s.replace("'", "''") + "'"
    lines = ["-- The demo glossary, generated from glossary.txt by generate_glossary.py: do not edit by hand.", ""]
    for key, (term, paragraphs) in enumerate(entries, start=1):
        lines.append("INSERT INTO T_GLOSSAR (ID, CAPTION, CONTENT_RTF) VALUES (%d, %s, %s);"
                     % (key, quote(term), quote(rtf(paragraphs))))
    return "\n".join(lines) + "\n"


def generated():
    with open(SOURCE, encoding="utf-8") as f:
        return sql(parse(f.read()))


if __name__ == "__main__":
    with open(TARGET, "w", encoding="utf-8") as f:
        f.write(generated())
