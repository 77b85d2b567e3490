/*
 * Builds the solubility window on the shared mineral detail frame. The solubility factory supplies
 * the row and its choice columns, and every reaction is laid out as an empty/ja/nein choice.
 */
#include "catalogue/Loeslichkeit.h"

#include "core/Engine.h"

#include <QGridLayout>

TfrmLoeslichkeit::TfrmLoeslichkeit(QWidget *parent)
    : MineralDetailWindow(FormId::Loeslichkeit, QStringLiteral("frmLoeslichkeit"), QStringLiteral("Löslichkeit"),
                          &MineralPropertyData::solubility, parent)
{
    const std::pair<const char *, const char *> left[] = {
        {"Absorption:", "ABSORPTION1"},       {"Ameisensäure:", "AMEISENSAEURE1"},   {"Ammoniak:", "AMMONIAK1"},
        {"Citronensäure:", "CITRONENSAEURE1"}, {"Essigsäure:", "ESSIGSAEURE1"},     {"Feuchtigkeit:", "FEUCHTIGKEIT1"},
        {"Licht:", "LICHT1"},                 {"Luftsauerstoff:", "LUFTSAUERSTOFF1"}, {"Natronlauge:", "NATRONLAUGE1"},
        {"Oxalsäure:", "OXALSAEURE1"},
    };
    const std::pair<const char *, const char *> right[] = {
        {"Phosphorsäure:", "PHOSPHORSAEURE1"}, {"Salpetersäure:", "SALPETERSAEURE1"}, {"Salzsäure:", "SALZSAEURE1"},
        {"Schmierseife:", "SCHMIERSEIFE1"},   {"Schwefelsäure:", "SCHWEFELSAEURE1"}, {"Trockenheit:", "TROCKENHEIT1"},
        {"Ultraschall:", "ULTRASCHALL1"},     {"Wärme:", "WAERME1"},                 {"Wasserlöslich:", "WASSERLOESLICH1"},
    };
    int r = 0;
    // Left entries take grid columns 0 and 1 and right entries 2 and 3 (label, then editor). Each
    // side counts its rows from 0, so ten rows on the left face nine on the right.
    for (const auto &[label, column] : left)
        addChoice(r++, 0, QString::fromUtf8(label), QString::fromLatin1(column));
    r = 0;
    for (const auto &[label, column] : right)
        addChoice(r++, 2, QString::fromUtf8(label), QString::fromLatin1(column));
    // The minimum width on column 2 gives the right-hand labels their room; the stretch goes to
    // the two editor columns only.
    editorGrid->setColumnMinimumWidth(2, 120);
    editorGrid->setColumnStretch(1, 1);
    editorGrid->setColumnStretch(3, 1);
    resize(520, 400);
}

void TfrmLoeslichkeit::ApplySkin()
{
    applySkin(Engine->BorderColor);
}
