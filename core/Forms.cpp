/*
 * Keeps a registry of the program's windows by FormId. formList gives each id its class name and
 * caption, and a fixed array holds at most one created window per id. registerForm records a
 * window, unregisterForm clears it, and form returns null for an id whose window does not exist;
 * ArrangeForms and ApplySkinToAllWindows skip such ids.
 */
#include "core/Forms.h"

namespace {
// One slot per FormId, indexed by the enum's value; every slot starts out null.
std::array<QWidget *, kFormCount> created{};
}

const std::array<FormInfo, kFormCount> &formList()
{
    // Built on the first call and kept for the whole run; PersonenSelect is the only entry with an
    // empty caption.
    static const std::array<FormInfo, kFormCount> list = {{
        {FormId::Main, "TfrmMain", "Stufarium"},
        {FormId::Info, "TfrmInfo", "Info"},
        {FormId::Fundorte, "TfrmFundorte", "Fundorte verwalten"},
        {FormId::Stufarium, "TfrmStufarium", "Stufarium verwalten"},
        {FormId::Optik, "TfrmOptik", "Optik"},
        {FormId::Loeslichkeit, "TfrmLoeslichkeit", "Löslichkeit"},
        {FormId::FOMin, "TfrmFOMin", "Stufarium zu Fundort"},
        {FormId::MineralSelect, "TfrmMineralSelect", "Mineral auswählen"},
        {FormId::BilderVerwalten, "TfrmBilderVerwalten", "Bilder verwalten"},
        {FormId::BildVorschau, "TfrmBildVorschau", "Bildvorschau"},
        {FormId::BildSelect, "TfrmBildSelect", "Bild auswählen"},
        {FormId::Berichtverwaltung, "TfrmBerichtverwaltung", "Berichtverwaltung"},
        {FormId::DebugForm, "TDebugForm", "Scripter Studio IDE"},
        {FormId::Berichtkategorien, "TfrmBerichtkategorien", "Berichtkategorien verwalten"},
        {FormId::ChangeDescr, "TfrmChangeDescr", "Beschreibung ändern"},
        {FormId::SucheFundort, "TfrmSucheFundort", "Suche nach Fundort"},
        {FormId::SucheFundortKomplex, "TfrmSucheFundortKomplex", "Suche Fundort (erweitert)"},
        {FormId::Progress, "TfrmProgress", "Progress"},
        {FormId::SucheMineral, "TfrmSucheMineral", "Suche nach Mineral"},
        {FormId::Adresstypen, "TfrmAdresstypen", "Adressgruppen verwalten"},
        {FormId::Adressfilter, "TfrmAdressfilter", "Adressfilter verwalten"},
        {FormId::PersonenSelect, "TfrmPersonenSelect", ""},
        {FormId::Adressverwaltung, "TfrmAdressverwaltung", "Adressverwaltung"},
        {FormId::Glossar, "TfrmGlossar", "Glossar"},
        {FormId::QueryGlossar, "TfrmQueryGlossar", "Suchen im Glossar"},
        {FormId::Help, "TfrmHelp", "Help"},
        {FormId::Skin, "TfrmSkin", "Skins verwalten"},
        {FormId::MainSammlung, "TfrmMainSammlung", "Sammlungen verwalten"},
        {FormId::SammlungItem, "TfrmSammlungItem", "Sammlung verwalten"},
        {FormId::FOSelect, "TfrmFOSelect", "Fundort auswählen"},
        {FormId::AdressenSelect, "TfrmAdressenSelect", "Adresse auswählen"},
        {FormId::KantonSelect, "TfrmKantonSelect", "Kanton auswählen"},
        {FormId::Hyperlink, "TfrmHyperlink", "Hyperlink"},
    }};
    return list;
}

QWidget *form(FormId id)
{
    // The id's enum value is used directly as the index, so every FormId must lie below
    // kFormCount; nothing here checks it.
    return created[static_cast<std::size_t>(id)];
}

void registerForm(FormId id, QWidget *window)
{
    // A second window registered under the same id replaces the first without notice.
    created[static_cast<std::size_t>(id)] = window;
}

void unregisterForm(FormId id, const QWidget *window)
{
    QWidget *&slot = created[static_cast<std::size_t>(id)];
    // Clears the slot only while it still holds this window, so a window that was replaced cannot
    // remove its successor when it goes.
    if (slot == window)
        slot = nullptr;
}
