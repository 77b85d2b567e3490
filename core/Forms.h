#pragma once
// The windows of the program, each created once at start-up in this order (the first is the main
// window) and reached through its global reference. Windows that later steps add register here.

#include <QString>
#include <array>

class QWidget;

enum class FormId {
    Main, Info, Fundorte, Stufarium, Optik, Loeslichkeit, FOMin, MineralSelect, BilderVerwalten, BildVorschau,
    BildSelect, Berichtverwaltung, DebugForm, Berichtkategorien, ChangeDescr, SucheFundort, SucheFundortKomplex,
    Progress, SucheMineral, Adresstypen, Adressfilter, PersonenSelect, Adressverwaltung, Glossar, QueryGlossar, Help,
    Skin, MainSammlung, SammlungItem, FOSelect, AdressenSelect, KantonSelect, Hyperlink,
};

inline constexpr int kFormCount = 33;

struct FormInfo {
    FormId id;
    const char *className;
    const char *caption;  // as the window shows it; empty for none
};

// The 33 windows in the order of their creation.
const std::array<FormInfo, kFormCount> &formList();

// The created window of an id, or nullptr while it does not exist.
QWidget *form(FormId id);
void registerForm(FormId id, QWidget *window);
// Forgets the window of an id, if it is still this one (a window that goes away).
void unregisterForm(FormId id, const QWidget *window);
