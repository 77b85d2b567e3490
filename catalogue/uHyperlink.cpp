#include "catalogue/uHyperlink.h"

#include "core/Engine.h"
#include "core/Forms.h"
#include "parts/WindowParts.h"
#include "platform/codec/Cp1252.h"
#include "platform/ui/MessageBoxes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// What keeps a text out of its column (500 characters of Windows-1252); empty when it fits.
QString unfit(const QString &box, const QString &text)
{
    constexpr int kColumnLength = 500;
    if (text.size() > kColumnLength)
        return QStringLiteral("%1 Der Text ist zu lang (höchstens %2 Zeichen, hier %3).").arg(box).arg(kColumnLength).arg(text.size());
    if (const auto c = cp1252::firstUnencodable(text)) {
        const char32_t cp = *c;
        return QStringLiteral("%1 Das Zeichen „%2“ (U+%3) kann in der Datenbank nicht gespeichert werden.")
            .arg(box, QString::fromUcs4(&cp, 1),
                 QString::number(static_cast<uint>(cp), 16).toUpper().rightJustified(4, QLatin1Char('0')));
    }
    return {};
}

} // namespace

TfrmHyperlink::TfrmHyperlink(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHyperlink"));
    setWindowTitle(QStringLiteral("Hyperlink"));
    setModal(true);
    setAutoFillBackground(true);
    registerForm(FormId::Hyperlink, this);

    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    txtCaption = new QLineEdit(this);
    txtCaption->setObjectName(QStringLiteral("txtCaption"));
    txtLink = new QLineEdit(this);
    txtLink->setObjectName(QStringLiteral("txtLink"));
    grid->addWidget(new QLabel(QStringLiteral("Beschriftung:"), this), 0, 0);
    grid->addWidget(txtCaption, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Link:"), this), 1, 0);
    grid->addWidget(txtLink, 1, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
    cmdCancel = parts::button(QStringLiteral("Abbrechen"), QStringLiteral("cmdCancel"), this);
    cmdSave = parts::button(QStringLiteral("OK"), QStringLiteral("cmdSave"), this);
    cmdSave->setDefault(true);
    layout->addLayout(parts::rightButtonRow({cmdCancel, cmdSave}));
    parts::onClick(cmdSave, [this] { cmdSaveClick(); });
    parts::onClick(cmdCancel, [this] { cmdCancelClick(); });

    setMinimumSize(240, 124);
    resize(420, 124);
}

TfrmHyperlink::~TfrmHyperlink()
{
    unregisterForm(FormId::Hyperlink, this);
}

bool TfrmHyperlink::EditLink(QString &caption, QString &link)
{
    txtCaption->setText(caption);
    txtLink->setText(link);
    txtCaption->setFocus();
    if (exec() != kOk)
        return false;
    caption = txtCaption->text();
    link = txtLink->text();
    return true;
}

void TfrmHyperlink::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TfrmHyperlink::FormShow()
{
    parts::setPanelColor(this, Engine->BackgroundColor);
    Engine->ApplyButtonColors(cmdCancel);
    Engine->ApplyButtonColors(cmdSave);
}

void TfrmHyperlink::cmdSaveClick()
{
    // The dialog stays open on a text its column cannot take, so nothing typed is lost.
    for (const auto &[box, text] : {std::pair{QStringLiteral("Beschriftung:"), txtCaption->text()},
                                    std::pair{QStringLiteral("Link:"), txtLink->text()}}) {
        if (const QString why = unfit(box, text); !why.isEmpty()) {
            ui::showMessage(why);
            return;
        }
    }
    done(kOk);
}

void TfrmHyperlink::cmdCancelClick()
{
    done(kCancel);
}

void TfrmHyperlink::reject()
{
    done(kCancel);
}
