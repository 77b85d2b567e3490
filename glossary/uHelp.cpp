/*
 * The glossary window reused over the help texts; only the id, names, title, data set and table
 * differ.
 */
#include "glossary/uHelp.h"

#include "core/MainData.h"
#include "glossary/GlossaryData.h"

TfrmHelp::TfrmHelp(QWidget *parent)
    : TfrmGlossar({FormId::Help, QStringLiteral("frmHelp"), QStringLiteral("Help"), &MainDataModule->tHelp, GlossaryData::HelpTexts},
                  parent)
{
}
