#include "catalogue/ChangeDescr.h"

#include "parts/WindowParts.h"
#include "platform/ui/MessageBoxes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {
const QString kPlacement = QStringLiteral("ChangeDescr_Properties/Geometry");
}

TfrmChangeDescr::TfrmChangeDescr(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChangeDescr"));
    setWindowTitle(QStringLiteral("Beschreibung ändern"));
    setModal(true);
    registerForm(FormId::ChangeDescr, this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->addWidget(new QLabel(QStringLiteral("Beschreibung:"), this));
    txtDescr = new QPlainTextEdit(this);
    txtDescr->setObjectName(QStringLiteral("txtDescr"));
    txtDescr->setTabChangesFocus(true);
    txtDescr->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(txtDescr, 1);
    cmdCancel = parts::button(QStringLiteral("Abbrechen"), QStringLiteral("cmdCancel"), this);
    cmdSave = parts::button(QStringLiteral("Speichern"), QStringLiteral("cmdSave"), this);
    layout->addLayout(parts::rightButtonRow({cmdCancel, cmdSave}));
    parts::onClick(cmdSave, [this] { cmdSaveClick(); });
    parts::onClick(cmdCancel, [this] { cmdCancelClick(); });

    // A fixed border: the size stays, the place is remembered.
    setFixedSize(440, 280);
    restoreGeometry(QSettings().value(kPlacement).toByteArray());
}

TfrmChangeDescr::~TfrmChangeDescr()
{
    unregisterForm(FormId::ChangeDescr, this);
}

std::optional<QString> TfrmChangeDescr::editDescription(const QString &text, int maxLength)
{
    MaxLength = maxLength;
    txtDescr->setPlainText(text);
    exec();
    if (DialogResult != 1)
        return std::nullopt;
    return txtDescr->toPlainText();
}

void TfrmChangeDescr::showEvent(QShowEvent *event)
{
    DialogResult = -1;
    QDialog::showEvent(event);
}

void TfrmChangeDescr::cmdSaveClick()
{
    const auto length = txtDescr->toPlainText().size();
    // The column would refuse a longer text; the user shortens it here instead of losing it.
    if (MaxLength != dialogs::kAnyLength && length > MaxLength) {
        ui::showMessage(QStringLiteral("Die Beschreibung darf höchstens %1 Zeichen lang sein; sie hat %2 Zeichen. "
                                       "Bitte kürzen Sie sie.")
                            .arg(MaxLength)
                            .arg(length));
        txtDescr->setFocus();
        return;
    }
    DialogResult = 1;
    accept();
}

void TfrmChangeDescr::cmdCancelClick()
{
    DialogResult = -1;
    reject();
}

void TfrmChangeDescr::done(int result)
{
    QSettings().setValue(kPlacement, saveGeometry());
    QDialog::done(result);
}
