/*
 * Tests the hyperlink dialog on its own, the three link slots of the localities window that use
 * it, and the rules by which link text becomes an address handed to the desktop. whenShown queues
 * a zero-delay timer before the step that opens the dialog modally; the timer fires inside the
 * dialog's event loop, runs the given action and cancels the dialog if it is still visible, so a
 * refused OK cannot hold the test. Addresses handed to the desktop are read back from
 * opens.opened, opens.succeeds decides whether that hand-over reports success, and every refusal
 * or failure is read from messages.shown.
 */
#include "catalogue/LinkTarget.h"
#include "catalogue/uHyperlink.h"
#include "parts/WindowParts.h"
#include "platform/ui/DesktopOpener.h"
#include "tests/catalogue/CatalogueFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTimer>
#include <functional>

namespace {

class HyperlinkFixture : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        hyperlink = std::make_unique<TfrmHyperlink>();
    }
    // Acts on the dialog once it shows modally; a dialog the action left open is cancelled.
    void whenShown(std::function<void(TfrmHyperlink &)> act)
    {
        // With hyperlink.get() as the context object, Qt drops the queued call if the dialog is
        // destroyed before the timer fires.
        QTimer::singleShot(0, hyperlink.get(), [this, act = std::move(act)] {
            // activeModalWidget returns a plain widget, so the cast yields null when no modal is
            // open or another window is modal.
            auto *dialog = dynamic_cast<TfrmHyperlink *>(QApplication::activeModalWidget());
            // Overwritten on every call, so after a step it tells only whether the last queued
            // check found the dialog.
            dialogShown = dialog != nullptr;

            if (!dialog)
                return;
            act(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
    }
    // Builds an action that fills both editors and presses cmdSave, the button that gives kOk.
    static std::function<void(TfrmHyperlink &)> typeAndConfirm(const QString &caption, const QString &link)
    {
        return [caption, link](TfrmHyperlink &dialog) {
            dialog.txtCaption->setText(caption);
            dialog.txtLink->setText(link);
            dialog.cmdSave->click();
        };
    }

    std::unique_ptr<TfrmHyperlink> hyperlink;
    bool dialogShown = false;
    // Collects every address passed to the desktop during the test.
    ui::RecordedOpens opens;
};

using HyperlinkDialog = HyperlinkFixture;

class LocalityLinks : public HyperlinkFixture {
protected:
    // Locality 0 gets a link with caption in slot 1, a link without caption in slot 2 and nothing
    // in slot 3.
    void SetUp() override
    {
        HyperlinkFixture::SetUp();
        insertLocality(0, QStringLiteral("Lengenbach"));
        exec("update TFUNDORT set LINK1 = 'www.example.org/lengenbach', LINK1CAPTION = 'Fundstelle', "
             "LINK2 = 'https://example.ch/karte' where FO_KEY = 0");
        localities->ShowWithSelect(LocalityData::all());
    }
    // Slots count from 1, cxDBLabel from 0.
    QLabel *caption(int n) { return localities->cxDBLabel.at(n - 1); }
    // Emits clicked directly, as a mouse click on the caption would.
    void clickCaption(int n) { static_cast<parts::ClickLabel *>(caption(n))->clicked(); }
};

// EditLink returns true only on OK, and only then writes the texts back into its reference
// arguments; cancel or any other close leaves them unchanged and sets result to kCancel.
TEST_F(HyperlinkDialog, ReturnsOkWithTheTextsOrCancelLeavingThemAlone)
{
    EXPECT_EQ(hyperlink->windowTitle(), QStringLiteral("Hyperlink"));
    EXPECT_EQ(hyperlink->minimumSize(), QSize(240, 124));
    QString caption = QStringLiteral("Alt"), link = QStringLiteral("www.alt.ch");
    whenShown([](TfrmHyperlink &dialog) {
        EXPECT_EQ(dialog.txtCaption->text(), QStringLiteral("Alt"));
        EXPECT_EQ(dialog.txtLink->text(), QStringLiteral("www.alt.ch"));
        dialog.txtCaption->setText(QStringLiteral("Neu"));
        dialog.cmdCancel->click();
        EXPECT_EQ(dialog.result(), TfrmHyperlink::kCancel);
    });
    EXPECT_FALSE(hyperlink->EditLink(caption, link));
    EXPECT_TRUE(dialogShown);
    EXPECT_EQ(caption, QStringLiteral("Alt"));

    whenShown([](TfrmHyperlink &dialog) { dialog.close(); });
    EXPECT_FALSE(hyperlink->EditLink(caption, link));
    EXPECT_EQ(hyperlink->result(), TfrmHyperlink::kCancel) << "closed otherwise counts as Cancel";

    whenShown(typeAndConfirm(QStringLiteral("Neu"), QStringLiteral("www.neu.ch")));
    EXPECT_TRUE(hyperlink->EditLink(caption, link));
    EXPECT_EQ(hyperlink->result(), TfrmHyperlink::kOk);
    EXPECT_EQ(caption, QStringLiteral("Neu"));
    EXPECT_EQ(link, QStringLiteral("www.neu.ch"));
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(HyperlinkDialog, OkRefusesTextsTheColumnCannotHoldAndStaysOpen)
{
    // Each case holds texts that OK must refuse and the start of the one message expected: a
    // caption of 501 characters, a link of 513, and a character outside the code page in either
    // field.
    const struct {
        QString caption, link, start;
    } cases[] = {
        {QString(501, QLatin1Char('a')), QStringLiteral("www.a.ch"), QStringLiteral("Beschriftung: Der Text ist zu lang")},
        {QStringLiteral("Karte"), QStringLiteral("https://a.ch/") + QString(500, QLatin1Char('x')), QStringLiteral("Link: Der Text ist zu lang")},
        {QStringLiteral("Grube Ψ"), QStringLiteral("www.a.ch"), QStringLiteral("Beschriftung: Das Zeichen „Ψ“")},
        {QStringLiteral("Karte"), QStringLiteral("www.a.ch/✓"), QStringLiteral("Link: Das Zeichen „✓“")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.start.toStdString());
        messages.shown.clear();
        QString caption, link;
        // Captured by reference; the action runs inside EditLink, while these locals are still
        // alive.
        bool openAfterOk = false;
        whenShown([&](TfrmHyperlink &dialog) {
            typeAndConfirm(c.caption, c.link)(dialog);
            openAfterOk = dialog.isVisible();
        });
        // OK left the dialog open, so whenShown rejected it and EditLink returns false.
        EXPECT_FALSE(hyperlink->EditLink(caption, link));
        EXPECT_TRUE(openAfterOk);
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_TRUE(messages.shown[0].startsWith(c.start)) << messages.shown[0].toStdString();
    }
    // 500 characters of the code page fit.
    QString caption, link;
    // The length is counted in characters: 500 ä fill the caption exactly, and the € in the link
    // is accepted.
    whenShown(typeAndConfirm(QString(500, QChar(0xE4)), QStringLiteral("www.a.ch/€")));
    EXPECT_TRUE(hyperlink->EditLink(caption, link));
}

TEST_F(HyperlinkDialog, TakesTheSkinEachTimeItIsShown)
{
    // The colour is read as 0x00BBGGRR, so 0x00C0FFEE gives red EE, green FF and blue C0; it is
    // set after the dialog was built, so the check shows that showing applies it.
    engine.BackgroundColor = 0x00C0FFEE;
    QString caption, link;
    whenShown([](TfrmHyperlink &dialog) { dialog.cmdCancel->click(); });
    hyperlink->EditLink(caption, link);
    EXPECT_EQ(hyperlink->palette().color(QPalette::Window), QColor(0xEE, 0xFF, 0xC0));
}

TEST_F(LocalityLinks, CaptionsShowAndAnEmptyCaptionStillEdits)
{
    EXPECT_EQ(caption(1)->text(), QStringLiteral("Fundstelle"));
    EXPECT_EQ(caption(1)->cursor().shape(), Qt::PointingHandCursor);
    // Slot 2 has a link but no caption, so its label is empty, yet btnLink2 still edits it.
    EXPECT_TRUE(caption(2)->text().isEmpty()) << "no caption, nothing to click";
    whenShown([](TfrmHyperlink &dialog) {
        EXPECT_EQ(dialog.txtLink->text(), QStringLiteral("https://example.ch/karte"));
        dialog.txtCaption->setText(QStringLiteral("Landeskarte"));
        dialog.cmdSave->click();
    });
    click(localities.get(), "btnLink2");
    EXPECT_TRUE(dialogShown);
    EXPECT_TRUE(localities->IsEditing());
    // OK writes into the row being edited, so the caption label changes before the save while the
    // column stays null.
    EXPECT_EQ(caption(2)->text(), QStringLiteral("Landeskarte")) << "at once, before saving";
    EXPECT_TRUE(scalar("select LINK2CAPTION from TFUNDORT").isNull());
    click(localities.get(), "cmdSave");
    EXPECT_FALSE(localities->IsEditing());
    EXPECT_EQ(scalar("select LINK2CAPTION from TFUNDORT").toString(), QStringLiteral("Landeskarte"));
    EXPECT_EQ(scalar("select LINK2 from TFUNDORT").toString(), QStringLiteral("https://example.ch/karte"));
}

// The dialog shows over the localities window with the row's link; with STUFARIUM_SCREENSHOTS set
// to a folder, the picture is saved there to be looked at.
TEST_F(LocalityLinks, DialogOverTheLocalitiesWindow)
{
    // Gives the screenshot a fixed size.
    localities->resize(1000, 700);
    localities->show();
    whenShown([&](TfrmHyperlink &dialog) {
        EXPECT_EQ(dialog.txtCaption->text(), QStringLiteral("Fundstelle"));
        EXPECT_EQ(dialog.txtLink->text(), QStringLiteral("www.example.org/lengenbach"));
        const QString folderName = qEnvironmentVariable("STUFARIUM_SCREENSHOTS");
        if (!folderName.isEmpty()) {
            // Lets the shown window lay out and paint before it is grabbed.
            QCoreApplication::processEvents();
            QPixmap screen = localities->grab();
            QPainter painter(&screen);
            // The modal dialog is a window of its own and not in the grab, so its picture is drawn
            // centred on the window's.
            painter.drawPixmap((screen.width() - dialog.width()) / 2, (screen.height() - dialog.height()) / 2, dialog.grab());
            painter.end();
            screen.save(folderName + QStringLiteral("/hyperlink-fundorte.png"));
        }
        dialog.cmdCancel->click();
    });
    click(localities.get(), "btnLink1");
    EXPECT_TRUE(dialogShown);
}

// Cancel in the dialog leaves the data set untouched; OK without a change still starts editing and
// shows cmdSave; the window's cmdCancel then drops a link confirmed in slot 3, both its caption
// and the stored value.
TEST_F(LocalityLinks, OkUnchangedEntersEditingCancelDoesNothingAndAbbrechenDropsTheLink)
{
    whenShown([](TfrmHyperlink &dialog) { dialog.cmdCancel->click(); });
    click(localities.get(), "btnLink1");
    EXPECT_FALSE(localities->IsEditing());
    EXPECT_FALSE(data.tFundort.isEditing());

    whenShown([](TfrmHyperlink &dialog) { dialog.cmdSave->click(); });
    click(localities.get(), "btnLink1");
    EXPECT_TRUE(localities->IsEditing());
    EXPECT_FALSE(localities->cmdSave->isHidden());
    click(localities.get(), "cmdCancel");

    whenShown(typeAndConfirm(QStringLiteral("Literatur"), QStringLiteral("https://example.org/buch")));
    click(localities.get(), "btnLink3");
    EXPECT_EQ(caption(3)->text(), QStringLiteral("Literatur"));
    click(localities.get(), "cmdCancel");
    EXPECT_TRUE(caption(3)->text().isEmpty());
    EXPECT_TRUE(scalar("select LINK3 from TFUNDORT").isNull());
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
}

TEST_F(LocalityLinks, CaptionOpensTheLinkOfTheRowAsEditedAndABlankLinkIsNone)
{
    clickCaption(1);
    ASSERT_EQ(opens.opened.size(), 1u);
    EXPECT_EQ(opens.opened[0], QUrl(QStringLiteral("http://www.example.org/lengenbach")));

    whenShown(typeAndConfirm(QStringLiteral("Fundstelle"), QStringLiteral(" https://example.org/neu ")));
    click(localities.get(), "btnLink1");
    clickCaption(1);
    ASSERT_EQ(opens.opened.size(), 2u);
    EXPECT_EQ(opens.opened[1], QUrl(QStringLiteral("https://example.org/neu"))) << "the value not yet saved";

    whenShown(typeAndConfirm(QStringLiteral("Leer"), QStringLiteral("   ")));
    click(localities.get(), "btnLink1");
    clickCaption(1);
    EXPECT_EQ(opens.opened.size(), 2u) << "blanks only: nothing to open";
    click(localities.get(), "cmdSave");
    EXPECT_TRUE(scalar("select LINK1 from TFUNDORT").isNull());
    clickCaption(3);
    EXPECT_EQ(opens.opened.size(), 2u);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
}

TEST_F(LocalityLinks, AddressesAsTheDesktopReceivesThem)
{
    const QString folderPath = folder.path();
    const QString document = folder.file(QStringLiteral("Fundbericht.pdf"));
    // Opening for writing creates the empty file, so the document exists.
    QFile(document).open(QIODevice::WriteOnly);
    const std::pair<QString, QUrl> cases[] = {
        {QStringLiteral("www.example.org/a"), QUrl(QStringLiteral("http://www.example.org/a"))},
        {QStringLiteral("  https://map.geo.admin.ch/?E=2655000&N=1135000  "), QUrl(QStringLiteral("https://map.geo.admin.ch/?E=2655000&N=1135000"))},
        {QStringLiteral("mailto:sammler@example.ch"), QUrl(QStringLiteral("mailto:sammler@example.ch"))},
        {folderPath, QUrl::fromLocalFile(folderPath)},
        {document, QUrl::fromLocalFile(document)},
    };
    for (const auto &[text, url] : cases) {
        const LinkTarget target = linkTarget(text);
        EXPECT_TRUE(target.refusal.isEmpty()) << text.toStdString();
        openLink(text);
        ASSERT_FALSE(opens.opened.empty());
        EXPECT_EQ(opens.opened.back(), url) << text.toStdString();
    }
    // One address per case and none more.
    EXPECT_EQ(opens.opened.size(), std::size(cases));
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
}

// Refused: a shell script, a file with the owner's execute bit, a launcher given as a file URL, a
// missing file and an unknown scheme; each gives its own message and none reaches the desktop.
TEST_F(LocalityLinks, ProgramsAndMissingFilesAreNotOpenedAndAFailureIsSaid)
{
    const QString script = folder.file(QStringLiteral("harmlos.sh"));
    const QString program = folder.file(QStringLiteral("fundorte"));
    const QString launcher = folder.file(QStringLiteral("karte.desktop"));
    for (const QString &file : {script, program, launcher})
        QFile(file).open(QIODevice::WriteOnly);
    // The execute bit is what makes this file without extension count as a program.
    QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const std::pair<QString, QString> cases[] = {
        {script, QStringLiteral("Der Link „%1“ wird nicht geöffnet: er zeigt auf ein Programm.").arg(script)},
        {program, QStringLiteral("Der Link „%1“ wird nicht geöffnet: er zeigt auf ein Programm.").arg(program)},
        {QUrl::fromLocalFile(launcher).toString(),
         QStringLiteral("Der Link „%1“ wird nicht geöffnet: er zeigt auf ein Programm.").arg(QUrl::fromLocalFile(launcher).toString())},
        {QStringLiteral("/kein/solcher/Ordner/bericht.pdf"),
         QStringLiteral("Der Link „/kein/solcher/Ordner/bericht.pdf“ wird nicht geöffnet: die Datei gibt es nicht.")},
        {QStringLiteral("steam://run/1"), QStringLiteral("Der Link „steam://run/1“ wird nicht geöffnet: er zeigt auf ein Programm.")},
    };
    for (const auto &[text, message] : cases) {
        messages.shown.clear();
        openLink(text);
        EXPECT_EQ(messages.shown, QStringList{message});
    }
    EXPECT_TRUE(opens.opened.empty());

    messages.shown.clear();
    // From here the desktop reports failure, and the window must say that the link could not be
    // opened.
    opens.succeeds = false;
    openLink(QStringLiteral("www.example.org"));
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Der Link „www.example.org“ konnte nicht geöffnet werden.")});
}

} // namespace
