#include "catalogue/Bildvorschau.h"

#include "catalogue/PreviewArea.h"
#include "core/Engine.h"
#include "core/MainData.h"
#include "parts/WindowParts.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/WaitCursor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// query_ reads picture details from MinDB, not from the source dataset.
TfrmBildVorschau::TfrmBildVorschau(QWidget *parent) : QWidget(parent, Qt::Window), query_(MainDataModule->MinDB)
{
    setObjectName(QStringLiteral("frmBildVorschau"));
    setWindowTitle(QStringLiteral("Bildvorschau"));
    setMinimumSize(395, 308);
    registerForm(FormId::BildVorschau, this);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    QHBoxLayout *heading = parts::strip(this, QStringLiteral("pnlHeading"), pnlHeading);
    lblTitle = new QLabel(QStringLiteral("Bildvorschau: "), pnlHeading);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFont(parts::titleFont());
    heading->addWidget(lblTitle, 1);
    outer->addWidget(pnlHeading);

    imgPreview = new PreviewArea(this);
    outer->addLayout(parts::framedMiddle(this, imgPreview, pnlLeft, pnlRight), 1);

    QHBoxLayout *bottom = parts::strip(this, QStringLiteral("pnlBottom"), pnlBottom);
    btnEnd = parts::button(QStringLiteral("Fenster schliessen"), QStringLiteral("btnEnd"), pnlBottom);
    cmdPrev = parts::button(QStringLiteral("<"), QStringLiteral("cmdPrev"), pnlBottom);
    cmdNext = parts::button(QStringLiteral(">"), QStringLiteral("cmdNext"), pnlBottom);
    for (QPushButton *b : {cmdPrev, cmdNext})
        b->setFixedWidth(40);
    lblCopyright = new QLabel(pnlBottom);
    lblCopyright->setObjectName(QStringLiteral("lblCopyright"));
    lblCopyright->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblCopyright->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblCopyright->setMinimumWidth(120);
    bottom->addWidget(btnEnd);
    bottom->addWidget(cmdPrev);
    bottom->addWidget(cmdNext);
    bottom->addStretch(1);
    bottom->addWidget(lblCopyright);
    outer->addWidget(pnlBottom);

    parts::onClick(btnEnd, [this] { btnEndClick(); });
    parts::onClick(cmdPrev, [this] { cmdPrevClick(); });
    parts::onClick(cmdNext, [this] { cmdNextClick(); });
    resize(640, 520);
}

TfrmBildVorschau::~TfrmBildVorschau()
{
    unregisterForm(FormId::BildVorschau, this);
}

void TfrmBildVorschau::showPreview(fb::DataSet &source, int previewSource)
{
    // Without an open dataset and a current row, the call does nothing and the window is not
    // shown.
    if (!source.isOpen() || source.currentRow() < 0)
        return;
    {
        ui::WaitCursor wait;
        // Reconnects only when the source changes, dropping the old connection first, so one
        // destroyed connection is held at a time.
        if (source_ != &source) {
            disconnect(sourceGone_);
            sourceGone_ = connect(&source, &QObject::destroyed, this, [this] { source_ = nullptr; });
        }
        source_ = &source;
        PreviewSource = previewSource;
        // At row 0, Prev starts disabled. atEnd_ starts false even on the last row and only turns
        // true when a Next fails.
        atBegin_ = source.currentRow() == 0;
        atEnd_ = false;
        // Shown first, so that the picture is fitted to the area as laid out.
        parts::showInFront(this);
        showCurrentOfSource();
    }
}

void TfrmBildVorschau::showCurrentOfSource()
{
    if (!source_)
        return;
    // An emptied list shows no picture.
    query_.open(source_->isOpen() && source_->currentRow() >= 0 ? source_->value(QStringLiteral("PICKEY")) : QVariant());
    FormShow();
}

void TfrmBildVorschau::FormShow()
{
    // The flags come from showPreview or from the last step.
    cmdPrev->setEnabled(!atBegin_);
    cmdNext->setEnabled(!atEnd_);
    lblCopyright->setText(query_.copyright());
    lblTitle->setText(QStringLiteral("Bildvorschau: ") + query_.name());
    LoadPreviewPicture();
}

void TfrmBildVorschau::LoadPreviewPicture()
{
    // A new picture has no content until one is assigned: the area stays empty.
    imgPreview->setJpeg(query_.content());
}

bool TfrmBildVorschau::step(int by)
{
    // Example: 20 rows fetched, current row 19, by 1. Target 20 is not below rowCount, so
    // fetchMore(1) is asked for. If rowCount stays 20, step returns false and the row stays at 19.
    // By -1 from row 0 gives -1 and returns false without fetching.
    const int target = source_->currentRow() + by;
    if (target < 0)
        return false;
    if (target >= source_->rowCount())
        source_->fetchMore(target - source_->rowCount() + 1);
    if (target >= source_->rowCount())
        return false;
    source_->setCurrentRow(target);
    return true;
}

bool TfrmBildVorschau::canStep()
{
    // source_ is null once the dataset it pointed at has been destroyed.
    if (!source_ || !source_->isOpen())
        return false;
    // Moving the list would post a pending edit of it unchecked.
    if (source_->isEditing()) {
        ui::showMessage(QStringLiteral("Bitte speichern oder verwerfen Sie zuerst Ihre Änderungen."));
        return false;
    }
    return true;
}

void TfrmBildVorschau::cmdNextClick()
{
    if (!canStep())
        return;
    ui::WaitCursor wait;
    // A failed step leaves the row unchanged, so the same picture is shown again with Next
    // disabled.
    if (step(1))
        atBegin_ = atEnd_ = false;
    else
        atEnd_ = true;
    showCurrentOfSource();
}

void TfrmBildVorschau::cmdPrevClick()
{
    if (!canStep())
        return;
    ui::WaitCursor wait;
    // A failed step leaves the row unchanged, so the same picture is shown again with Prev
    // disabled.
    if (step(-1))
        atBegin_ = atEnd_ = false;
    else
        atBegin_ = true;
    showCurrentOfSource();
}

void TfrmBildVorschau::btnEndClick()
{
    close();
}

void TfrmBildVorschau::ApplySkin()
{
    // The strips take the border colour; the buttons take the engine's button colours.
    for (QWidget *strip : std::initializer_list<QWidget *>{pnlHeading, pnlLeft, pnlRight, pnlBottom})
        parts::setPanelColor(strip, Engine->BorderColor);
    for (QPushButton *b : {btnEnd, cmdPrev, cmdNext})
        Engine->ApplyButtonColors(b);
}
