#pragma once
// The pages of the manual the program opens, by their paths inside the help file
// "stufarium_hilfe.chm" beside the program. Every help icon carries one of them.

#include <QString>
#include <QStringList>

struct HelpTopic {
    const char *path = nullptr;  // none: a window that has not been given its page
    QString text() const { return QString::fromLatin1(path); }
};

namespace topics {
inline constexpr HelpTopic SucheFundort{"html/allgemein_suche_fundort.html"};
inline constexpr HelpTopic SucheStufarium{"html/allgemein_suche_stufarium.html"};
inline constexpr HelpTopic Berichte{"html/allgemein_berichte.html"};
inline constexpr HelpTopic SucheGlossar{"html/allgemein_suche_glossar.html"};
inline constexpr HelpTopic Fundorte{"html/verwaltung_fundorte.html"};
inline constexpr HelpTopic Stufarium{"html/verwaltung_stufarium.html"};
inline constexpr HelpTopic Bilder{"html/verwaltung_bilder.html"};
inline constexpr HelpTopic Sammlung{"html/verwaltung_sammlung.html"};
inline constexpr HelpTopic Adressen{"html/verwaltung_adressen.html"};
inline constexpr HelpTopic Adressgruppen{"html/verwaltung_adressen_gruppen.html"};
inline constexpr HelpTopic Glossar{"html/verwaltung_glossar.html"};
inline constexpr HelpTopic Berichtverwaltung{"html/berichte_verwaltung.html"};
inline constexpr HelpTopic Berichtkategorien{"html/berichte_kategorien.html"};
inline constexpr HelpTopic Bilduebernahme{"html/bilduebernahme.html"};
inline constexpr HelpTopic Einstellungen{"html/einstellungen.html"};
inline constexpr HelpTopic AGB{"html/AGB.html"};
} // namespace topics

// Every topic above, for checking a help file.
inline QStringList allHelpTopics()
{
    QStringList all;
    for (const HelpTopic &t : {topics::SucheFundort, topics::SucheStufarium, topics::Berichte, topics::SucheGlossar,
                               topics::Fundorte, topics::Stufarium, topics::Bilder, topics::Sammlung, topics::Adressen,
                               topics::Adressgruppen, topics::Glossar, topics::Berichtverwaltung,
                               topics::Berichtkategorien, topics::Bilduebernahme, topics::Einstellungen, topics::AGB})
        all.append(t.text());
    return all;
}

// The file name of the manual, beside the program.
inline constexpr auto kHelpFileName = "stufarium_hilfe.chm";
