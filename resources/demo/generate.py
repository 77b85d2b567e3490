#!/usr/bin/env python3
"""Writes catalogue.sql, the demo catalogue: real minerals, real Swiss localities, the minerals
known from each locality, and the lookup tables of map sheets, Strunz classes and picture
categories.

Run: python3 resources/demo/generate.py   (then python3 resources/demo/check.py)

The data below are the source; catalogue.sql is written from them and committed beside them.
Values that are not well established are left as None (NULL) rather than guessed.
"""

import math
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))

# --- Strunz classification (9th edition): classes and divisions --------------------------------

STRUNZ_CLASSES = {
    1: "Elemente",
    2: "Sulfide und Sulfosalze",
    3: "Halogenide",
    4: "Oxide und Hydroxide",
    5: "Carbonate und Nitrate",
    6: "Borate",
    7: "Sulfate, Chromate, Molybdate und Wolframate",
    8: "Phosphate, Arsenate und Vanadate",
    9: "Silikate und Germanate",
    10: "Organische Verbindungen",
}

STRUNZ_DIVISIONS = {
    "1.A": "Metalle und intermetallische Verbindungen",
    "1.B": "Metallische Carbide, Silicide, Nitride und Phosphide",
    "1.C": "Halbmetalle (Metalloide) und Nichtmetalle",
    "1.D": "Nichtmetallische Carbide, Silicide, Nitride und Phosphide",
    "2.A": "Legierungen und legierungsartige Verbindungen",
    "2.B": "Metallsulfide mit M:S > 1:1 (hauptsächlich 2:1)",
    "2.C": "Metallsulfide mit M:S = 1:1 (und ähnliche)",
    "2.D": "Metallsulfide mit M:S = 3:4 und 2:3",
    "2.E": "Metallsulfide mit M:S <= 1:2",
    "2.F": "Sulfide von Arsen, Alkalien; Sulfide mit Halogenid, Oxid, Hydroxid, H2O",
    "2.G": "Sulfarsenite, Sulfantimonite, Sulfbismutite",
    "2.H": "Sulfosalze vom SnS-Archetyp",
    "2.J": "Sulfosalze vom PbS-Archetyp",
    "2.K": "Sulfarsenate, Sulfantimonate",
    "2.L": "Unklassifizierte Sulfosalze",
    "2.M": "Oxysulfosalze",
    "3.A": "Einfache Halogenide ohne H2O",
    "3.B": "Einfache Halogenide mit H2O",
    "3.C": "Komplexe Halogenide",
    "3.D": "Oxyhalogenide, Hydroxyhalogenide und verwandte Doppelhalogenide",
    "4.A": "Metall:Sauerstoff = 2:1 und 1:1",
    "4.B": "Metall:Sauerstoff = 3:4 und vergleichbare",
    "4.C": "Metall:Sauerstoff = 2:3, 3:5 und vergleichbare",
    "4.D": "Metall:Sauerstoff = 1:2 und vergleichbare",
    "4.E": "Metall:Sauerstoff < 1:2",
    "4.F": "Hydroxide (ohne V oder U)",
    "4.G": "Uranyl-Hydroxide",
    "4.H": "V[5,6]-Vanadate",
    "4.J": "Arsenite, Antimonite, Bismutite, Sulfite, Selenite, Tellurite",
    "4.K": "Iodate",
    "5.A": "Carbonate ohne zusätzliche Anionen, ohne H2O",
    "5.B": "Carbonate mit zusätzlichen Anionen, ohne H2O",
    "5.C": "Carbonate ohne zusätzliche Anionen, mit H2O",
    "5.D": "Carbonate mit zusätzlichen Anionen, mit H2O",
    "5.E": "Uranylcarbonate",
    "5.N": "Nitrate",
    "6.A": "Monoborate",
    "6.B": "Diborate",
    "6.C": "Triborate",
    "6.D": "Tetraborate",
    "6.E": "Pentaborate",
    "6.F": "Hexaborate",
    "6.G": "Heptaborate und andere Megaborate",
    "6.H": "Unklassifizierte Borate",
    "7.A": "Sulfate (Selenate usw.) ohne zusätzliche Anionen, ohne H2O",
    "7.B": "Sulfate (Selenate usw.) mit zusätzlichen Anionen, ohne H2O",
    "7.C": "Sulfate (Selenate usw.) ohne zusätzliche Anionen, mit H2O",
    "7.D": "Sulfate (Selenate usw.) mit zusätzlichen Anionen, mit H2O",
    "7.E": "Uranylsulfate",
    "7.F": "Chromate",
    "7.G": "Molybdate, Wolframate und Niobate",
    "7.H": "Uran- und Uranylmolybdate und -wolframate",
    "7.J": "Thiosulfate",
    "8.A": "Phosphate usw. ohne zusätzliche Anionen, ohne H2O",
    "8.B": "Phosphate usw. mit zusätzlichen Anionen, ohne H2O",
    "8.C": "Phosphate usw. ohne zusätzliche Anionen, mit H2O",
    "8.D": "Phosphate usw. mit zusätzlichen Anionen, mit H2O",
    "8.E": "Uranylphosphate und -arsenate",
    "8.F": "Polyphosphate, Polyarsenate, [4]-Polyvanadate",
    "9.A": "Inselsilikate (Nesosilikate)",
    "9.B": "Gruppensilikate (Sorosilikate)",
    "9.C": "Ringsilikate (Cyclosilikate)",
    "9.D": "Ketten- und Bandsilikate (Inosilikate)",
    "9.E": "Schichtsilikate (Phyllosilikate)",
    "9.F": "Gerüstsilikate (Tektosilikate) ohne zeolithisches H2O",
    "9.G": "Gerüstsilikate (Tektosilikate) mit zeolithischem H2O; Zeolithe",
    "9.H": "Unklassifizierte Silikate",
    "9.J": "Germanate",
    "10.A": "Salze organischer Säuren",
    "10.B": "Kohlenwasserstoffe",
    "10.C": "Verschiedene organische Mineralien",
}

# --- Minerals ---------------------------------------------------------------------------------

G = "anerkannt (G)"     # grandfathered: described before 1959, accepted by the IMA
RN = "anerkannt (Rn)"   # accepted under a name given or changed by the IMA
A = "anerkannt (A)"     # approved by the IMA after 1959
VARIETY = "Varietät"
GROUP = "Gruppenname"
SERIES = "Serienname"
SYNONYM = "Synonym"
DISCREDITED = "diskreditiert"

MINERALS = []


def m(name, engl, formula, system, haerte, dichte, farbe, strich, glanz, bruch, spalt, transp,
      strunz, *, status=G, ima=None, tl=None, pseudo=None, siehe=None, namen=None, descr=None,
      tracht=None, tenazitaet=None, magnet=None, radio=None, elements=None):
    """One mineral. haerte and dichte are a number or a (from, to) pair; strunz is a division
    such as "9.A" or, where the division is not certain, the class number alone."""
    MINERALS.append(dict(
        name=name, engl=engl, formula=formula, system=system, haerte=haerte, dichte=dichte,
        farbe=farbe, strich=strich, glanz=glanz, bruch=bruch, spalt=spalt, transp=transp,
        strunz=str(strunz), status=status,
        ima=ima if ima is not None else (engl if status in (G, RN) else None),
        tl=tl, pseudo=pseudo, siehe=siehe, namen=namen, descr=descr, tracht=tracht,
        tenazitaet=tenazitaet, magnet=magnet, radio=radio, elements=elements))


def alias(name, siehe, status, engl, *, same_species=False, farbe=None, pseudo=None, descr=None, namen=None):
    """A variety, synonym, group or old name that points to the mineral to look at (SIEHE). A
    variety or synonym of one species shares that species' properties; a group does not."""
    parent = next(mineral for mineral in MINERALS if mineral["name"] == siehe)
    if same_species:
        copied = {k: parent[k] for k in ("formula", "system", "haerte", "dichte", "strich", "glanz", "bruch",
                                         "spalt", "transp", "elements")}
        m(name, engl, copied["formula"], copied["system"], copied["haerte"], copied["dichte"],
          farbe or parent["farbe"], copied["strich"], copied["glanz"], copied["bruch"], copied["spalt"],
          copied["transp"], parent["strunz"], status=status, siehe=siehe, pseudo=pseudo, descr=descr, namen=namen,
          elements=copied["elements"])
    else:
        m(name, engl, None, None, None, None, farbe, None, None, None, None, None, parent["strunz"],
          status=status, siehe=siehe, pseudo=pseudo, descr=descr, namen=namen)


LENGENBACH = "Lengenbach, Binntal, Wallis (Schweiz)"
KLUFT = "Typisches Mineral der alpinen Zerrklüfte der Schweizer Alpen."

# Class 1: elements
m("Gold", "Gold", "Au", "kubisch", (2.5, 3), (15.5, 19.3), "goldgelb", "goldgelb", "Metallglanz",
  "hakig", "keine", "opak", "1.A", tenazitaet="hämmerbar, dehnbar",
  descr="In der Schweiz als Seifengold in Flüssen (Napfgebiet, Rhein, Allondon) und in Quarzgängen (Gondo, Sessa).")
m("Silber", "Silver", "Ag", "kubisch", (2.5, 3), (10.1, 11.1), "silberweiss, anlaufend grau bis schwarz",
  "silberweiss", "Metallglanz", "hakig", "keine", "opak", "1.A", tenazitaet="hämmerbar, dehnbar")
m("Kupfer", "Copper", "Cu", "kubisch", (2.5, 3), (8.94, 8.95), "kupferrot, anlaufend braun", "kupferrot",
  "Metallglanz", "hakig", "keine", "opak", "1.A", tenazitaet="hämmerbar, dehnbar")
m("Platin", "Platinum", "Pt", "kubisch", (4, 4.5), (14.0, 19.0), "stahlgrau bis silberweiss", "weissgrau",
  "Metallglanz", "hakig", "keine", "opak", "1.A", tenazitaet="hämmerbar, dehnbar")
m("Arsen", "Arsenic", "As", "trigonal", 3.5, (5.63, 5.78), "zinnweiss, rasch dunkelgrau anlaufend",
  "zinnweiss", "Metallglanz", "uneben", "vollkommen nach {0001}", "opak", "1.C", pseudo="Scherbenkobalt")
m("Antimon", "Antimony", "Sb", "trigonal", (3, 3.5), (6.6, 6.7), "zinnweiss", "bleigrau", "Metallglanz",
  "uneben", "vollkommen nach {0001}", "opak", "1.C")
m("Bismut", "Bismuth", "Bi", "trigonal", (2, 2.5), (9.7, 9.83), "silberweiss, rötlich angelaufen",
  "silberweiss", "Metallglanz", "uneben", "vollkommen nach {0001}", "opak", "1.C", pseudo="Wismut")
m("Graphit", "Graphite", "C", "hexagonal", (1, 2), (2.09, 2.23), "schwarz, stahlgrau", "schwarz",
  "Metallglanz bis matt", "uneben", "vollkommen nach {0001}", "opak", "1.C", tenazitaet="biegsam, nicht elastisch")
m("Diamant", "Diamond", "C", "kubisch", 10, (3.50, 3.53), "farblos, gelb, braun, grau", "weiss",
  "Diamantglanz", "muschelig", "vollkommen nach {111}", "durchsichtig bis durchscheinend", "1.C")
m("Schwefel", "Sulphur", "S", "orthorhombisch", (1.5, 2.5), 2.07, "gelb, gelbbraun", "weiss",
  "Harz- bis Fettglanz", "muschelig bis uneben", "unvollkommen", "durchsichtig bis durchscheinend", "1.C",
  ima="Sulfur")

# Class 2: sulfides and sulfosalts
m("Pyrit", "Pyrite", "FeS2", "kubisch", (6, 6.5), (4.95, 5.10), "messinggelb", "grünlich- bis bräunlichschwarz",
  "Metallglanz", "muschelig bis uneben", "undeutlich", "opak", "2.E", pseudo="Schwefelkies, Katzengold",
  namen="Von griechisch pyr (Feuer), weil er beim Anschlagen Funken gibt.",
  tracht="Würfel, Pentagondodekaeder, Oktaeder; oft gestreifte Flächen")
m("Markasit", "Marcasite", "FeS2", "orthorhombisch", (6, 6.5), (4.85, 4.90), "bronzegelb bis grünlich weiss",
  "grünlich- bis bräunlichschwarz", "Metallglanz", "uneben", "undeutlich", "opak", "2.E")
m("Pyrrhotin", "Pyrrhotite", "Fe(1-x)S", "monoklin, hexagonal", (3.5, 4.5), (4.58, 4.65), "bronzegelb bis bronzebraun",
  "grauschwarz", "Metallglanz", "uneben", "keine", "opak", "2.C", pseudo="Magnetkies", magnet="ja")
m("Chalkopyrit", "Chalcopyrite", "CuFeS2", "tetragonal", (3.5, 4), (4.1, 4.3), "messinggelb, oft bunt angelaufen",
  "grünlichschwarz", "Metallglanz", "uneben bis muschelig", "undeutlich", "opak", "2.C", pseudo="Kupferkies",
  namen="Von griechisch chalkos (Kupfer) und pyr (Feuer).")
m("Bornit", "Bornite", "Cu5FeS4", "orthorhombisch", 3, (5.06, 5.09), "kupferrot bis bronzebraun, bunt angelaufen",
  "grauschwarz", "Metallglanz", "muschelig bis uneben", "undeutlich", "opak", "2.B", pseudo="Buntkupferkies")
m("Chalkosin", "Chalcocite", "Cu2S", "monoklin", (2.5, 3), (5.5, 5.8), "bleigrau bis schwarz", "schwärzlich bleigrau",
  "Metallglanz", "muschelig", "undeutlich", "opak", "2.B", pseudo="Kupferglanz")
m("Covellin", "Covellite", "CuS", "hexagonal", (1.5, 2), (4.6, 4.76), "indigoblau", "bleigrau bis schwarz",
  "Submetallglanz", "uneben", "vollkommen nach {0001}", "opak", "2.C", pseudo="Kupferindig", tenazitaet="biegsam")
m("Galenit", "Galena", "PbS", "kubisch", (2.5, 2.75), (7.2, 7.6), "bleigrau", "bleigrau", "Metallglanz", "uneben",
  "vollkommen nach {100}", "opak", "2.C", pseudo="Bleiglanz",
  namen="Von lateinisch galena, einer alten Bezeichnung für Bleierz.", tracht="Würfel, Kubooktaeder")
m("Sphalerit", "Sphalerite", "ZnS", "kubisch", (3.5, 4), (3.9, 4.1), "gelb, braun, schwarz, rot, grün",
  "hellbraun bis gelblich weiss", "Diamant- bis Harzglanz", "muschelig", "vollkommen nach {011}",
  "durchsichtig bis durchscheinend", "2.C", pseudo="Zinkblende",
  namen="Von griechisch sphaleros (trügerisch), weil er leicht mit Bleiglanz verwechselt wurde.")
m("Wurtzit", "Wurtzite", "(Zn,Fe)S", "hexagonal", (3.5, 4), (4.0, 4.1), "braun bis schwarz", "hellbraun",
  "Harz- bis Submetallglanz", "uneben", "deutlich", "durchscheinend", "2.C")
m("Greenockit", "Greenockite", "CdS", "hexagonal", (3, 3.5), (4.8, 4.9), "gelb bis orange", "gelb bis orangerot",
  "Diamant- bis Harzglanz", "muschelig", "deutlich", "durchscheinend", "2.C")
m("Cinnabarit", "Cinnabar", "HgS", "trigonal", (2, 2.5), (8.0, 8.2), "scharlachrot", "scharlachrot",
  "Diamantglanz bis matt", "uneben", "vollkommen nach {10-10}", "durchsichtig bis durchscheinend", "2.C",
  pseudo="Zinnober")
m("Nickelin", "Nickeline", "NiAs", "hexagonal", (5, 5.5), 7.8, "hell kupferrot", "bräunlichschwarz", "Metallglanz",
  "uneben", "keine", "opak", "2.C", pseudo="Rotnickelkies")
m("Millerit", "Millerite", "NiS", "trigonal", (3, 3.5), (5.3, 5.5), "messinggelb", "grünlichschwarz", "Metallglanz",
  "uneben", "vollkommen", "opak", "2.C", tracht="haarförmige, nadelige Kristalle")
m("Alabandin", "Alabandite", "MnS", "kubisch", (3.5, 4), (4.0, 4.1), "eisenschwarz", "grün", "Submetallglanz",
  "uneben", "vollkommen nach {100}", "opak", "2.C")
m("Stannit", "Stannite", "Cu2FeSnS4", "tetragonal", (3.5, 4), (4.3, 4.5), "stahlgrau bis eisenschwarz", "schwarz",
  "Metallglanz", "uneben", "undeutlich", "opak", "2.C", pseudo="Zinnkies")
m("Acanthit", "Acanthite", "Ag2S", "monoklin", (2, 2.5), (7.2, 7.4), "bleigrau bis eisenschwarz", "schwarz",
  "Metallglanz", "uneben", "undeutlich", "opak", "2.B", pseudo="Silberglanz", tenazitaet="schneidbar")
m("Pentlandit", "Pentlandite", "(Fe,Ni)9S8", "kubisch", (3.5, 4), (4.6, 5.0), "bronzegelb", "bronzebraun",
  "Metallglanz", "muschelig", "keine", "opak", "2.B")
m("Stibnit", "Stibnite", "Sb2S3", "orthorhombisch", 2, 4.63, "bleigrau", "bleigrau", "Metallglanz", "muschelig",
  "vollkommen nach {010}", "opak", "2.D", pseudo="Antimonit, Grauspiessglanz", tracht="langprismatisch, spiessig")
m("Bismuthinit", "Bismuthinite", "Bi2S3", "orthorhombisch", 2, (6.8, 7.2), "bleigrau bis zinnweiss", "bleigrau",
  "Metallglanz", "uneben", "vollkommen nach {010}", "opak", "2.D", pseudo="Wismutglanz")
m("Molybdänit", "Molybdenite", "MoS2", "hexagonal", (1, 1.5), (4.62, 4.73), "bleigrau, bläulich", "bläulichgrau",
  "Metallglanz", "uneben", "vollkommen nach {0001}", "opak", "2.E", pseudo="Molybdänglanz", tenazitaet="biegsam")
m("Arsenopyrit", "Arsenopyrite", "FeAsS", "monoklin", (5.5, 6), (5.9, 6.2), "silberweiss bis stahlgrau",
  "grauschwarz", "Metallglanz", "uneben", "deutlich nach {101}", "opak", "2.E", pseudo="Arsenkies",
  descr="Beim Anschlagen riecht er nach Knoblauch (Arsen).")
m("Löllingit", "Löllingite", "FeAs2", "orthorhombisch", (5, 5.5), (7.40, 7.58), "silberweiss bis stahlgrau",
  "grauschwarz", "Metallglanz", "uneben", "deutlich", "opak", "2.E", tl="Lölling, Kärnten (Österreich)",
  ima="Löllingite")
m("Skutterudit", "Skutterudite", "CoAs3", "kubisch", (5.5, 6), (6.1, 6.9), "zinnweiss bis silbergrau", "schwarz",
  "Metallglanz", "uneben", "deutlich", "opak", "2.E", tl="Skuterud, Modum (Norwegen)")
m("Gersdorffit", "Gersdorffite", "NiAsS", "kubisch", 5.5, (5.9, 6.33), "silberweiss bis stahlgrau", "grauschwarz",
  "Metallglanz", "uneben", "vollkommen", "opak", "2.E")
m("Cobaltit", "Cobaltite", "CoAsS", "orthorhombisch", 5.5, 6.33, "silberweiss, rötlich", "grauschwarz",
  "Metallglanz", "uneben", "vollkommen", "opak", "2.E", pseudo="Kobaltglanz", tracht="pseudokubisch")
m("Realgar", "Realgar", "As4S4", "monoklin", (1.5, 2), (3.5, 3.6), "rot bis orangerot", "orangerot",
  "Harz- bis Fettglanz", "muschelig", "gut nach {010}", "durchsichtig bis durchscheinend", "2.F",
  namen="Von arabisch rahj al-ghar (Pulver der Höhle).",
  descr="Lichtempfindlich: zerfällt im Licht langsam zu gelbem Pulver (Pararealgar); dunkel aufbewahren.")
m("Auripigment", "Orpiment", "As2S3", "monoklin", (1.5, 2), (3.49, 3.52), "zitronengelb bis orangegelb",
  "hellgelb", "Harz- bis Perlmuttglanz", "uneben", "vollkommen nach {010}", "durchsichtig bis durchscheinend",
  "2.F", namen="Von lateinisch auripigmentum (Goldfarbe).", tenazitaet="biegsam")
m("Proustit", "Proustite", "Ag3AsS3", "trigonal", (2, 2.5), 5.57, "scharlachrot", "scharlachrot", "Diamantglanz",
  "muschelig bis uneben", "deutlich nach {10-11}", "durchscheinend", "2.G", pseudo="Lichtes Rotgültigerz")
m("Pyrargyrit", "Pyrargyrite", "Ag3SbS3", "trigonal", 2.5, 5.85, "dunkelrot bis schwarz", "purpurrot",
  "Diamantglanz", "muschelig", "deutlich", "durchscheinend", "2.G", pseudo="Dunkles Rotgültigerz")
m("Tennantit", "Tennantite", "(Cu,Fe,Zn)12As4S13", "kubisch", (3, 4), (4.6, 4.7), "stahlgrau bis eisenschwarz",
  "schwarz bis rötlichbraun", "Metallglanz", "uneben", "keine", "opak", "2.G", status=GROUP,
  pseudo="Fahlerz, Binnit",
  descr="Seit 2020 eine Untergruppe mit mehreren Arten, z. B. Tennantit-(Zn) und Tennantit-(Fe).")
m("Tetraedrit", "Tetrahedrite", "(Cu,Fe,Zn)12Sb4S13", "kubisch", (3.5, 4), (4.6, 5.1), "stahlgrau bis eisenschwarz",
  "schwarz bis braun", "Metallglanz", "uneben", "keine", "opak", "2.G", status=GROUP, pseudo="Fahlerz",
  descr="Seit 2020 eine Untergruppe mit mehreren Arten, z. B. Tetraedrit-(Zn) und Tetraedrit-(Fe).")
m("Bournonit", "Bournonite", "PbCuSbS3", "orthorhombisch", (2.5, 3), (5.7, 5.9), "stahlgrau bis schwarz", "stahlgrau",
  "Metallglanz", "muschelig bis uneben", "unvollkommen", "opak", "2.G", pseudo="Rädelerz")
m("Seligmannit", "Seligmannite", "PbCuAsS3", "orthorhombisch", 3, 5.44, "bleigrau bis schwarz", None,
  "Metallglanz", "muschelig", None, "opak", "2.G", tl=LENGENBACH,
  namen="Nach dem Mineraliensammler Gustav Seligmann (Koblenz).")
m("Smithit", "Smithite", "AgAsS2", "monoklin", (1.5, 2), 4.88, "rot, nachdunkelnd", "scharlachrot", "Diamantglanz",
  None, "gut nach {100}", "durchscheinend", 2, tl=LENGENBACH,
  namen="Nach dem Mineralogen George Frederick Herbert Smith (London).")
m("Trechmannit", "Trechmannite", "AgAsS2", "trigonal", (1.5, 2), None, "scharlachrot", "scharlachrot",
  "Diamantglanz", None, None, "durchscheinend", 2, tl=LENGENBACH,
  namen="Nach dem Chemiker und Mineralogen Charles Otto Trechmann.")
m("Enargit", "Enargite", "Cu3AsS4", "orthorhombisch", 3, (4.4, 4.5), "grauschwarz", "grauschwarz", "Metallglanz",
  "uneben", "vollkommen nach {110}", "opak", "2.K")
m("Dufrénoysit", "Dufrénoysite", "Pb2As2S5", "monoklin", 3, (5.5, 5.6), "bleigrau bis stahlgrau",
  "rötlich- bis schokoladenbraun", "Metallglanz", "muschelig", "vollkommen nach {010}", "opak", "2.H",
  tl=LENGENBACH, namen="Nach dem französischen Mineralogen Armand Dufrénoy.")
m("Baumhauerit", "Baumhauerite", "Pb3As4S9", "triklin", 3, 5.33, "bleigrau", "schokoladenbraun", "Metallglanz",
  "muschelig", None, "opak", "2.H", tl=LENGENBACH,
  namen="Nach dem Mineralogen und Kristallographen Heinrich Adolph Baumhauer.")
m("Sartorit", "Sartorite", "PbAs2S4", "monoklin", 3, (5.03, 5.10), "dunkel bleigrau", "schokoladenbraun",
  "Metallglanz", "muschelig", None, "opak", "2.H", tl=LENGENBACH,
  namen="Nach dem Geologen Wolfgang Sartorius von Waltershausen.")
m("Rathit", "Rathite", "(Pb,Tl)3As5S10", "monoklin", 3, (5.32, 5.42), "bleigrau", "schokoladenbraun", "Metallglanz",
  "muschelig", "vollkommen nach {100}", "opak", "2.H", tl=LENGENBACH,
  namen="Nach dem Mineralogen Gerhard vom Rath (Bonn).")
m("Boulangerit", "Boulangerite", "Pb5Sb4S11", "monoklin", (2.5, 3), (6.0, 6.2), "bleigrau", "bräunlichgrau",
  "Metallglanz", "uneben", "gut nach {100}", "opak", "2.H", tracht="feinfaserig, nadelig")
m("Jamesonit", "Jamesonite", "Pb4FeSb6S14", "monoklin", 2.5, 5.63, "bleigrau", "grauschwarz", "Metallglanz",
  "uneben", "gut nach {001}", "opak", "2.H", pseudo="Federerz", tracht="haarförmig, filzig")
m("Hutchinsonit", "Hutchinsonite", "TlPbAs5S9", "orthorhombisch", (1.5, 2), 4.6, "scharlachrot bis kirschrot",
  "kirschrot", "Diamant- bis Submetallglanz", "muschelig", "gut nach {100}", "durchscheinend", 2, tl=LENGENBACH,
  namen="Nach dem Mineralogen Arthur Hutchinson (Cambridge).")
m("Lengenbachit", "Lengenbachite", None, "triklin", None, None, "stahlgrau", None, "Metallglanz", None, None,
  "opak", 2, tl=LENGENBACH, elements="Pb, Ag, Cu, As, S", tracht="dünne, biegsame Blättchen",
  namen="Nach der Grube Lengenbach im Binntal.")
m("Jordanit", "Jordanite", "Pb14(As,Sb)6S23", "monoklin", 3, (6.1, 6.4), "bleigrau, oft bunt angelaufen", "schwarz",
  "Metallglanz", "muschelig", "vollkommen nach {010}", "opak", "2.J", tl=LENGENBACH,
  namen="Nach Hermann Jordan (Saarbrücken), der die ersten Stücke lieferte.")

m("Marrit", "Marrite", "PbAgAsS3", "monoklin", None, None, "bleigrau bis stahlgrau", None, "Metallglanz", None, None,
  "opak", 2, tl=LENGENBACH, namen="Nach dem englischen Geologen John Edward Marr.")
m("Hatchit", "Hatchite", "PbTlAgAs2S5", "triklin", None, None, "bleigrau", None, "Metallglanz", None, None, "opak", 2,
  tl=LENGENBACH, namen="Nach dem englischen Geologen Frederick Henry Hatch.")
m("Wallisit", "Wallisite", "PbTlCuAs2S5", "triklin", None, None, "bleigrau", None, "Metallglanz", None, None, "opak", 2,
  status=A, tl=LENGENBACH, namen="Nach dem Kanton Wallis.")
m("Erniggliit", "Erniggliite", "SnTl2As2S6", "trigonal", None, None, "stahlgrau", None, "Metallglanz", None, None,
  "opak", 2, status=A, tl=LENGENBACH, namen="Nach dem Schweizer Mineralogen Ernst Niggli.")

# Class 3: halides
m("Halit", "Halite", "NaCl", "kubisch", (2, 2.5), 2.17, "farblos, weiss, rötlich, bläulich", "weiss", "Glasglanz",
  "muschelig", "vollkommen nach {100}", "durchsichtig", "3.A", pseudo="Steinsalz",
  descr="Wasserlöslich, salziger Geschmack. In der Schweiz aus den Salzlagern der Trias gewonnen (Bex, Schweizerhalle, Riburg).")
m("Sylvin", "Sylvite", "KCl", "kubisch", 2, 1.99, "farblos, weiss, rötlich", "weiss", "Glasglanz", "uneben",
  "vollkommen nach {100}", "durchsichtig", "3.A")
m("Fluorit", "Fluorite", "CaF2", "kubisch", 4, 3.18, "farblos, violett, grün, gelb, blau, rosa", "weiss",
  "Glasglanz", "muschelig bis splittrig", "vollkommen nach {111}", "durchsichtig bis durchscheinend", "3.A",
  pseudo="Flussspat", namen="Von lateinisch fluere (fliessen), wegen seiner Verwendung als Flussmittel.",
  descr="In den Schweizer Alpen sind rosa Oktaeder aus den Klüften des Aar- und Gotthardmassivs begehrt.",
  tracht="Würfel, Oktaeder")
m("Chlorargyrit", "Chlorargyrite", "AgCl", "kubisch", (1.5, 2.5), 5.55, "farblos, grau, violett anlaufend", "weiss",
  "Harz- bis Diamantglanz", "uneben", "keine", "durchscheinend", "3.A", pseudo="Hornsilber",
  tenazitaet="schneidbar")
m("Carnallit", "Carnallite", "KMgCl3·6H2O", "orthorhombisch", 2.5, 1.60, "farblos, weiss, rötlich", "weiss",
  "Fettglanz", "muschelig", "keine", "durchsichtig", "3.B")
m("Kryolith", "Cryolite", "Na3AlF6", "monoklin", 2.5, (2.95, 3.0), "farblos, weiss", "weiss", "Glasglanz", "uneben",
  "keine", "durchsichtig bis durchscheinend", "3.C", tl="Ivittuut (Grönland)")
m("Atacamit", "Atacamite", "Cu2Cl(OH)3", "orthorhombisch", (3, 3.5), (3.75, 3.77), "smaragd- bis schwärzlichgrün",
  "apfelgrün", "Glas- bis Diamantglanz", "muschelig", "vollkommen nach {010}", "durchsichtig bis durchscheinend",
  "3.D", tl="Atacama (Chile)")

# Class 4: oxides and hydroxides
m("Cuprit", "Cuprite", "Cu2O", "kubisch", (3.5, 4), 6.14, "rot bis dunkelrot", "bräunlichrot",
  "Diamant- bis Submetallglanz", "muschelig", "undeutlich", "durchscheinend", "4.A", pseudo="Rotkupfererz")
m("Zinkit", "Zincite", "ZnO", "hexagonal", 4, (5.64, 5.68), "orange, rot, gelb", "orangegelb", "Subdiamantglanz",
  "muschelig", "vollkommen nach {10-10}", "durchscheinend", "4.A")
m("Magnetit", "Magnetite", "Fe3O4", "kubisch", (5.5, 6.5), (5.17, 5.18), "schwarz", "schwarz", "Metallglanz",
  "muschelig", "keine", "opak", "4.B", pseudo="Magneteisenstein", magnet="ja", tracht="Oktaeder, Rhombendodekaeder",
  namen="Nach der Landschaft Magnesia (Griechenland); der Magnetismus ist nach demselben Wort benannt.")
m("Spinell", "Spinel", "MgAl2O4", "kubisch", (7.5, 8), (3.58, 3.61), "rot, rosa, blau, violett, grün, schwarz",
  "weiss", "Glasglanz", "muschelig", "undeutlich", "durchsichtig bis opak", "4.B", tracht="Oktaeder, Spinellzwillinge")
m("Gahnit", "Gahnite", "ZnAl2O4", "kubisch", (7.5, 8), (4.38, 4.6), "dunkelgrün, blaugrün, schwarz", "grau",
  "Glasglanz", "muschelig", "undeutlich", "durchscheinend bis opak", "4.B")
m("Chromit", "Chromite", "FeCr2O4", "kubisch", 5.5, (4.5, 5.09), "schwarz", "braun", "Metallglanz", "uneben", "keine",
  "opak", "4.B", pseudo="Chromeisenstein")
m("Hausmannit", "Hausmannite", "Mn3O4", "tetragonal", 5.5, (4.7, 4.87), "bräunlichschwarz", "rötlich- bis kastanienbraun",
  "Submetallglanz", "uneben", "gut nach {001}", "opak", "4.B")
m("Chrysoberyll", "Chrysoberyl", "BeAl2O4", "orthorhombisch", 8.5, (3.67, 3.83), "gelbgrün, grün, gelb", "weiss",
  "Glasglanz", "muschelig", "deutlich nach {110}", "durchsichtig bis durchscheinend", "4.B", pseudo="Alexandrit, Cymophan")
m("Korund", "Corundum", "Al2O3", "trigonal", 9, (3.95, 4.10), "farblos, grau, blau, rot, rosa, gelb", "weiss",
  "Diamant- bis Glasglanz", "muschelig", "keine", "durchsichtig bis durchscheinend", "4.C", pseudo="Rubin, Saphir",
  namen="Aus dem Tamilischen kurundam.", tracht="tonnen- oder tafelförmige sechsseitige Kristalle")
m("Hämatit", "Hematite", "Fe2O3", "trigonal", (5, 6), (4.9, 5.3), "stahlgrau, schwarz, rot", "kirschrot bis rotbraun",
  "Metallglanz bis matt", "uneben bis muschelig", "keine", "opak", "4.C",
  pseudo="Eisenglanz, Roteisenstein, Blutstein, Eisenrose",
  namen="Von griechisch haima (Blut), nach der Farbe des Pulvers.",
  descr="Die rosettenförmigen «Eisenrosen» aus dem Gotthardgebiet gehören zu den bekanntesten Schweizer Stufen.",
  tracht="tafelig, rosettenförmig (Eisenrose), nierig (Roter Glaskopf)")
m("Ilmenit", "Ilmenite", "FeTiO3", "trigonal", (5, 6), (4.68, 4.79), "eisenschwarz", "schwarz", "Metallglanz",
  "muschelig", "keine", "opak", "4.C", tl="Ilmengebirge, Ural (Russland)", pseudo="Titaneisen")
m("Arsenolith", "Arsenolite", "As2O3", "kubisch", 1.5, 3.87, "farblos, weiss", "weiss", "Glas- bis Seidenglanz",
  "muschelig", "deutlich nach {111}", "durchsichtig bis durchscheinend", "4.C")
m("Perowskit", "Perovskite", "CaTiO3", "orthorhombisch", 5.5, (3.98, 4.26), "schwarz, braun, gelb", "weiss bis grau",
  "Diamant- bis Metallglanz", "uneben bis muschelig", "undeutlich", "durchsichtig bis opak", "4.C",
  tl="Achmatowsk, Ural (Russland)", tracht="pseudokubisch",
  namen="Nach dem russischen Staatsmann und Mineraliensammler Lew Alexejewitsch Perowski.")
m("Quarz", "Quartz", "SiO2", "trigonal", 7, 2.65, "farblos, weiss, rauchbraun bis schwarz, violett, rosa, gelb",
  "weiss", "Glasglanz", "muschelig", "keine", "durchsichtig bis durchscheinend", "4.D",
  pseudo="Bergkristall, Rauchquarz, Morion, Amethyst, Citrin, Rosenquarz, Milchquarz",
  descr="Das Leitmineral der Schweizer Strahler: Bergkristall und Rauchquarz aus den Zerrklüften des Aar- und "
        "Gotthardmassivs, oft mit Adular, Chlorit, Calcit und Fluorit. Gwindel sind verdrehte Parallelverwachsungen.",
  tracht="sechsseitige Prismen mit Rhomboederflächen; Gwindel, Zepterquarze")
m("Cristobalit", "Cristobalite", "SiO2", "tetragonal", (6, 7), (2.27, 2.33), "farblos, weiss", "weiss", "Glasglanz",
  "muschelig", "keine", "durchsichtig bis durchscheinend", "4.D")
m("Rutil", "Rutile", "TiO2", "tetragonal", (6, 6.5), (4.2, 4.3), "rotbraun, rot, gelblich, schwarz", "hellbraun",
  "Diamant- bis Metallglanz", "muschelig bis uneben", "gut nach {110}", "durchscheinend bis opak", "4.D",
  namen="Von lateinisch rutilus (rötlich).", descr=KLUFT + " Auf Hämatit oft gesetzmässig aufgewachsen.",
  tracht="prismatisch, nadelig; Knie- und Sagenitzwillinge")
m("Kassiterit", "Cassiterite", "SnO2", "tetragonal", (6, 7), (6.8, 7.1), "braun, schwarz, gelblich", "weiss bis bräunlich",
  "Diamant- bis Fettglanz", "muschelig bis uneben", "unvollkommen", "durchscheinend bis opak", "4.D",
  pseudo="Zinnstein")
m("Pyrolusit", "Pyrolusite", "MnO2", "tetragonal", (2, 6.5), (4.4, 5.1), "schwarz, stahlgrau", "schwarz",
  "Metallglanz bis matt", "uneben", "vollkommen nach {110}", "opak", "4.D", pseudo="Weichmanganerz",
  tracht="meist dendritisch oder derb; Kristalle selten")
m("Anatas", "Anatase", "TiO2", "tetragonal", (5.5, 6), (3.79, 3.97), "blau, schwarz, braun, gelb",
  "weiss bis blassgelb", "Diamant- bis Metallglanz", "muschelig", "vollkommen nach {001} und {011}",
  "durchsichtig bis fast opak", "4.D",
  namen="Von griechisch anatasis (Ausdehnung), wegen der gestreckten Bipyramiden.",
  descr=KLUFT + " Die spitzen Bipyramiden aus dem Binntal und dem Tavetsch sind bekannt.",
  tracht="spitze Bipyramiden, seltener dicktafelig")
m("Brookit", "Brookite", "TiO2", "orthorhombisch", (5.5, 6), (4.08, 4.18), "braun, rotbraun, schwarz",
  "weiss bis gelblich", "Diamant- bis Metallglanz", "uneben bis muschelig", "undeutlich", "durchsichtig bis opak",
  "4.D", namen="Nach dem englischen Mineralogen Henry James Brooke.", descr=KLUFT, tracht="dünntafelig")
m("Uraninit", "Uraninite", "UO2", "kubisch", (5, 6), (6.5, 10.95), "schwarz", "bräunlichschwarz",
  "Pech- bis Submetallglanz", "muschelig", "keine", "opak", "4.D", pseudo="Pechblende", radio="ja")
m("Goethit", "Goethite", "FeO(OH)", "orthorhombisch", (5, 5.5), (3.3, 4.3), "schwarzbraun bis gelbbraun",
  "braun bis gelbbraun", "Diamantglanz bis matt", "uneben", "vollkommen nach {010}", "opak", "4.F",
  pseudo="Nadeleisenerz, Brauner Glaskopf, Limonit (z. T.)",
  namen="Nach Johann Wolfgang von Goethe, der sich auch mit Mineralogie befasste.",
  descr="Hauptbestandteil des Bohnerzes im Jura und vieler Eisenoolithe.")
m("Diaspor", "Diaspore", "AlO(OH)", "orthorhombisch", (6.5, 7), (3.3, 3.5), "farblos, weiss, grau, gelblich, rosa",
  "weiss", "Glas- bis Perlmuttglanz", "muschelig", "vollkommen nach {010}", "durchsichtig bis durchscheinend", "4.F")
m("Manganit", "Manganite", "MnO(OH)", "monoklin", 4, (4.29, 4.34), "stahlgrau bis schwarz", "rötlichbraun bis schwarz",
  "Submetallglanz", "uneben", "vollkommen nach {010}", "opak", "4.F")
m("Lepidokrokit", "Lepidocrocite", "FeO(OH)", "orthorhombisch", 5, 4.0, "rot bis rötlichbraun", "orange bis bräunlich",
  "Submetallglanz", "uneben", "vollkommen nach {010}", "durchscheinend", "4.F", pseudo="Rubinglimmer")
m("Brucit", "Brucite", "Mg(OH)2", "trigonal", (2.5, 3), (2.39, 2.40), "weiss, hellgrün, grau", "weiss",
  "Glas- bis Perlmuttglanz", "uneben", "vollkommen nach {0001}", "durchsichtig bis durchscheinend", "4.F",
  tenazitaet="biegsam")
m("Gibbsit", "Gibbsite", "Al(OH)3", "monoklin", (2.5, 3.5), (2.38, 2.42), "weiss, grau, grünlich", "weiss",
  "Glas- bis Perlmuttglanz", "uneben", "vollkommen nach {001}", "durchscheinend", "4.F", pseudo="Hydrargillit")

# Class 5: carbonates and nitrates
m("Calcit", "Calcite", "CaCO3", "trigonal", 3, 2.71, "farblos, weiss, gelb, braun, grau, rosa", "weiss", "Glasglanz",
  "muschelig", "vollkommen nach {10-11}", "durchsichtig bis durchscheinend", "5.A",
  pseudo="Kalkspat, Doppelspat, Papierspat",
  namen="Von lateinisch calx (Kalk).",
  descr="Braust mit kalter verdünnter Salzsäure. Hauptmineral von Kalkstein, Marmor, Tropfstein und Kalktuff; "
        "in alpinen Klüften oft als Papierspat.",
  tracht="Rhomboeder, Skalenoeder, Prismen, tafelig (Papierspat)")
m("Magnesit", "Magnesite", "MgCO3", "trigonal", (3.5, 4.5), (2.98, 3.02), "farblos, weiss, grau, gelblich", "weiss",
  "Glasglanz", "muschelig", "vollkommen nach {10-11}", "durchsichtig bis durchscheinend", "5.A")
m("Siderit", "Siderite", "FeCO3", "trigonal", (3.5, 4.5), (3.7, 3.96), "gelbbraun, braun, grau", "weiss",
  "Glas- bis Perlmuttglanz", "uneben bis muschelig", "vollkommen nach {10-11}", "durchscheinend", "5.A",
  pseudo="Eisenspat, Spateisenstein", tracht="sattelförmig gekrümmte Rhomboeder")
m("Rhodochrosit", "Rhodochrosite", "MnCO3", "trigonal", (3.5, 4), (3.5, 3.7), "rosa bis rot, braun", "weiss",
  "Glasglanz", "uneben", "vollkommen nach {10-11}", "durchsichtig bis durchscheinend", "5.A",
  pseudo="Manganspat, Himbeerspat")
m("Smithsonit", "Smithsonite", "ZnCO3", "trigonal", (4, 4.5), (4.4, 4.5), "weiss, grau, blau, grün, gelb, rosa",
  "weiss", "Glasglanz", "uneben", "vollkommen nach {10-11}", "durchscheinend", "5.A", pseudo="Zinkspat")
m("Aragonit", "Aragonite", "CaCO3", "orthorhombisch", (3.5, 4), (2.94, 2.95), "farblos, weiss, gelb, braun", "weiss",
  "Glasglanz", "muschelig", "deutlich nach {010}", "durchsichtig bis durchscheinend", "5.A",
  tl="Molina de Aragón (Spanien)", pseudo="Eisenblüte, Sprudelstein", tracht="nadelig, pseudohexagonale Drillinge")
m("Cerussit", "Cerussite", "PbCO3", "orthorhombisch", (3, 3.5), (6.53, 6.57), "farblos, weiss, grau", "weiss",
  "Diamantglanz", "muschelig", "deutlich nach {110}", "durchsichtig bis durchscheinend", "5.A", pseudo="Weissbleierz",
  tracht="tafelig; netz- und sternförmige Drillinge")
m("Witherit", "Witherite", "BaCO3", "orthorhombisch", (3, 3.5), 4.29, "farblos, weiss, grau", "weiss", "Glasglanz",
  "uneben", "deutlich", "durchsichtig bis durchscheinend", "5.A")
m("Strontianit", "Strontianite", "SrCO3", "orthorhombisch", 3.5, (3.74, 3.78), "farblos, weiss, grau, gelblich",
  "weiss", "Glasglanz", "uneben", "gut nach {110}", "durchsichtig bis durchscheinend", "5.A",
  tl="Strontian (Schottland)")
m("Dolomit", "Dolomite", "CaMg(CO3)2", "trigonal", (3.5, 4), (2.84, 2.86), "farblos, weiss, rosa, grau", "weiss",
  "Glas- bis Perlmuttglanz", "muschelig", "vollkommen nach {10-11}", "durchsichtig bis durchscheinend", "5.A",
  namen="Nach dem französischen Geologen Déodat de Dolomieu.",
  descr="Braust anders als Calcit nur mit warmer oder gepulvert mit kalter Salzsäure. Der Dolomitmarmor des Binntals "
        "ist das Muttergestein der Lengenbach-Sulfosalze.")
m("Ankerit", "Ankerite", "Ca(Fe,Mg,Mn)(CO3)2", "trigonal", (3.5, 4), (2.93, 3.10), "weiss, gelbbraun, grau", "weiss",
  "Glas- bis Perlmuttglanz", "uneben", "vollkommen nach {10-11}", "durchscheinend", "5.A")
m("Azurit", "Azurite", "Cu3(CO3)2(OH)2", "monoklin", (3.5, 4), (3.77, 3.89), "azurblau", "hellblau", "Glasglanz",
  "muschelig", "vollkommen nach {011}", "durchsichtig bis durchscheinend", "5.B", pseudo="Kupferlasur",
  namen="Nach der Farbe, von persisch lazward (blau).")
m("Malachit", "Malachite", "Cu2(CO3)(OH)2", "monoklin", (3.5, 4), (3.6, 4.05), "grün", "hellgrün",
  "Diamant- bis Seidenglanz, matt", "uneben bis splittrig", "vollkommen nach {-201}", "durchscheinend bis opak", "5.B",
  namen="Von griechisch malache (Malve), nach der grünen Farbe der Blätter.", tracht="nierig, traubig, faserig")
m("Hydrozinkit", "Hydrozincite", "Zn5(CO3)2(OH)6", "monoklin", (2, 2.5), (3.5, 4.0), "weiss, grau", "weiss",
  "Seidenglanz bis matt", "uneben", "vollkommen nach {100}", "durchscheinend", "5.B", pseudo="Zinkblüte")
m("Aurichalcit", "Aurichalcite", "(Zn,Cu)5(CO3)2(OH)6", "monoklin", (1, 2), (3.64, 3.96), "blassgrün bis himmelblau",
  "blassblau", "Perlmutt- bis Seidenglanz", "uneben", "vollkommen", "durchsichtig bis durchscheinend", "5.B")
m("Bastnäsit-(Ce)", "Bastnäsite-(Ce)", "Ce(CO3)F", "hexagonal", (4, 5), (4.78, 5.2), "gelb, rötlichbraun", "weiss",
  "Glas- bis Fettglanz", "uneben", "undeutlich", "durchsichtig bis durchscheinend", "5.B", status=RN,
  tl="Bastnäs, Riddarhyttan (Schweden)")
m("Nitratin", "Nitratine", "NaNO3", "trigonal", (1.5, 2), (2.24, 2.29), "farblos, weiss", "weiss", "Glasglanz",
  "muschelig", "vollkommen nach {10-11}", "durchsichtig", "5.N", pseudo="Chilesalpeter, Natronsalpeter")

# Class 6: borates
m("Colemanit", "Colemanite", "CaB3O4(OH)3·H2O", "monoklin", 4.5, 2.42, "farblos, weiss", "weiss", "Glasglanz",
  "uneben bis muschelig", "vollkommen nach {010}", "durchsichtig", "6.C")
m("Borax", "Borax", "Na2B4O5(OH)4·8H2O", "monoklin", (2, 2.5), 1.71, "farblos, weiss", "weiss", "Glasglanz",
  "muschelig", "vollkommen nach {100}", "durchsichtig bis durchscheinend", "6.D",
  descr="Wasserlöslich; verliert an trockener Luft Wasser und wird weiss und trüb (Tinkalkonit).")
m("Ulexit", "Ulexite", "NaCaB5O6(OH)6·5H2O", "triklin", 2.5, (1.95, 1.96), "farblos, weiss", "weiss",
  "Glas- bis Seidenglanz", "uneben", "vollkommen nach {010}", "durchsichtig bis durchscheinend", "6.E",
  pseudo="Fernsehstein", descr="Faserige Aggregate leiten das Licht wie Glasfasern.")

# Class 7: sulfates, chromates, molybdates, tungstates
m("Baryt", "Baryte", "BaSO4", "orthorhombisch", (3, 3.5), (4.48, 4.50), "farblos, weiss, gelblich, bläulich, braun",
  "weiss", "Glasglanz", "uneben", "vollkommen nach {001}", "durchsichtig bis durchscheinend", "7.A",
  pseudo="Schwerspat, Baryt-Rose", namen="Von griechisch barys (schwer).", tracht="dicktafelig, Rosetten")
m("Coelestin", "Celestine", "SrSO4", "orthorhombisch", (3, 3.5), (3.95, 3.97), "farblos, blassblau, weiss", "weiss",
  "Glasglanz", "uneben", "vollkommen nach {001}", "durchsichtig bis durchscheinend", "7.A")
m("Anhydrit", "Anhydrite", "CaSO4", "orthorhombisch", 3.5, (2.97, 2.98), "farblos, weiss, bläulich, violett", "weiss",
  "Glas- bis Perlmuttglanz", "uneben", "vollkommen nach {010}", "durchsichtig bis durchscheinend", "7.A",
  descr="Wandelt sich unter Wasseraufnahme in Gips um; Begleiter von Steinsalz und Gips in den Triaslagern.")
m("Anglesit", "Anglesite", "PbSO4", "orthorhombisch", (2.5, 3), (6.3, 6.4), "farblos, weiss, grau, gelb", "weiss",
  "Diamantglanz", "muschelig", "gut nach {001}", "durchsichtig bis durchscheinend", "7.A",
  tl="Parys Mountain, Anglesey (Wales)", pseudo="Bleivitriol")
m("Alunit", "Alunite", "KAl3(SO4)2(OH)6", "trigonal", (3.5, 4), (2.6, 2.9), "weiss, grau, gelblich, rötlich", "weiss",
  "Glas- bis Perlmuttglanz", "muschelig bis splittrig", "deutlich", "durchsichtig bis durchscheinend", "7.B",
  pseudo="Alaunstein")
m("Jarosit", "Jarosite", "KFe3(SO4)2(OH)6", "trigonal", (2.5, 3.5), (2.9, 3.26), "gelb, gelbbraun", "hellgelb",
  "Glas- bis Harzglanz", "uneben", "deutlich nach {0001}", "durchscheinend", "7.B",
  tl="Barranco Jaroso, Sierra Almagrera (Spanien)")
m("Brochantit", "Brochantite", "Cu4(SO4)(OH)6", "monoklin", (3.5, 4), 3.97, "smaragdgrün", "hellgrün", "Glasglanz",
  "muschelig bis uneben", "vollkommen nach {100}", "durchsichtig bis durchscheinend", "7.B")
m("Linarit", "Linarite", "PbCu(SO4)(OH)2", "monoklin", 2.5, (5.3, 5.5), "tiefblau", "hellblau", "Diamantglanz",
  "muschelig", "vollkommen nach {100}", "durchscheinend", "7.B", tl="Linares, Jaén (Spanien)")
m("Gips", "Gypsum", "CaSO4·2H2O", "monoklin", 2, (2.31, 2.33), "farblos, weiss, grau, gelblich, rötlich", "weiss",
  "Glas-, Perlmutt- bis Seidenglanz", "splittrig", "vollkommen nach {010}", "durchsichtig bis durchscheinend", "7.C",
  pseudo="Marienglas, Fasergips, Alabaster, Sandrose", tenazitaet="biegsam, nicht elastisch",
  namen="Von griechisch gypsos (Gips, Mörtel).",
  descr="Mit dem Fingernagel ritzbar (Mohshärte 2). In der Schweiz in den Triasschichten des Juras und der Voralpen.",
  tracht="tafelig, Schwalbenschwanzzwillinge, faserig")
m("Chalkanthit", "Chalcanthite", "CuSO4·5H2O", "triklin", 2.5, (2.12, 2.30), "blau", "weiss", "Glasglanz", "muschelig",
  "undeutlich", "durchsichtig bis durchscheinend", "7.C", pseudo="Kupfervitriol", descr="Wasserlöslich.")
m("Melanterit", "Melanterite", "FeSO4·7H2O", "monoklin", 2, (1.89, 1.90), "grün, blaugrün", "weiss", "Glasglanz",
  "muschelig", "vollkommen nach {001}", "durchsichtig bis durchscheinend", "7.C", pseudo="Eisenvitriol",
  descr="Wasserlöslich; entsteht aus verwitterndem Pyrit und Markasit.")
m("Epsomit", "Epsomite", "MgSO4·7H2O", "orthorhombisch", (2, 2.5), (1.67, 1.68), "farblos, weiss", "weiss",
  "Glasglanz", "muschelig", "vollkommen nach {010}", "durchsichtig bis durchscheinend", "7.C",
  tl="Epsom, Surrey (England)", pseudo="Bittersalz", descr="Wasserlöslich, bitterer Geschmack.")
m("Goslarit", "Goslarite", "ZnSO4·7H2O", "orthorhombisch", (2, 2.5), 1.97, "farblos, weiss", "weiss", "Glasglanz",
  "muschelig", "vollkommen nach {010}", "durchsichtig bis durchscheinend", "7.C",
  tl="Rammelsberg, Goslar (Deutschland)", pseudo="Zinkvitriol")
m("Krokoit", "Crocoite", "PbCrO4", "monoklin", (2.5, 3), (5.97, 6.02), "orangerot", "orangegelb",
  "Diamant- bis Glasglanz", "muschelig bis uneben", "deutlich nach {110}", "durchscheinend", "7.F",
  tl="Beresowsk, Ural (Russland)", pseudo="Rotbleierz")
m("Wulfenit", "Wulfenite", "PbMoO4", "tetragonal", (2.75, 3), (6.5, 7.5), "orange, gelb, honigbraun", "weiss",
  "Diamant- bis Harzglanz", "uneben bis muschelig", "deutlich nach {011}", "durchsichtig bis durchscheinend", "7.G",
  tl="Bleiberg, Kärnten (Österreich)", pseudo="Gelbbleierz",
  namen="Nach dem österreichischen Naturforscher Franz Xaver von Wulfen.", tracht="dünn- bis dicktafelig")
m("Scheelit", "Scheelite", "CaWO4", "tetragonal", (4.5, 5), (5.9, 6.1), "farblos, weiss, gelb, braun, orange", "weiss",
  "Glas- bis Diamantglanz", "uneben bis muschelig", "deutlich nach {101}", "durchsichtig bis durchscheinend", "7.G",
  pseudo="Tungstein", namen="Nach dem schwedischen Chemiker Carl Wilhelm Scheele.",
  descr="Leuchtet unter kurzwelligem UV-Licht bläulich weiss.")
m("Ferberit", "Ferberite", "FeWO4", "monoklin", (4, 4.5), (7.4, 7.6), "schwarz", "schwarz bis bräunlichschwarz",
  "Submetallglanz", "uneben", "vollkommen nach {010}", "opak", "7.G", pseudo="Wolframit (Fe-reich)")
m("Hübnerit", "Hübnerite", "MnWO4", "monoklin", (4, 4.5), (7.12, 7.18), "rotbraun bis schwarz", "rötlichbraun",
  "Harz- bis Submetallglanz", "uneben", "vollkommen nach {010}", "durchscheinend", "7.G", pseudo="Wolframit (Mn-reich)")

# Class 8: phosphates, arsenates, vanadates
m("Monazit-(Ce)", "Monazite-(Ce)", "Ce(PO4)", "monoklin", (5, 5.5), (4.98, 5.43), "gelb, braun, rotbraun", "weiss",
  "Harz- bis Glasglanz", "muschelig bis uneben", "deutlich nach {100}", "durchscheinend", "8.A", status=RN,
  radio="schwach", namen="Von griechisch monazein (allein sein), wegen seiner Seltenheit.",
  descr="Enthält meist etwas Thorium. " + KLUFT)
m("Xenotim-(Y)", "Xenotime-(Y)", "Y(PO4)", "tetragonal", (4, 5), (4.4, 5.1), "braun, gelb, rötlich", "weiss bis hellbraun",
  "Glas- bis Harzglanz", "uneben bis splittrig", "gut nach {100}", "durchscheinend bis opak", "8.A", status=RN,
  namen="Von griechisch kenos (leer) und time (Ehre), verschrieben zu Xenotim.",
  descr="Im Binntal in Kluftparagenesen mit Anatas und Monazit bekannt.")
m("Fluorapatit", "Fluorapatite", "Ca5(PO4)3F", "hexagonal", 5, (3.1, 3.25), "farblos, grün, gelb, blau, violett",
  "weiss", "Glasglanz", "muschelig", "undeutlich nach {0001}", "durchsichtig bis durchscheinend", "8.B",
  pseudo="Apatit, Spargelstein",
  namen="Apatit von griechisch apatao (täuschen), weil er oft mit anderen Mineralien verwechselt wurde.",
  descr=KLUFT + " Farblose bis rosa Tafeln aus den Klüften des Gotthardgebiets.", tracht="prismatisch bis dicktafelig")
m("Hydroxylapatit", "Hydroxylapatite", "Ca5(PO4)3(OH)", "hexagonal", 5, (3.14, 3.21), "weiss, grau, gelblich, grünlich",
  "weiss", "Glasglanz", "muschelig", "undeutlich", "durchsichtig bis durchscheinend", "8.B", status=RN,
  descr="Der mineralische Hauptbestandteil von Knochen und Zähnen.")
m("Pyromorphit", "Pyromorphite", "Pb5(PO4)3Cl", "hexagonal", (3.5, 4), (6.5, 7.1), "grün, gelb, braun, orange", "weiss",
  "Harz- bis Diamantglanz", "uneben bis muschelig", "undeutlich", "durchscheinend", "8.B", pseudo="Grünbleierz",
  tracht="tonnenförmige sechsseitige Prismen")
m("Mimetesit", "Mimetite", "Pb5(AsO4)3Cl", "hexagonal", (3.5, 4), (7.1, 7.24), "gelb, orange, braun", "weiss",
  "Harz- bis Diamantglanz", "uneben", "undeutlich", "durchscheinend", "8.B", pseudo="Kampylit")
m("Vanadinit", "Vanadinite", "Pb5(VO4)3Cl", "hexagonal", (3, 4), (6.8, 6.9), "rot, orangerot, braun, gelb",
  "weiss bis gelblich", "Harz- bis Diamantglanz", "uneben", "keine", "durchsichtig bis durchscheinend", "8.B")
m("Olivenit", "Olivenite", "Cu2(AsO4)(OH)", "monoklin", 3, 4.46, "olivgrün", "olivgrün", "Glas- bis Seidenglanz",
  "muschelig", "undeutlich", "durchscheinend", "8.B")
m("Adamin", "Adamite", "Zn2(AsO4)(OH)", "orthorhombisch", 3.5, (4.32, 4.48), "gelbgrün, farblos, violett", "weiss",
  "Glasglanz", "muschelig", "gut nach {101}", "durchsichtig bis durchscheinend", "8.B",
  descr="Leuchtet unter UV-Licht oft grün.")
m("Lazulith", "Lazulite", "MgAl2(PO4)2(OH)2", "monoklin", (5.5, 6), (3.12, 3.24), "azurblau", "weiss", "Glasglanz",
  "uneben", "undeutlich", "durchscheinend", "8.B")
m("Vivianit", "Vivianite", "Fe3(PO4)2·8H2O", "monoklin", (1.5, 2), (2.67, 2.69), "farblos (frisch), blau, grün",
  "weiss, an der Luft bläulich", "Glas- bis Perlmuttglanz", "splittrig", "vollkommen nach {010}",
  "durchsichtig bis durchscheinend", "8.C", pseudo="Blaueisenerde",
  descr="Frisch farblos; dunkelt an Licht und Luft durch Oxidation des Eisens nach.", tenazitaet="biegsam")
m("Erythrin", "Erythrite", "Co3(AsO4)2·8H2O", "monoklin", (1.5, 2.5), (3.06, 3.18), "pfirsichblütenrot, rosa",
  "blassrosa", "Glas- bis Perlmuttglanz", "uneben", "vollkommen nach {010}", "durchsichtig bis durchscheinend",
  "8.C", pseudo="Kobaltblüte")
m("Annabergit", "Annabergite", "Ni3(AsO4)2·8H2O", "monoklin", (1.5, 2.5), 3.07, "apfelgrün", "blassgrün",
  "Glas- bis Perlmuttglanz", "uneben", "vollkommen nach {010}", "durchscheinend", "8.C",
  tl="Annaberg-Buchholz, Sachsen (Deutschland)", pseudo="Nickelblüte")
m("Skorodit", "Scorodite", "FeAsO4·2H2O", "orthorhombisch", (3.5, 4), (3.27, 3.28), "blaugrün, grün, braun, graublau",
  "weiss", "Glas- bis Fettglanz", "muschelig", "unvollkommen", "durchscheinend", "8.C")
m("Wavellit", "Wavellite", "Al3(PO4)2(OH,F)3·5H2O", "orthorhombisch", (3.5, 4), 2.36, "grün, gelb, weiss", "weiss",
  "Glas- bis Perlmuttglanz", "muschelig bis uneben", "vollkommen", "durchscheinend", "8.D",
  tracht="radialstrahlige Kugeln")
m("Türkis", "Turquoise", "CuAl6(PO4)4(OH)8·4H2O", "triklin", (5, 6), (2.6, 2.9), "himmelblau, blaugrün",
  "weiss bis grünlich", "Wachsglanz", "muschelig", "vollkommen (selten sichtbar)", "durchscheinend bis opak", "8.D")
m("Autunit", "Autunite", "Ca(UO2)2(PO4)2·10-12H2O", "tetragonal", (2, 2.5), (3.1, 3.2), "zitronengelb, grünlichgelb",
  "gelb", "Glas- bis Perlmuttglanz", "uneben", "vollkommen nach {001}", "durchsichtig bis durchscheinend", "8.E",
  tl="bei Autun, Saône-et-Loire (Frankreich)", radio="ja", descr="Leuchtet unter UV-Licht intensiv gelbgrün.")
m("Torbernit", "Torbernite", "Cu(UO2)2(PO4)2·12H2O", "tetragonal", (2, 2.5), 3.22, "smaragdgrün", "hellgrün",
  "Glas- bis Perlmuttglanz", "uneben", "vollkommen nach {001}", "durchsichtig bis durchscheinend", "8.E",
  radio="ja", pseudo="Kupferuranglimmer")

# Class 9: silicates, nesosilicates
m("Forsterit", "Forsterite", "Mg2SiO4", "orthorhombisch", 7, (3.21, 3.33), "grün, gelbgrün, farblos", "weiss",
  "Glasglanz", "muschelig", "unvollkommen", "durchsichtig bis durchscheinend", "9.A", pseudo="Olivin, Peridot, Chrysolith")
m("Fayalit", "Fayalite", "Fe2SiO4", "orthorhombisch", 6.5, 4.39, "gelbgrün bis braun, schwarz", "weiss",
  "Glas- bis Fettglanz", "muschelig", "mässig", "durchscheinend", "9.A")
m("Willemit", "Willemite", "Zn2SiO4", "trigonal", 5.5, (3.9, 4.2), "weiss, grün, gelb, braun", "weiss",
  "Glas- bis Harzglanz", "uneben", None, "durchsichtig bis durchscheinend", "9.A",
  descr="Leuchtet unter kurzwelligem UV-Licht kräftig grün.")
m("Phenakit", "Phenakite", "Be2SiO4", "trigonal", (7.5, 8), (2.93, 3.0), "farblos, weiss, gelblich", "weiss",
  "Glasglanz", "muschelig", "deutlich nach {11-20}", "durchsichtig", "9.A",
  namen="Von griechisch phenax (Betrüger), weil er mit Quarz verwechselt wurde.")
m("Zirkon", "Zircon", "ZrSiO4", "tetragonal", 7.5, (4.6, 4.7), "braun, rotbraun, gelb, farblos, grün", "weiss",
  "Diamant- bis Glasglanz", "muschelig", "undeutlich", "durchsichtig bis durchscheinend", "9.A",
  pseudo="Hyazinth", radio="schwach")
m("Almandin", "Almandine", "Fe3Al2(SiO4)3", "kubisch", (7, 7.5), (4.1, 4.3), "dunkelrot, rotbraun", "weiss",
  "Glas- bis Harzglanz", "muschelig", "keine", "durchsichtig bis durchscheinend", "9.A", pseudo="Granat",
  tracht="Rhombendodekaeder, Ikositetraeder")
m("Pyrop", "Pyrope", "Mg3Al2(SiO4)3", "kubisch", (7, 7.5), (3.5, 3.8), "rot, rosa, violettrot", "weiss", "Glasglanz",
  "muschelig", "keine", "durchsichtig", "9.A", pseudo="Granat, Böhmischer Granat")
m("Spessartin", "Spessartine", "Mn3Al2(SiO4)3", "kubisch", (6.5, 7.5), (4.12, 4.32), "orange, rotbraun", "weiss",
  "Glasglanz", "muschelig", "keine", "durchsichtig bis durchscheinend", "9.A", tl="Spessart, Bayern (Deutschland)",
  pseudo="Granat")
m("Grossular", "Grossular", "Ca3Al2(SiO4)3", "kubisch", (6.5, 7.5), (3.57, 3.67), "farblos, grün, gelb, orange",
  "weiss", "Glas- bis Harzglanz", "muschelig", "keine", "durchsichtig bis durchscheinend", "9.A",
  pseudo="Granat, Hessonit, Tsavorith")
m("Andradit", "Andradite", "Ca3Fe2(SiO4)3", "kubisch", (6.5, 7), (3.8, 3.9), "gelb, grün, braun, schwarz", "weiss",
  "Glas- bis Diamantglanz", "muschelig", "keine", "durchsichtig bis durchscheinend", "9.A",
  pseudo="Granat, Demantoid, Melanit, Topazolith")
m("Uwarowit", "Uvarovite", "Ca3Cr2(SiO4)3", "kubisch", (6.5, 7), (3.59, 3.85), "smaragdgrün", "weiss", "Glasglanz",
  "muschelig", "keine", "durchsichtig bis durchscheinend", "9.A", pseudo="Granat")
m("Disthen", "Kyanite", "Al2SiO5", "triklin", (4.5, 7), (3.53, 3.65), "blau, weiss, grau, grün", "weiss",
  "Glas- bis Perlmuttglanz", "splittrig", "vollkommen nach {100}", "durchsichtig bis durchscheinend", "9.A",
  pseudo="Kyanit", namen="Von griechisch dis (zweifach) und sthenos (Kraft), wegen der richtungsabhängigen Härte.",
  descr="Härte längs der Kristalle etwa 4,5, quer dazu etwa 6,5 bis 7. Am Pizzo Forno im Tessin in grossen blauen "
        "Kristallen mit Staurolith im Paragonitschiefer.", tracht="langgestreckt, flach-leistenförmig")
m("Andalusit", "Andalusite", "Al2SiO5", "orthorhombisch", (6.5, 7.5), (3.13, 3.16), "rosa, rotbraun, grau, grün",
  "weiss", "Glasglanz", "uneben", "gut nach {110}", "durchsichtig bis fast opak", "9.A", pseudo="Chiastolith")
m("Sillimanit", "Sillimanite", "Al2SiO5", "orthorhombisch", (6.5, 7.5), (3.23, 3.27), "farblos, weiss, grau, braun",
  "weiss", "Glas- bis Seidenglanz", "uneben", "vollkommen nach {010}", "durchsichtig bis durchscheinend", "9.A",
  pseudo="Fibrolith")
m("Staurolith", "Staurolite", "Fe2Al9Si4O23(OH)", "monoklin", (7, 7.5), (3.74, 3.83), "rotbraun bis schwarzbraun",
  "weiss bis grau", "Glas- bis Harzglanz", "muschelig", "deutlich nach {010}", "durchscheinend bis opak", "9.A",
  namen="Von griechisch stauros (Kreuz), nach den kreuzförmigen Zwillingen.",
  descr="Am Pizzo Forno im Tessin mit Disthen in Paragonitschiefer.", tracht="prismatisch; Durchkreuzungszwillinge")
m("Topas", "Topaz", "Al2SiO4(F,OH)2", "orthorhombisch", 8, (3.49, 3.57), "farblos, gelb, blau, rosa, braun", "weiss",
  "Glasglanz", "muschelig", "vollkommen nach {001}", "durchsichtig", "9.A")
m("Klinohumit", "Clinohumite", "Mg9(SiO4)4F2", "monoklin", 6, (3.17, 3.35), "gelb, braun, orange", "weiss",
  "Glasglanz", "muschelig", "schlecht", "durchsichtig bis durchscheinend", "9.A")
m("Chloritoid", "Chloritoid", "FeAl2O(SiO4)(OH)2", "monoklin", 6.5, (3.46, 3.80), "dunkelgrün bis schwarz",
  "graugrün", "Perlmutt- bis Glasglanz", "uneben", "vollkommen nach {001}", "durchscheinend", "9.A")
m("Titanit", "Titanite", "CaTiSiO5", "monoklin", (5, 5.5), (3.48, 3.60), "gelb, grün, braun, rötlich", "weiss",
  "Diamant- bis Harzglanz", "muschelig", "deutlich nach {110}", "durchsichtig bis durchscheinend", "9.A",
  pseudo="Sphen", namen="Nach seinem Gehalt an Titan; Sphen von griechisch sphen (Keil), nach der Kristallform.",
  descr=KLUFT + " Die grünen, keilförmigen Zwillinge aus dem Tavetsch (Val Giuv) sind berühmt.",
  tracht="keil- oder briefkuvertförmig; Kontaktzwillinge")
m("Datolith", "Datolite", "CaBSiO4(OH)", "monoklin", (5, 5.5), (2.96, 3.0), "farblos, weiss, grünlich", "weiss",
  "Glasglanz", "muschelig bis uneben", "keine", "durchsichtig bis durchscheinend", "9.A")
m("Braunit", "Braunite", "Mn2+Mn3+6(SiO4)O8", "tetragonal", (6, 6.5), (4.72, 4.83), "schwarz bis bräunlichschwarz",
  "bräunlichschwarz", "Submetallglanz", "uneben", "vollkommen nach {112}", "opak", "9.A",
  descr="Hauptmineral der Manganerze in den Radiolariten des Oberhalbsteins (Falotta, Parsettens).")

# sorosilicates
m("Hemimorphit", "Hemimorphite", "Zn4Si2O7(OH)2·H2O", "orthorhombisch", (4.5, 5), (3.4, 3.5),
  "farblos, weiss, blau, grün", "weiss", "Glasglanz", "muschelig bis uneben", "vollkommen nach {110}",
  "durchsichtig bis durchscheinend", "9.B", pseudo="Kieselzinkerz, Galmei (z. T.)",
  namen="Von griechisch hemi (halb) und morphe (Gestalt), wegen der an beiden Enden verschiedenen Kristalle.")
m("Axinit-(Fe)", "Axinite-(Fe)", "Ca2FeAl2BSi4O15(OH)", "triklin", (6.5, 7), (3.25, 3.28), "nelkenbraun, violett, grau",
  "weiss", "Glasglanz", "muschelig", "gut nach {100}", "durchsichtig bis durchscheinend", "9.B", status=RN,
  pseudo="Axinit", namen="Von griechisch axine (Beil), nach den scharfkantigen Kristallen.", tracht="beilförmig, scharfkantig")
m("Lawsonit", "Lawsonite", "CaAl2Si2O7(OH)2·H2O", "orthorhombisch", (7.5, 8), (3.05, 3.12), "farblos, weiss, bläulich",
  "weiss", "Glas- bis Fettglanz", "uneben", "vollkommen nach {010}", "durchsichtig bis durchscheinend", "9.B",
  descr="Typisch für Gesteine der Hochdruck-Metamorphose (Blauschiefer).")
m("Ilvait", "Ilvaite", "CaFe3+Fe2+2(Si2O7)O(OH)", "monoklin", (5.5, 6), (3.8, 4.1), "schwarz",
  "schwarz bis bräunlichschwarz", "Submetallglanz", "uneben", "deutlich", "opak", "9.B", tl="Elba (Italien)",
  namen="Nach Ilva, dem lateinischen Namen der Insel Elba.", pseudo="Lievrit")
m("Epidot", "Epidote", "Ca2(Al2Fe)(Si2O7)(SiO4)O(OH)", "monoklin", (6, 7), (3.38, 3.49),
  "pistaziengrün, gelbgrün, schwarzgrün", "grauweiss", "Glasglanz", "uneben bis muschelig", "vollkommen nach {001}",
  "durchsichtig bis durchscheinend", "9.B", pseudo="Pistazit",
  namen="Von griechisch epidosis (Zugabe), weil eine Prismenseite breiter ist.", descr=KLUFT,
  tracht="gestreckt prismatisch, längsgestreift")
m("Klinozoisit", "Clinozoisite", "Ca2Al3(SiO4)(Si2O7)O(OH)", "monoklin", 6.5, (3.21, 3.38), "farblos, graugrün, rosa",
  "grauweiss", "Glasglanz", "uneben", "vollkommen nach {001}", "durchsichtig bis durchscheinend", "9.B")
m("Zoisit", "Zoisite", "Ca2Al3(SiO4)(Si2O7)O(OH)", "orthorhombisch", (6, 7), (3.15, 3.36),
  "grau, grün, braun, blau, rosa", "weiss", "Glas- bis Perlmuttglanz", "uneben bis muschelig", "vollkommen nach {010}",
  "durchsichtig bis durchscheinend", "9.B", tl="Saualpe, Kärnten (Österreich)", pseudo="Tansanit, Thulit",
  namen="Nach dem Naturforscher Sigmund Zois, Freiherr von Edelstein.")
m("Allanit-(Ce)", "Allanite-(Ce)", "CaCe(Al2Fe)(Si2O7)(SiO4)O(OH)", "monoklin", (5.5, 6), (3.5, 4.2), "schwarz, braun",
  "graubraun", "Pech- bis Harzglanz", "muschelig bis uneben", "undeutlich", "durchscheinend bis opak", "9.B",
  status=RN, pseudo="Orthit", radio="schwach")
m("Vesuvian", "Vesuvianite", "Ca19(Al,Mg,Fe)13(SiO4)10(Si2O7)4(OH,F,O)10", "tetragonal", (6, 7), (3.32, 3.43),
  "braun, grün, gelb", "weiss", "Glas- bis Harzglanz", "uneben bis muschelig", "undeutlich",
  "durchsichtig bis durchscheinend", "9.B", tl="Monte Somma, Vesuv (Italien)", pseudo="Idokras")

# cyclosilicates
m("Beryll", "Beryl", "Be3Al2Si6O18", "hexagonal", (7.5, 8), (2.63, 2.92),
  "farblos, grün, blaugrün, blau, gelb, rosa", "weiss", "Glasglanz", "muschelig", "unvollkommen nach {0001}",
  "durchsichtig bis durchscheinend", "9.C", pseudo="Smaragd, Aquamarin, Heliodor, Morganit, Goshenit")
m("Cordierit", "Cordierite", "Mg2Al4Si5O18", "orthorhombisch", (7, 7.5), (2.55, 2.75), "blau, violett, grau", "weiss",
  "Glasglanz", "muschelig", "mässig nach {100}", "durchsichtig bis durchscheinend", "9.C", pseudo="Dichroit, Iolith",
  descr="Deutlich pleochroitisch: je nach Blickrichtung blau oder gelblich grau.")
m("Dioptas", "Dioptase", "CuSiO3·H2O", "trigonal", 5, (3.28, 3.35), "smaragdgrün", "grün", "Glasglanz", "muschelig",
  "vollkommen nach {10-11}", "durchsichtig bis durchscheinend", "9.C")
m("Milarit", "Milarite", "KCa2AlBe2Si12O30·H2O", "hexagonal", (5.5, 6), (2.46, 2.61), "farblos, gelblich, grünlich",
  "weiss", "Glasglanz", "muschelig bis uneben", "keine", "durchsichtig bis durchscheinend", "9.C",
  tl="Val Giuv, Tujetsch, Graubünden (Schweiz)",
  namen="Nach dem Val Milar im Tavetsch, das irrtümlich als Fundort angegeben wurde; die Stücke stammten aus dem Val Giuv.")
m("Schörl", "Schorl", "NaFe3Al6(Si6O18)(BO3)3(OH)3(OH)", "trigonal", 7, (3.18, 3.22), "schwarz", "weiss bis grau",
  "Glasglanz", "uneben bis muschelig", "keine", "opak", "9.C", pseudo="Turmalin, Schwarzer Turmalin",
  tracht="gestreifte Prismen mit dreieckigem Querschnitt")
m("Dravit", "Dravite", "NaMg3Al6(Si6O18)(BO3)3(OH)3(OH)", "trigonal", (7, 7.5), (3.03, 3.18),
  "braun, gelbbraun, schwarz, grünlich", "weiss bis hellbraun", "Glasglanz", "uneben bis muschelig", "keine",
  "durchsichtig bis durchscheinend", "9.C", tl="Dobrova bei Dravograd (Slowenien)", pseudo="Turmalin",
  namen="Nach der Drau (Drava), dem Fluss bei der Typlokalität.")
m("Elbait", "Elbaite", "Na(Li1.5Al1.5)Al6(Si6O18)(BO3)3(OH)3(OH)", "trigonal", 7.5, (2.9, 3.1),
  "farblos, rosa, grün, blau, mehrfarbig", "weiss", "Glasglanz", "uneben bis muschelig", "undeutlich",
  "durchsichtig bis durchscheinend", "9.C", tl="Elba (Italien)", pseudo="Turmalin, Rubellit, Verdelith, Indigolith")

# inosilicates
m("Enstatit", "Enstatite", "Mg2Si2O6", "orthorhombisch", (5, 6), (3.2, 3.3), "farblos, grau, grün, braun", "weiss",
  "Glas- bis Perlmuttglanz", "uneben", "gut nach {210}", "durchscheinend", "9.D", pseudo="Bronzit")
m("Diopsid", "Diopside", "CaMgSi2O6", "monoklin", (5.5, 6.5), (3.22, 3.38), "hellgrün, dunkelgrün, farblos, braun",
  "weiss bis grünlich", "Glasglanz", "uneben bis muschelig", "gut nach {110}", "durchsichtig bis durchscheinend", "9.D")
m("Hedenbergit", "Hedenbergite", "CaFeSi2O6", "monoklin", (5.5, 6.5), (3.5, 3.6), "schwarzgrün, braungrün",
  "grünlich weiss", "Glasglanz", "uneben", "gut nach {110}", "durchscheinend bis opak", "9.D")
m("Augit", "Augite", "(Ca,Mg,Fe)2(Si,Al)2O6", "monoklin", (5.5, 6), (3.19, 3.56), "schwarz, grünschwarz, braun",
  "grünlich weiss bis grau", "Glasglanz", "uneben", "gut nach {110}", "durchscheinend bis opak", "9.D")
m("Jadeit", "Jadeite", "NaAlSi2O6", "monoklin", (6, 7), (3.24, 3.43), "grün, weiss, lavendel", "weiss",
  "Glas- bis Fettglanz", "splittrig", "gut nach {110}", "durchscheinend", "9.D", pseudo="Jade (z. T.)",
  tenazitaet="sehr zäh")
m("Aegirin", "Aegirine", "NaFeSi2O6", "monoklin", 6, (3.50, 3.60), "dunkelgrün, schwarzgrün, braun", "gelblich grau",
  "Glasglanz", "uneben", "gut nach {110}", "durchscheinend bis opak", "9.D", pseudo="Akmit")
m("Spodumen", "Spodumene", "LiAlSi2O6", "monoklin", (6.5, 7), (3.03, 3.23), "farblos, rosa, grün, gelb", "weiss",
  "Glasglanz", "uneben bis splittrig", "vollkommen nach {110}", "durchsichtig bis durchscheinend", "9.D",
  pseudo="Kunzit, Hiddenit")
m("Wollastonit", "Wollastonite", "CaSiO3", "triklin", (4.5, 5), (2.86, 3.09), "weiss, grau", "weiss",
  "Glas- bis Seidenglanz", "splittrig", "vollkommen nach {100}", "durchscheinend", "9.D")
m("Rhodonit", "Rhodonite", "CaMn4Si5O15", "triklin", (5.5, 6.5), (3.57, 3.76), "rosa bis rot, oft schwarz geadert",
  "weiss", "Glasglanz", "muschelig bis uneben", "vollkommen nach {110} und {1-10}", "durchscheinend", "9.D",
  namen="Von griechisch rhodon (Rose), nach der Farbe.")
m("Tremolit", "Tremolite", "Ca2Mg5Si8O22(OH)2", "monoklin", (5, 6), (2.99, 3.03), "weiss, grau, farblos, grünlich",
  "weiss", "Glas- bis Seidenglanz", "uneben bis splittrig", "vollkommen nach {110}", "durchsichtig bis durchscheinend",
  "9.D", pseudo="Grammatit, Hornblendeasbest (z. T.)",
  namen="Nach dem Val Tremola an der Südseite des Gotthardpasses (Tessin).",
  descr="Im Dolomitmarmor von Campolungo (Tessin) in weissen, strahligen Kristallen.")
m("Aktinolith", "Actinolite", "Ca2(Mg,Fe)5Si8O22(OH)2", "monoklin", (5, 6), (3.03, 3.24), "grün, dunkelgrün",
  "weiss", "Glasglanz", "uneben bis splittrig", "vollkommen nach {110}", "durchsichtig bis durchscheinend", "9.D",
  pseudo="Strahlstein, Nephrit (z. T.)", tracht="strahlig, nadelig, faserig")
m("Magnesio-Hornblende", "Magnesio-hornblende", "Ca2(Mg4Al)(Si7Al)O22(OH)2", "monoklin", (5, 6), (3.1, 3.3),
  "dunkelgrün bis schwarz", "grau", "Glasglanz", "uneben", "vollkommen nach {110}", "durchscheinend bis opak", "9.D",
  status=RN, pseudo="Hornblende")
m("Glaukophan", "Glaucophane", "Na2(Mg3Al2)Si8O22(OH)2", "monoklin", (6, 6.5), (3.0, 3.15),
  "blau, graublau, lavendelblau", "graublau", "Glas- bis Perlmuttglanz", "muschelig bis uneben",
  "vollkommen nach {110}", "durchscheinend", "9.D",
  descr="Namengebend für die Blauschiefer; in der Schweiz in den Ophiolithen der Zone Zermatt-Saas.")
m("Prehnit", "Prehnite", "Ca2Al2Si3O10(OH)2", "orthorhombisch", (6, 6.5), (2.80, 2.95), "hellgrün, farblos, weiss, gelb",
  "weiss", "Glas- bis Perlmuttglanz", "uneben", "gut nach {001}", "durchsichtig bis durchscheinend", "9.D",
  tracht="nierig, traubig, fächerförmig")

# phyllosilicates
m("Fluorapophyllit-(K)", "Fluorapophyllite-(K)", "KCa4Si8O20F·8H2O", "tetragonal", (4.5, 5), (2.33, 2.37),
  "farblos, weiss, grünlich, rosa", "weiss", "Glas- bis Perlmuttglanz", "uneben", "vollkommen nach {001}",
  "durchsichtig bis durchscheinend", "9.E", status=RN, pseudo="Apophyllit, Fischaugenstein")
m("Talk", "Talc", "Mg3Si4O10(OH)2", "triklin, monoklin", 1, (2.58, 2.83), "weiss, grünlich, grau", "weiss",
  "Perlmutt- bis Fettglanz", "uneben", "vollkommen nach {001}", "durchscheinend", "9.E", pseudo="Speckstein, Steatit",
  tenazitaet="biegsam, nicht elastisch", descr="Härte 1 der Mohsschen Skala; fühlt sich seifig an.")
m("Pyrophyllit", "Pyrophyllite", "Al2Si4O10(OH)2", "monoklin, triklin", (1, 2), (2.65, 2.9), "weiss, grünlich, gelblich",
  "weiss", "Perlmutt- bis Fettglanz", "uneben", "vollkommen nach {001}", "durchscheinend", "9.E",
  tenazitaet="biegsam, nicht elastisch")
m("Muskovit", "Muscovite", "KAl2(AlSi3O10)(OH)2", "monoklin", (2, 2.5), (2.77, 2.88),
  "farblos, silbrig, gelblich, grünlich", "weiss", "Glas- bis Perlmuttglanz", "uneben", "vollkommen nach {001}",
  "durchsichtig bis durchscheinend", "9.E", pseudo="Hellglimmer, Kaliglimmer, Serizit, Fuchsit (Cr-haltig)",
  tenazitaet="elastisch biegsam", namen="Nach dem «Moskowitischen Glas», das früher als Fensterglas diente.")
m("Paragonit", "Paragonite", "NaAl2(AlSi3O10)(OH)2", "monoklin", 2.5, (2.78, 2.90), "farblos, weiss, gelblich",
  "weiss", "Perlmuttglanz", "uneben", "vollkommen nach {001}", "durchsichtig bis durchscheinend", "9.E",
  tl="Monte Campione bei Faido, Tessin (Schweiz)",
  namen="Von griechisch paragon (irreführend), weil er Talk oder Muskovit gleicht.",
  descr="Der Paragonitschiefer des Pizzo Forno führt grosse Disthen- und Staurolithkristalle.")
m("Phlogopit", "Phlogopite", "KMg3(AlSi3O10)(OH)2", "monoklin", (2, 2.5), (2.78, 2.85), "braun, goldbraun, grau, grün",
  "weiss", "Perlmutt- bis Submetallglanz", "uneben", "vollkommen nach {001}", "durchsichtig bis durchscheinend",
  "9.E", pseudo="Magnesiaglimmer", tenazitaet="elastisch biegsam")
m("Annit", "Annite", "KFe3(AlSi3O10)(OH)2", "monoklin", (2.5, 3), (3.1, 3.3), "schwarz, dunkelbraun, dunkelgrün",
  "weiss bis grau", "Glas- bis Submetallglanz", "uneben", "vollkommen nach {001}", "durchscheinend", "9.E",
  pseudo="Biotit (Fe-reich), Eisenglimmer", tenazitaet="elastisch biegsam")
m("Margarit", "Margarite", "CaAl2(Al2Si2O10)(OH)2", "monoklin", (3.5, 4.5), (2.99, 3.08), "rosa, weiss, grau", "weiss",
  "Perlmuttglanz", "uneben", "vollkommen nach {001}", "durchscheinend", "9.E", pseudo="Sprödglimmer",
  tenazitaet="spröde")
m("Montmorillonit", "Montmorillonite", "(Na,Ca)0.3(Al,Mg)2Si4O10(OH)2·nH2O", "monoklin", (1, 2), (2.0, 2.7),
  "weiss, grau, rosa", "weiss", "matt, erdig", "uneben", "vollkommen nach {001}", "durchscheinend bis opak", "9.E",
  tl="Montmorillon, Vienne (Frankreich)", descr="Tonmineral; quillt in Wasser stark auf (Bentonit).")
m("Klinochlor", "Clinochlore", "Mg5Al(AlSi3O10)(OH)8", "monoklin", (2, 2.5), (2.6, 3.0),
  "grün, dunkelgrün, weiss, rosa", "grünlich weiss", "Glas- bis Perlmuttglanz", "uneben", "vollkommen nach {001}",
  "durchscheinend", "9.E", pseudo="Chlorit, Pennin, Kämmererit", tenazitaet="biegsam, nicht elastisch",
  descr="Als grüner Chloritsand Überzug und Einschluss vieler Schweizer Bergkristalle.")
m("Chamosit", "Chamosite", "Fe5Al(AlSi3O10)(OH)8", "monoklin", (2, 3), (3.0, 3.4), "grün, grünschwarz, grau",
  "grünlich grau", "Glasglanz bis matt", "uneben", "vollkommen nach {001}", "durchscheinend bis opak", "9.E",
  tl="Chamoson, Wallis (Schweiz)", pseudo="Chlorit (Fe-reich)",
  namen="Nach dem Dorf Chamoson im Unterwallis.",
  descr="Bestandteil oolithischer Eisenerze (Dogger) der Schweizer Alpen und des Juras.")
m("Kaolinit", "Kaolinite", "Al2Si2O5(OH)4", "triklin", (2, 2.5), (2.6, 2.63), "weiss, gelblich", "weiss",
  "matt bis Perlmuttglanz", "erdig", "vollkommen nach {001}", "durchscheinend bis opak", "9.E",
  pseudo="Kaolin (Gestein), Porzellanerde", namen="Nach Gaoling (Kaoling) in China, einem Abbauort für Porzellanerde.")
m("Antigorit", "Antigorite", "Mg3Si2O5(OH)4", "monoklin", (2.5, 3.5), (2.5, 2.6), "grün, grünlichgrau, schwarzgrün",
  "weiss", "Fett- bis Glasglanz", "muschelig bis splittrig", "vollkommen nach {001}", "durchscheinend", "9.E",
  tl="Valle Antigorio, Piemont (Italien)", pseudo="Serpentin, Blätterserpentin",
  descr="Hauptmineral der Serpentinite, in der Schweiz etwa bei Davos und in der Zone Zermatt-Saas.")
m("Chrysotil", "Chrysotile", "Mg3Si2O5(OH)4", "monoklin", 2.5, 2.53, "weiss, grünlich, gelblich", "weiss",
  "Seidenglanz", "faserig", None, "durchscheinend", "9.E", pseudo="Serpentinasbest, Weissasbest",
  descr="Faserige Serpentinart (Asbest); Fasern nicht einatmen.", tracht="feinfaserig")
m("Chrysokoll", "Chrysocolla", "(Cu,Al)2H2Si2O5(OH)4·nH2O", "orthorhombisch", (2.5, 3.5), (1.9, 2.4),
  "blau, blaugrün", "weiss bis hellblau", "Glas- bis Fettglanz, erdig", "muschelig", "keine", "durchscheinend bis opak",
  "9.E", pseudo="Kieselkupfer")

# tectosilicates
m("Orthoklas", "Orthoclase", "KAlSi3O8", "monoklin", 6, (2.55, 2.63), "farblos, weiss, rosa, gelb", "weiss", "Glasglanz",
  "uneben bis muschelig", "vollkommen nach {001}, gut nach {010}", "durchsichtig bis durchscheinend", "9.F",
  pseudo="Kalifeldspat, Adular, Mondstein",
  namen="Von griechisch orthos (gerade) und klasis (Bruch), weil die Spaltflächen rechtwinklig aufeinanderstehen.",
  tracht="prismatisch; Karlsbader, Bavenoer und Manebacher Zwillinge")
m("Sanidin", "Sanidine", "KAlSi3O8", "monoklin", 6, (2.52, 2.62), "farblos, weiss, grau", "weiss", "Glasglanz",
  "uneben bis muschelig", "vollkommen nach {001}", "durchsichtig", "9.F")
m("Mikroklin", "Microcline", "KAlSi3O8", "triklin", (6, 6.5), (2.54, 2.57), "weiss, rosa, grün (Amazonit)", "weiss",
  "Glasglanz", "uneben", "vollkommen nach {001}", "durchscheinend", "9.F", pseudo="Amazonit, Kalifeldspat")
m("Albit", "Albite", "NaAlSi3O8", "triklin", (6, 6.5), (2.60, 2.65), "farblos, weiss, grau, bläulich", "weiss",
  "Glas- bis Perlmuttglanz", "uneben bis muschelig", "vollkommen nach {001}", "durchsichtig bis durchscheinend", "9.F",
  pseudo="Periklin, Cleavelandit, Natronfeldspat", namen="Von lateinisch albus (weiss).",
  descr=KLUFT + " In den Klüften oft als Periklin.")
m("Anorthit", "Anorthite", "CaAl2Si2O8", "triklin", (6, 6.5), (2.72, 2.75), "weiss, grau, rötlich", "weiss",
  "Glasglanz", "uneben bis muschelig", "vollkommen nach {001}", "durchsichtig bis durchscheinend", "9.F",
  tl="Monte Somma, Vesuv (Italien)")
m("Hyalophan", "Hyalophane", "(K,Ba)Al(Si,Al)3O8", "monoklin", (6, 6.5), (2.58, 2.82), "farblos, weiss, gelblich",
  "weiss", "Glasglanz", "uneben bis muschelig", "vollkommen nach {001}", "durchsichtig bis durchscheinend", "9.F",
  tl=LENGENBACH, namen="Von griechisch hyalos (Glas) und phainesthai (erscheinen), nach dem glasigen Aussehen.",
  descr="Bariumhaltiger Feldspat; im Dolomit des Lengenbachs in klaren Kristallen.")
m("Celsian", "Celsian", "BaAl2Si2O8", "monoklin", (6, 6.5), (3.10, 3.39), "farblos, weiss, gelblich", "weiss",
  "Glasglanz", "uneben", "vollkommen nach {001}", "durchsichtig bis durchscheinend", "9.F",
  namen="Nach dem schwedischen Astronomen Anders Celsius.")
m("Danburit", "Danburite", "CaB2Si2O8", "orthorhombisch", (7, 7.5), (2.97, 3.02), "farblos, gelb, rosa", "weiss",
  "Glas- bis Fettglanz", "muschelig bis uneben", "undeutlich", "durchsichtig bis durchscheinend", "9.F",
  tl="Danbury, Connecticut (USA)")
m("Nephelin", "Nepheline", "(Na,K)AlSiO4", "hexagonal", (5.5, 6), (2.55, 2.67), "farblos, weiss, grau, gelblich",
  "weiss", "Glas- bis Fettglanz", "muschelig", "undeutlich", "durchsichtig bis opak", "9.F", pseudo="Eläolith")
m("Sodalith", "Sodalite", "Na8(Al6Si6O24)Cl2", "kubisch", (5.5, 6), (2.27, 2.33), "blau, weiss, grau", "weiss",
  "Glas- bis Fettglanz", "uneben bis muschelig", "schlecht nach {110}", "durchsichtig bis durchscheinend", "9.F")
m("Lasurit", "Lazurite", "(Na,Ca)8(AlSiO4)6(SO4,S,Cl)2", "kubisch", (5, 5.5), (2.38, 2.45), "tiefblau, grünlichblau",
  "hellblau", "Glasglanz bis matt", "uneben", "unvollkommen", "durchscheinend bis opak", "9.F",
  pseudo="Lapislazuli (Gestein), Lasurstein")
m("Marialith", "Marialite", "Na4Al3Si9O24Cl", "tetragonal", (5.5, 6), (2.50, 2.62), "farblos, weiss, grau, gelb",
  "weiss", "Glasglanz", "muschelig", "deutlich", "durchsichtig bis durchscheinend", "9.F", pseudo="Skapolith")
m("Leucit", "Leucite", "KAlSi2O6", "tetragonal", (5.5, 6), (2.45, 2.50), "weiss, grau", "weiss", "Glasglanz",
  "muschelig", "undeutlich", "durchscheinend", "9.G", tracht="pseudokubische Ikositetraeder")
m("Analcim", "Analcime", "NaAlSi2O6·H2O", "kubisch", (5, 5.5), (2.24, 2.29), "farblos, weiss, grau, rosa", "weiss",
  "Glasglanz", "uneben bis muschelig", "keine", "durchsichtig bis durchscheinend", "9.G", tracht="Ikositetraeder")
m("Laumontit", "Laumontite", "CaAl2Si4O12·4H2O", "monoklin", (3.5, 4), (2.25, 2.35), "weiss, grau, rötlich", "weiss",
  "Glas- bis Perlmuttglanz", "uneben", "vollkommen nach {010} und {110}", "durchsichtig bis durchscheinend", "9.G",
  descr="Verliert an trockener Luft Wasser und zerfällt. Zeolith der alpinen Klüfte.")
m("Natrolith", "Natrolite", "Na2Al2Si3O10·2H2O", "orthorhombisch", (5, 5.5), (2.20, 2.26), "farblos, weiss", "weiss",
  "Glasglanz", "uneben", "vollkommen nach {110}", "durchsichtig bis durchscheinend", "9.G", tracht="nadelig, radialstrahlig")
m("Skolezit", "Scolecite", "CaAl2Si3O10·3H2O", "monoklin", (5, 5.5), (2.25, 2.29), "farblos, weiss", "weiss",
  "Glas- bis Seidenglanz", "uneben", "vollkommen nach {110}", "durchsichtig bis durchscheinend", "9.G",
  tracht="nadelig, radialstrahlig")
m("Chabasit-Ca", "Chabazite-Ca", "CaAl2Si4O12·6H2O", "trigonal", (4, 5), (2.05, 2.10), "farblos, weiss, gelblich, rosa",
  "weiss", "Glasglanz", "uneben", "undeutlich nach {10-11}", "durchsichtig bis durchscheinend", "9.G", status=RN,
  pseudo="Chabasit", tracht="würfelähnliche Rhomboeder")
m("Heulandit-Ca", "Heulandite-Ca", "(Ca,Na)2-3Al3(Al,Si)2Si13O36·12H2O", "monoklin", (3, 3.5), (2.1, 2.2),
  "farblos, weiss, rosa, rot", "weiss", "Glas- bis Perlmuttglanz", "uneben", "vollkommen nach {010}",
  "durchsichtig bis durchscheinend", "9.G", status=RN, pseudo="Heulandit")
m("Stilbit-Ca", "Stilbite-Ca", "NaCa4(Al9Si27O72)·28H2O", "monoklin", (3.5, 4), (2.1, 2.2), "weiss, gelblich, rosa",
  "weiss", "Glas- bis Perlmuttglanz", "uneben", "vollkommen nach {010}", "durchsichtig bis durchscheinend", "9.G",
  status=RN, pseudo="Desmin, Stilbit", tracht="garbenförmige Aggregate", descr="Zeolith der alpinen Klüfte.")

# Class 10: organic compounds
m("Whewellit", "Whewellite", "Ca(C2O4)·H2O", "monoklin", (2.5, 3), (2.21, 2.23), "farblos, weiss, gelblich, braun",
  "weiss", "Glas- bis Perlmuttglanz", "muschelig", "gut nach {-101}", "durchsichtig bis durchscheinend", "10.A",
  descr="Calciumoxalat; Bestandteil mancher Nierensteine.")
m("Mellit", "Mellite", "Al2(C6(COO)6)·16H2O", "tetragonal", (2, 2.5), 1.64, "honiggelb, braun, rötlich", "weiss",
  "Harz- bis Glasglanz", "muschelig", "undeutlich", "durchsichtig bis durchscheinend", "10.A", pseudo="Honigstein")

# Varieties, groups and old names a collector looks up: each points to the species (SIEHE).
alias("Bergkristall", "Quarz", VARIETY, "Rock crystal", same_species=True, farbe="farblos, wasserklar",
      descr="Farbloser, klarer Quarz; in den Schweizer Alpen seit Jahrhunderten von Strahlern gesucht.")
alias("Rauchquarz", "Quarz", VARIETY, "Smoky quartz", same_species=True, farbe="hell- bis dunkelbraun",
      descr="Brauner Quarz; die Farbe entsteht durch natürliche radioaktive Strahlung aus dem Nebengestein.")
alias("Morion", "Quarz", VARIETY, "Morion", same_species=True, farbe="schwarz, in dünnen Splittern braun",
      descr="Tiefschwarzer Rauchquarz, berühmt aus dem Fund am Tiefengletscher (1868).")
alias("Amethyst", "Quarz", VARIETY, "Amethyst", same_species=True, farbe="violett", descr="Violetter Quarz.")
alias("Adular", "Orthoklas", VARIETY, "Adularia", same_species=True, farbe="farblos, weiss, milchig",
      namen="Nach dem Adula-Gebirge, wie man früher das Gotthardgebiet nannte.",
      descr="Kalifeldspat der alpinen Zerrklüfte in klaren bis milchigen, rhombisch wirkenden Kristallen, oft mit "
            "Chlorit überzogen.")
alias("Periklin", "Albit", VARIETY, "Pericline", same_species=True, farbe="weiss, farblos",
      descr="Albit in gestreckten Kristallen der alpinen Klüfte.")
alias("Eisenrose", "Hämatit", VARIETY, "Iron rose", same_species=True, farbe="stahlgrau, schwarz",
      descr="Rosettenförmig verwachsene Hämatittafeln, berühmt aus dem Gotthardgebiet.")
alias("Fuchsit", "Muskovit", VARIETY, "Fuchsite", same_species=True, farbe="smaragd- bis hellgrün",
      descr="Chromhaltiger, grüner Muskovit.")
alias("Sphen", "Titanit", SYNONYM, "Sphene", same_species=True)
alias("Binnit", "Tennantit", DISCREDITED, "Binnite", same_species=True,
      descr="Historischer Name für Tennantit vom Lengenbach im Binntal.")
alias("Turmalin", "Schörl", GROUP, "Tourmaline", descr="Gruppe von Borosilikaten, u. a. Schörl, Dravit und Elbait.")
alias("Apatit", "Fluorapatit", GROUP, "Apatite",
      descr="Gruppe, u. a. Fluorapatit, Hydroxylapatit und Chlorapatit; meist ist Fluorapatit gemeint.")
alias("Chlorit", "Klinochlor", GROUP, "Chlorite",
      descr="Gruppe grüner Schichtsilikate, u. a. Klinochlor und Chamosit.")
alias("Biotit", "Phlogopit", SERIES, "Biotite",
      descr="Dunkler Glimmer der Reihe Phlogopit-Annit; kein eigenes Mineral.")
alias("Granat", "Almandin", GROUP, "Garnet",
      descr="Mineralgruppe, u. a. Almandin, Pyrop, Spessartin, Grossular, Andradit und Uwarowit.")
alias("Olivin", "Forsterit", SERIES, "Olivine", descr="Mischkristallreihe Forsterit-Fayalit.")
alias("Serpentin", "Antigorit", GROUP, "Serpentine", descr="Gruppe, u. a. Antigorit, Chrysotil und Lizardit.")
alias("Limonit", "Goethit", "Gemenge", "Limonite",
      descr="Feldbezeichnung für Brauneisenerz, ein Gemenge vor allem aus Goethit und Lepidokrokit.")
alias("Fahlerz", "Tetraedrit", GROUP, "Fahlore", descr="Alter Sammelname für Tetraedrit und Tennantit.")

# --- Localities -------------------------------------------------------------------------------
# (name, region, canton, latitude, longitude, height in m or None, description, [(mineral, note)])
# The coordinates are those of the place named, to roughly a few hundred metres; they are
# converted to the Swiss grid LV03 below and rounded to 100 m.

TL = "Typlokalität"

LOCALITIES = [
    ("Lengenbach, Binntal", "Binntal", "VS", 46.3636, 8.2203, 1670,
     "Berühmte Mineralgrube im weissen, zuckerkörnigen Dolomitmarmor bei Fäld (Imfeld) im Binntal. Bekannt für "
     "seltene, gut kristallisierte Blei-, Thallium-, Silber- und Kupfer-Sulfosalze; Typlokalität für Dutzende von "
     "Mineralarten. Heute betreut von der Forschungsgemeinschaft Lengenbach.",
     [("Dolomit", "Muttergestein: zuckerkörniger Dolomitmarmor"), ("Pyrit", None), ("Realgar", None),
      ("Auripigment", None), ("Sphalerit", "honiggelbe Kristalle"), ("Tennantit", "früher als Binnit bezeichnet"),
      ("Jordanit", TL), ("Dufrénoysit", TL), ("Baumhauerit", TL), ("Sartorit", TL), ("Rathit", TL),
      ("Seligmannit", TL), ("Hutchinsonit", TL), ("Lengenbachit", TL), ("Smithit", TL), ("Trechmannit", TL),
      ("Marrit", TL), ("Hatchit", TL), ("Wallisit", TL), ("Erniggliit", TL),
      ("Hyalophan", TL), ("Baryt", None), ("Rutil", None), ("Quarz", None)]),
    ("Goldbergwerk Gondo", "Simplon", "VS", 46.1967, 8.1397, 855,
     "Historischer Goldbergbau bei Gondo an der Simplon-Südseite; goldführende Quarzgänge mit Pyrit.",
     [("Gold", "in Quarzgängen mit Pyrit"), ("Pyrit", None), ("Quarz", None)]),
    ("Col des Planches, Mont Chemin", "Unterwallis", "VS", 46.083, 7.112, 1411,
     "Bergrücken zwischen Martigny und Sembrancher mit historischem Bergbau auf Magnetit (Eisenerz) sowie "
     "Fluorit-, Baryt- und Bleiglanzgängen.",
     [("Magnetit", "früher als Eisenerz abgebaut"), ("Fluorit", None), ("Baryt", None), ("Galenit", None)]),
    ("Salanfe, Dents du Midi", "Unterwallis", "VS", 46.146, 6.960, 1925,
     "Hochtal unter den Dents du Midi. Bekannt für eine Gold-Arsen-Vererzung mit Arsenopyrit sowie für Scheelit; "
     "im 20. Jahrhundert zeitweise bergbaulich untersucht.",
     [("Scheelit", None), ("Arsenopyrit", None), ("Gold", None), ("Quarz", None)]),
    ("Goppenstein, Lötschental", "Lötschental", "VS", 46.369, 7.754, 1216,
     "Ehemaliges Blei-Zink-Bergwerk am Eingang des Lötschentals; Bleiglanz und Zinkblende in Quarzgängen.",
     [("Galenit", None), ("Sphalerit", None), ("Quarz", None)]),
    ("Chamoson", "Unterwallis", "VS", 46.202, 7.224, None,
     "Eisenoolith des Doggers oberhalb von Chamoson, früher als Eisenerz abgebaut. Das Dorf gab dem Chamosit "
     "seinen Namen.",
     [("Chamosit", TL)]),
    ("Gletsch, Rhonegletscher", "Goms", "VS", 46.563, 8.359, 1757,
     "Gletschervorfeld des Rhonegletschers im Granit des Aarmassivs; Bergkristall und Rauchquarz aus alpinen "
     "Zerrklüften.",
     [("Quarz", "Bergkristall und Rauchquarz")]),
    ("Marmorbruch Saillon", "Unterwallis", "VS", 46.171, 7.188, None,
     "Historischer Steinbruch des gebänderten Marmors von Saillon («Marbre de Saillon»).",
     [("Calcit", "Marmor")]),
    ("Planggenstock, Göscheneralp", "Göscheneralp", "UR", 46.655, 8.470, None,
     "Fundort aussergewöhnlich grosser Rauchquarzgruppen aus einer Kluft im Aaregranit, geborgen ab 2005; die "
     "Hauptstufen sind im Naturhistorischen Museum Bern ausgestellt.",
     [("Quarz", "Rauchquarzgruppen")]),
    ("Tiefengletscher, Furka", "Furka", "UR", 46.588, 8.435, None,
     "Am Tiefengletscher wurde 1868 eine grosse Kristallhöhle mit schwarzen Rauchquarzen (Morion) ausgebeutet; "
     "viele dieser Kristalle befinden sich im Naturhistorischen Museum Bern.",
     [("Quarz", "Morion (schwarzer Rauchquarz)")]),
    ("Maderanertal", "Maderanertal", "UR", 46.776, 8.765, 1349,
     "Seitental des Reusstals bei Amsteg, seit dem 19. Jahrhundert bekannt für Kluftmineralien.",
     [("Quarz", "Bergkristall"), ("Adular", None), ("Calcit", None), ("Klinochlor", "als Chlorit in und auf Quarz")]),
    ("Göscheneralp, Dammagebiet", "Göscheneralp", "UR", 46.649, 8.495, None,
     "Strahlergebiet im Zentralen Aaregranit; Rauchquarz und rosa Fluorit aus Zerrklüften.",
     [("Quarz", "Rauchquarz"), ("Fluorit", "rosa Oktaeder")]),
    ("Pizzo Fibbia, Gotthard", "Gotthard", "TI", 46.546, 8.548, 2738,
     "Gipfel westlich des Gotthardpasses; klassischer Fundort von Hämatit in Rosettenform (Eisenrosen) mit Adular, "
     "Quarz und Rutil.",
     [("Hämatit", "Eisenrosen"), ("Adular", None), ("Quarz", None), ("Rutil", "oft auf Hämatit aufgewachsen")]),
    ("Campolungo, Leventina", "Leventina", "TI", 46.477, 8.720, 2318,
     "Zuckerkörniger Dolomitmarmor am Passo Campolungo mit Tremolit, Turmalin (Dravit) und rotem Korund.",
     [("Dolomit", "Dolomitmarmor"), ("Tremolit", "weisse, strahlige Kristalle"), ("Dravit", None),
      ("Korund", "rote bis rosa Kristalle")]),
    ("Pizzo Forno, Leventina", "Leventina", "TI", 46.442, 8.797, 2907,
     "Paragonitschiefer mit grossen Disthen- und Staurolithkristallen sowie Granat.",
     [("Disthen", "blaue Kristalle im Paragonitschiefer"), ("Staurolith", None), ("Paragonit", None),
      ("Almandin", None)]),
    ("Goldbergwerk Sessa, Malcantone", "Malcantone", "TI", 45.998, 8.814, None,
     "Ehemaliges Goldbergwerk im Malcantone; Gold mit Arsenopyrit und Pyrit in Quarzgängen.",
     [("Gold", None), ("Arsenopyrit", None), ("Pyrit", None), ("Quarz", None)]),
    ("Gotthardpass", "Gotthard", "TI", 46.5594, 8.5614, 2106,
     "Passhöhe im Gotthardmassiv, seit Jahrhunderten für Kluftmineralien bekannt. Nach dem Adula-Gebirge, wie das "
     "Gotthardgebiet früher genannt wurde, erhielt der Adular seinen Namen.",
     [("Adular", "namensgebendes Gebiet"), ("Quarz", None), ("Hämatit", None), ("Titanit", None)]),
    ("Val Tremola, Gotthard", "Gotthard", "TI", 46.545, 8.575, None,
     "Tal an der Südseite des Gotthardpasses mit der gepflasterten Tremola-Strasse; Namensgeber des Tremolits.",
     [("Tremolit", "namensgebender Ort")]),
    ("Marmorbruch Peccia", "Valle Maggia", "TI", 46.408, 8.648, None,
     "Steinbruch im hinteren Maggiatal, in dem weisser Marmor (Cristallina-Marmor) gebrochen wird.",
     [("Calcit", "weisser Marmor")]),
    ("Val Giuv, Tujetsch", "Surselva", "GR", 46.690, 8.720, None,
     "Seitental bei Rueras im Tavetsch, berühmt für Titanit, Bergkristall und Adular aus Zerrklüften; "
     "Typlokalität des Milarits.",
     [("Titanit", "grüne Zwillinge"), ("Quarz", None), ("Adular", None), ("Klinochlor", None), ("Milarit", TL)]),
    ("Piz Cavradi, Val Curnera", "Surselva", "GR", 46.620, 8.700, None,
     "Schlucht und Gipfel im Val Curnera bei Tschamut; berühmt für Hämatit-Rosetten mit aufgewachsenem Rutil.",
     [("Hämatit", "Eisenrosen"), ("Rutil", "gesetzmässig auf Hämatit aufgewachsen"), ("Quarz", None),
      ("Adular", None)]),
    ("Falotta, Oberhalbstein", "Oberhalbstein", "GR", 46.565, 9.615, None,
     "Manganerz-Vorkommen in Radiolarit bei Tinizong; früher abgebautes Braunit-Erz mit einer Reihe seltener "
     "Manganmineralien.",
     [("Braunit", "Hauptmineral des Erzes"), ("Rhodonit", None), ("Quarz", None)]),
    ("S-charl, Mot Madlain", "Unterengadin", "GR", 46.717, 10.337, 1810,
     "Historischer Blei-Silber-Bergbau im Val S-charl; Bleiglanz und Zinkblende im Dolomit. Ein Bergbaumuseum im "
     "Dorf erinnert an den Abbau.",
     [("Galenit", "silberhaltig"), ("Sphalerit", None), ("Dolomit", "Wirtgestein")]),
    ("Silberberg, Davos", "Landwassertal", "GR", 46.727, 9.755, None,
     "Ehemaliges Blei-Zink-Bergwerk am Silberberg beim Schmelzboden (Davos-Monstein); Bleiglanz und Zinkblende "
     "im Dolomit.",
     [("Galenit", None), ("Sphalerit", None)]),
    ("Vorderrhein bei Disentis", "Surselva", "GR", 46.703, 8.852, 1130,
     "Flussabschnitt des Vorderrheins, in dessen Sand und Kies Goldwäscher feines Seifengold finden.",
     [("Gold", "Seifengold (Flitter)"), ("Quarz", "Gerölle")]),
    ("Steinbruch Truscheia, Vals", "Valsertal", "GR", 46.610, 9.180, None,
     "Steinbruch des Valser Quarzits, eines plattigen Gesteins aus Quarz und Hellglimmer.",
     [("Quarz", None), ("Muskovit", "Hellglimmer")]),
    ("Viamala, Thusis", "Hinterrhein", "GR", 46.675, 9.440, None,
     "Schlucht des Hinterrheins in Bündnerschiefer; Calcit- und Quarzadern im Schiefer.",
     [("Calcit", "Adern im Bündnerschiefer"), ("Quarz", None)]),
    ("Zinggenstock, Grimsel", "Grimsel", "BE", 46.583, 8.260, None,
     "1719 wurde am Zinggenstock eine Kristallhöhle mit mehreren Tonnen Bergkristall ausgebeutet, einer der "
     "grössten historischen Kristallfunde der Alpen.",
     [("Quarz", "Bergkristall")]),
    ("Kristallkluft Gerstenegg, Grimsel", "Grimsel", "BE", 46.600, 8.320, None,
     "Beim Bau eines Stollens der Kraftwerke Oberhasli angefahrene Kristallkluft mit Bergkristall; als Schaukluft "
     "zugänglich.",
     [("Quarz", "Bergkristall")]),
    ("Guttannen, Haslital", "Grimsel", "BE", 46.655, 8.290, 1057,
     "Strahlerdorf im Haslital; aus der Umgebung stammen Bergkristall, Rauchquarz, Adular und Fluorit. Das "
     "Kristallmuseum im Dorf zeigt Funde der Region.",
     [("Quarz", "Bergkristall und Rauchquarz"), ("Adular", None), ("Fluorit", None)]),
    ("Trachsellauenen, Lauterbrunnental", "Lauterbrunnental", "BE", 46.527, 7.911, 1202,
     "Reste des ehemaligen Blei- und Silberbergwerks mit Schmelzhütte im hinteren Lauterbrunnental.",
     [("Galenit", None), ("Sphalerit", None)]),
    ("Steinbruch Ostermundigen", "Mittelland", "BE", 46.958, 7.495, 600,
     "Historischer Steinbruch des Berner Sandsteins (Obere Meeresmolasse), aus dem viele Bauten der Berner "
     "Altstadt errichtet wurden.",
     [("Quarz", "Sandkörner"), ("Calcit", "Bindemittel")]),
    ("Eisenbergwerk Herznach", "Fricktal", "AG", 47.471, 8.049, None,
     "Ehemaliges Eisenbergwerk im oolithischen Eisenerz des Doggers, im 20. Jahrhundert betrieben; heute "
     "Bergbaumuseum.",
     [("Goethit", "Eisenooide"), ("Calcit", None)]),
    ("Saline Riburg, Möhlin", "Fricktal", "AG", 47.573, 7.835, 290,
     "Salzgewinnung aus den Steinsalzlagern des Mittleren Muschelkalks durch Bohrlochsolung.",
     [("Halit", "Steinsalz, in der Tiefe"), ("Anhydrit", None)]),
    ("Wildkirchli, Ebenalp", "Alpstein", "AI", 47.284, 9.414, 1477,
     "Höhlen im Schrattenkalk des Alpsteins unterhalb der Ebenalp; bekannt durch altsteinzeitliche Funde und "
     "Höhlenbärenknochen.",
     [("Calcit", "Sinter und Mondmilch")]),
    ("Schwägalp", "Alpstein", "AR", 47.256, 9.325, 1352,
     "Passhöhe am Nordfuss des Säntis zwischen Urnäsch und Nesslau; Kalkgesteine mit Calcitadern.",
     [("Calcit", None)]),
    ("Gipsgrube Zeglingen", "Tafeljura", "BL", 47.416, 7.904, None,
     "Gipsabbau in den Gips- und Anhydritschichten des Mittleren Muschelkalks im Tafeljura.",
     [("Gips", None), ("Anhydrit", None)]),
    ("Saline Schweizerhalle", "Hochrhein", "BL", 47.530, 7.680, 270,
     "Seit 1837 gewinnt die Saline Schweizerhalle Salz aus den Steinsalzlagern des Muschelkalks.",
     [("Halit", "Steinsalz, in der Tiefe"), ("Anhydrit", None)]),
    ("Rheinufer Kleinhüningen, Basel", "Oberrhein", "BS", 47.587, 7.590, 245,
     "Kiesbänke des Rheins im Basler Hafengebiet; das Rheinkies enthält alpine Quarzgerölle und vereinzelt feine "
     "Goldflitter.",
     [("Quarz", "Gerölle"), ("Gold", "feine Flitter")]),
    ("Schwarzsee", "Freiburger Voralpen", "FR", 46.668, 7.284, 1046,
     "Gipsvorkommen der Trias mit Dolinen am Schwarzsee (Lac Noir) in den Freiburger Voralpen.",
     [("Gips", None)]),
    ("Allondon bei Dardagny", "Genfer Becken", "GE", 46.200, 5.990, None,
     "Flüsschen im Genfer Westen, bekannt für Goldwaschen: die Schotter führen feines Seifengold.",
     [("Gold", "Seifengold (Flitter)"), ("Quarz", "Gerölle")]),
    ("Kupferbergwerk Mürtschenalp", "Glarnerland", "GL", 47.085, 9.160, None,
     "Ehemaliges Kupferbergwerk im Verrucano der Mürtschenalp; Kupferkies mit Malachit und Azurit.",
     [("Chalkopyrit", None), ("Malachit", None), ("Azurit", None), ("Quarz", None)]),
    ("Landesplattenberg Engi", "Sernftal", "GL", 46.978, 9.155, None,
     "Historischer Schieferbruch im Sernftal, bekannt für fossile Fische; heute Besucherbergwerk.",
     [("Calcit", "Adern im Schiefer")]),
    ("Bohnerzgruben bei Delémont", "Jura", "JU", 47.365, 7.345, None,
     "Bohnerz, kleine Eisenerzkügelchen aus Goethit in Taschen des Jurakalks, wurde im Becken von Delémont bis ins "
     "20. Jahrhundert abgebaut und verhüttet.",
     [("Goethit", "Bohnerz")]),
    ("Grosse Fontanne, Napfgebiet", "Napf", "LU", 47.020, 7.995, None,
     "Bach im Napfgebiet, dessen Schotter Napfgold führen; beliebtes Goldwaschgebiet.",
     [("Gold", "Seifengold (Flitter)"), ("Quarz", "Gerölle")]),
    ("Gletschergarten Luzern", "Luzern", "LU", 47.058, 8.310, 450,
     "1872 entdeckte Gletschertöpfe im Sandstein der Oberen Meeresmolasse mitten in Luzern.",
     [("Quarz", "Sandkörner"), ("Calcit", "Bindemittel")]),
    ("Asphaltminen La Presta, Travers", "Val de Travers", "NE", 46.924, 6.653, None,
     "Ehemaliges Asphaltbergwerk im asphaltgetränkten Kreidekalk des Val de Travers; heute Besucherbergwerk.",
     [("Calcit", None)]),
    ("Bürgenstock bei Ennetbürgen", "Vierwaldstättersee", "NW", 46.985, 8.405, None,
     "Kalkstein-Bergrücken am Vierwaldstättersee; Calcit in Klüften des Kalksteins.",
     [("Calcit", None)]),
    ("Erzegg, Melchsee-Frutt", "Melchtal", "OW", 46.765, 8.300, None,
     "Grat über der Melchsee-Frutt; der Name erinnert an den früheren Abbau von Eisenoolith des Doggers.",
     [("Hämatit", "in Eisenoolith"), ("Chamosit", "in Eisenoolith")]),
    ("Bergwerk Gonzen, Sargans", "Sarganserland", "SG", 47.073, 9.458, None,
     "Eisen- und Manganerzbergwerk im Malmkalk des Gonzen, bis 1966 in Betrieb; heute Besucherbergwerk.",
     [("Hämatit", "Haupterz"), ("Magnetit", None), ("Hausmannit", "Manganerz"), ("Rhodochrosit", None)]),
    ("Bohnerz im Südranden", "Randen", "SH", 47.684, 8.560, None,
     "Bohnerzvorkommen auf den Kalkhochflächen des Randens, früher für die Eisenverhüttung gegraben.",
     [("Goethit", "Bohnerz")]),
    ("Rheinfall, Neuhausen", "Hochrhein", "SH", 47.678, 8.615, None,
     "Wasserfall des Rheins über Kalksteine des Malms.",
     [("Calcit", None)]),
    ("Steingruben, Solothurn", "Jura", "SO", 47.210, 7.532, None,
     "Historische Steinbrüche des Solothurner Kalksteins (Oberer Jura) am Stadtrand; Fundstelle fossiler "
     "Schildkröten.",
     [("Calcit", None)]),
    ("Hölloch, Muotatal", "Muotatal", "SZ", 46.971, 8.849, None,
     "Eines der längsten Höhlensysteme der Erde im Schrattenkalk; Tropfsteine und Sinter aus Calcit.",
     [("Calcit", "Tropfsteine und Sinter")]),
    ("Thur bei Frauenfeld", "Thurtal", "TG", 47.560, 8.890, 390,
     "Schotter der Thur mit Geröllen aus Voralpen und Alpen.",
     [("Quarz", "Gerölle"), ("Calcit", "Kalkgerölle")]),
    ("Salzbergwerk Bex", "Chablais", "VD", 46.275, 7.040, None,
     "Salzbergwerk mit langer Tradition; das Salz stammt aus den Salz-, Gips- und Anhydritschichten der Trias. "
     "Besucherbergwerk.",
     [("Halit", None), ("Gips", None), ("Anhydrit", None)]),
    ("Saint-Triphon", "Chablais", "VD", 46.293, 6.977, None,
     "Steinbrüche im schwarzen Kalkstein («Marbre noir») auf dem Hügel von Saint-Triphon.",
     [("Calcit", None)]),
    ("Höllgrotten, Baar", "Lorzentobel", "ZG", 47.183, 8.553, None,
     "Tropfsteinhöhlen im Kalktuff des Lorzentobels; Sinter und Tropfsteine aus Calcit.",
     [("Calcit", "Tropfsteine und Kalktuff")]),
    ("Lägern, Regensberg", "Jura", "ZH", 47.483, 8.440, None,
     "Östlichster Ausläufer des Kettenjuras mit Kalksteinen des Malms.",
     [("Calcit", None)]),
    ("Monte San Giorgio", "Mendrisiotto", "TI", 45.914, 8.950, 1097,
     "UNESCO-Welterbe wegen der Fossilien der Mitteltrias in Dolomit und bituminösen Schiefern.",
     [("Dolomit", None)]),
]

# --- Map sheets of the Swiss national map 1:25,000 ---------------------------------------------
# Sheet n covers, in km of the Swiss grid, E from 480 + 17.5 * col to 497.5 + 17.5 * col and
# N from 290 - 12 * row to 302 - 12 * row, with n = 1000 + 20 * row + col.

SHEET_NAMES = {
    "1031": "Neunkirch", "1047": "Basel", "1048": "Rheinfelden", "1053": "Frauenfeld", "1067": "Arlesheim",
    "1069": "Frick", "1071": "Bülach", "1086": "Delémont", "1088": "Hauenstein", "1115": "Säntis",
    "1127": "Solothurn", "1131": "Zug", "1149": "Wolhusen", "1150": "Luzern", "1151": "Rigi",
    "1154": "Spitzmeilen", "1155": "Sargans", "1163": "Travers", "1167": "Worb", "1170": "Alpnach", "1171": "Beckenried",
    "1172": "Muotatal", "1174": "Elm", "1210": "Innertkirchen", "1212": "Amsteg", "1213": "Trun",
    "1215": "Thusis", "1216": "Filisur", "1217": "Scalettapass", "1219": "S-charl", "1226": "Boltigen",
    "1230": "Guttannen", "1231": "Urseren", "1232": "Oberalppass", "1234": "Vals", "1236": "Savognin",
    "1248": "Mürren", "1250": "Ulrichen", "1251": "Val Bedretto", "1252": "Ambrì-Piotta", "1268": "Lötschental",
    "1270": "Binntal", "1272": "Pizzo Campo Tencia", "1284": "Monthey", "1285": "Les Diablerets",
    "1300": "Chancy", "1304": "Val-d'Illiez", "1305": "Dent de Morcles", "1309": "Simplon",
    "1325": "Sembrancher", "1352": "Luino", "1373": "Mendrisio",
}

PICTURE_CATEGORIES = ["Stufe", "Kristall", "Fundort", "Mikro", "Dünnschliff", "Kluft", "Etikette", "Sammlung"]


def lv03(lat, lon):
    """WGS84 degrees to Swiss grid LV03 metres (swisstopo's approximate formulas, about 1 m)."""
    p = (lat * 3600 - 169028.66) / 10000
    l = (lon * 3600 - 26782.5) / 10000
    east = (600072.37 + 211455.93 * l - 10938.51 * l * p - 0.36 * l * p * p - 44.54 * l ** 3)
    north = (200147.07 + 308807.95 * p + 3745.25 * l * l + 76.63 * p * p - 194.56 * l * l * p + 119.79 * p ** 3)
    return east, north


def sheet_of(east, north):
    col = math.floor((east / 1000 - 480) / 17.5)
    row = math.floor((302 - north / 1000) / 12)
    return str(1000 + 20 * row + col)


def sheet_edges(number):
    n = int(number) - 1000
    row, col = divmod(n, 20)
    left = 480 + 17.5 * col
    top = 302 - 12 * row
    return top, top - 12, left, left + 17.5   # OK, UK, LK, RK


ELEMENT = re.compile(r"[A-Z][a-z]?")


def elements_of(formula):
    seen = []
    for symbol in ELEMENT.findall(formula):
        if symbol not in seen:
            seen.append(symbol)
    return ", ".join(seen)


# --- SQL output -------------------------------------------------------------------------------

def sql_value(value):
    if value is None:
        return "NULL"
    if isinstance(value, bool):
        raise TypeError("no booleans in the data")
    if isinstance(value, int):
        return str(value)
    if isinstance(value, float):
        text = repr(value)
        return text if "." in text or "e" in text else text + ".0"
    return "'" + str(value).replace("'", "''") + "'"


def insert(table, row):
    columns = ", ".join(row.keys())
    values = ", ".join(sql_value(v) for v in row.values())
    return f"INSERT INTO {table} ({columns}) VALUES ({values});"


def number(value):
    return None if value is None else float(value)


def range_of(value):
    if value is None:
        return None, None
    if isinstance(value, tuple):
        return number(value[0]), number(value[1])
    return number(value), number(value)


def mineral_rows():
    for key, mineral in enumerate(MINERALS):
        haerte, haerte_bis = range_of(mineral["haerte"])
        dichte, dichte_bis = range_of(mineral["dichte"])
        strunz = mineral["strunz"]
        class_number = int(strunz.split(".")[0])
        division = STRUNZ_DIVISIONS.get(strunz)
        elements = mineral["elements"] or (elements_of(mineral["formula"]) if mineral["formula"] else None)
        yield {
            "MINKEY": key,
            "HMINNAME": mineral["name"],
            "KLASSE": strunz,
            "KLASSE_1": STRUNZ_CLASSES[class_number],
            "SYSTEM": mineral["system"],
            "HAERTE": haerte,
            "HAERTE_BIS": haerte_bis,
            "DICHTE": dichte,
            "DICHTE_BIS": dichte_bis,
            "FARBE": mineral["farbe"],
            "STRICH": mineral["strich"],
            "GLANZ": mineral["glanz"],
            "BRUCH": mineral["bruch"],
            "TENAZITAET": mineral["tenazitaet"],
            "PSEUDO1": mineral["pseudo"],
            "FORMEL": mineral["formula"],
            "SPALTBARKEIT": mineral["spalt"],
            "ELEMENTE": elements,
            "TYPLOKALITAET": mineral["tl"],
            "NAMENSHERKUNFT": mineral["namen"],
            "EIGEN": 0,
            "DESCR": mineral["descr"],
            "MAGNETISMUS": mineral["magnet"],
            "RADIOAKTIV": mineral["radio"],
            "PRACHT": mineral["tracht"],
            "MINERAL_IMA": mineral["ima"],
            "MINERAL_ENGL": mineral["engl"],
            "IMA_STATUS": mineral["status"],
            "STRUNZ_KLASSE": f"{class_number} {STRUNZ_CLASSES[class_number]}",
            "STRUNZ_ABTEILUNG": f"{strunz} {division}" if division else None,
            "SIEHE": mineral["siehe"],
            "TRANSPARENZ": mineral["transp"],
        }


def locality_rows():
    for key, (name, region, canton, lat, lon, height, text, _) in enumerate(LOCALITIES):
        east, north = lv03(lat, lon)
        east, north = round(east, -2), round(north, -2)
        yield {
            "FO_KEY": key,
            "FO_FUNDORT": name,
            "FO_REGION": region,
            "FO_KANTON": canton,
            "FO_KOORD1": float(east),
            "FO_KOORD6": float(north),
            "FO_HOEHE": height,
            "FO_KARTE": sheet_of(east, north),
            "FO_TEXT": text,
            "EIGEN": 0,
        }


def link_rows():
    keys = {mineral["name"]: key for key, mineral in enumerate(MINERALS)}
    link = 0
    for fo_key, locality in enumerate(LOCALITIES):
        for mineral, note in locality[7]:
            yield {"ID": link, "FO_KEY": fo_key, "MIN_KEY": keys[mineral], "MINTEXT": note}
            link += 1


def map_rows(localities):
    used = sorted({row["FO_KARTE"] for row in localities})
    for number_ in used:
        top, bottom, left, right = sheet_edges(number_)
        yield {"KARTKEY": number_, "MASSSTAB": 25000, "KARTENNAME": SHEET_NAMES[number_],
               "OK": float(top), "UK": float(bottom), "LK": float(left), "RK": float(right)}


def class_rows():
    for number_, name in STRUNZ_CLASSES.items():
        yield {"KLASSKEY": str(number_), "KLASSE": number_, "UNTERKLASSE": f"{number_} {name}"}
        for key, division in STRUNZ_DIVISIONS.items():
            if key.split(".")[0] == str(number_):
                yield {"KLASSKEY": key, "KLASSE": number_, "UNTERKLASSE": f"{key} {division}"}


def render():
    """The text of catalogue.sql."""
    localities = list(locality_rows())
    lines = [
        "-- Demo catalogue: real minerals and real Swiss localities with the minerals known from them.",
        "-- Written by generate.py from its data tables; edit those and regenerate, then run check.py.",
        "-- Coordinates: Swiss grid LV03 in metres, rounded to 100 m. Map sheets: national map 1:25,000.",
        "",
        "-- Strunz classes and divisions",
    ]
    lines += [insert("TKLASSE", row) for row in class_rows()]
    lines += ["", "-- Picture categories"]
    lines += [insert("TPICCAT", {"PICCATID": key, "CAPTION": caption})
              for key, caption in enumerate(PICTURE_CATEGORIES, start=1)]
    lines += ["", "-- Map sheets used by the localities (edges in km of the Swiss grid)"]
    lines += [insert("TKARTE", row) for row in map_rows(localities)]
    lines += ["", "-- Minerals"]
    lines += [insert("THAUPTMINERAL", row) for row in mineral_rows()]
    lines += ["", "-- Localities"]
    lines += [insert("TFUNDORT", row) for row in localities]
    lines += ["", "-- Minerals known from each locality"]
    lines += [insert("T_FO_MIN_LINK", row) for row in link_rows()]
    return "\n".join(lines) + "\n"


OUTPUT = os.path.join(HERE, "catalogue.sql")


def main():
    with open(OUTPUT, "w", encoding="utf-8", newline="\n") as out:
        out.write(render())


if __name__ == "__main__":
    main()
