// Skins: listing, loading, saving, choosing, copying and deleting them, the skin editor, and the
// restyling of the windows.

#include "catalogue/Fundorte.h"
#include "core/Forms.h"
#include "core/IniFile.h"
#include "core/SkinChoice.h"
#include "core/SkinFolder.h"
#include "main/ColorPicker.h"
#include "main/Main.h"
#include "main/uSkin.h"
#include "parts/DataGrid.h"
#include "platform/ui/TabStrip.h"
#include "tests/parts/WindowFixture.h"
#include "tests/support/TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QWidget>
#include <csignal>
#include <sys/resource.h>

namespace {

QString shippedSkins()
{
    // Folder of the skins shipped with the sources, built by joining the STUFARIUM_SOURCE_DIR
    // macro to the literal.
    return QStringLiteral(STUFARIUM_SOURCE_DIR "/resources/skins");
}

// Copies a folder tree recursively; QFile::copy does not overwrite, so files already at the target
// stay as they are.
void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    for (const QFileInfo &entry : QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry.isDir())
            copyTree(entry.filePath(), to + '/' + entry.fileName());
        else
            QFile::copy(entry.filePath(), to + '/' + entry.fileName());
    }
}

QRgb pixel(QWidget *widget, QPoint at = {2, 2})
{
    // Renders the widget into a pixmap and reads one pixel, by default two pixels in from the top
    // left corner.
    return widget->grab().toImage().pixel(at);
}

class SkinFixture : public WindowFixture {
protected:
    SkinFixture()
    {
        // Each test works on its own copy of the shipped skins, so saving, copying and deleting
        // never touch the sources; the engine gets the folder with a trailing slash.
        skinsDir = folder.file(QStringLiteral("skins"));
        copyTree(shippedSkins(), skinsDir);
        engine.SkinsFolder = skinsDir + '/';
        // The recycle bin of this test.
        qputenv("XDG_DATA_HOME", folder.file(QStringLiteral("data")).toUtf8());
        // The folder must exist, because the trash for deleted skins is made under XDG_DATA_HOME,
        // as data/Trash.
        QDir().mkpath(folder.file(QStringLiteral("data")));
    }
    ~SkinFixture() override
    {
        // Registered windows are unregistered so no registration outlives this fixture's windows.
        for (FormId id : {FormId::Main, FormId::Fundorte, FormId::Skin})
            unregisterForm(id, form(id));
    }

    void useSkin(const QString &name)
    {
        // LoadSkin reads the skin name from this key, so load() writes it first.
        IniFile(engine.IniFileName).writeString(QStringLiteral("Custom Settings"), QStringLiteral("Skin"), name);
    }
    QString skinSetting() const
    {
        return IniFile(engine.IniFileName).readString(QStringLiteral("Custom Settings"), QStringLiteral("Skin"), QString());
    }
    void writeSkinIni(const QString &skin, const QByteArray &text)
    {
        QFile file(skinsDir + '/' + skin + QStringLiteral("/skin.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    // A skin with the two tab pictures of "default" and the given skin.ini only.
    void makeBareSkin(const QString &name, const QByteArray &ini)
    {
        QDir(skinsDir).mkdir(name);
        // A load fails without both tab pictures, as ASkinThatCannotLoad shows, so a bare skin
        // copies them from default.
        for (const char *picture : {"tabbackground.bmp", "tabbackgroundselected.bmp"})
            QFile::copy(skinsDir + QStringLiteral("/default/") + picture, skinsDir + '/' + name + '/' + picture);
        writeSkinIni(name, ini);
    }
    bool load(const QString &name)
    {
        useSkin(name);
        // Returns false when the skin cannot be loaded.
        return engine.LoadSkin();
    }

    QString skinsDir;
};

// ---------------------------------------------------------------- the engine

using SkinEngine = SkinFixture;

TEST_F(SkinEngine, ListsSubFoldersByNameWithoutPlainFilesOrHiddenFolders)
{
    // A hidden folder and a plain file lie next to a new folder to show that only visible folders
    // are listed.
    QDir(skinsDir).mkdir(QStringLiteral(".versteckt"));
    QDir(skinsDir).mkdir(QStringLiteral("alpin"));
    QFile plain(skinsDir + QStringLiteral("/notizen.txt"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    QStringList shown;
    QString current;
    engine.ShowSkinList = [&](const QStringList &names, const QString &skin) {
        shown = names;
        current = skin;
    };
    engine.SkinName = QStringLiteral("Granit");
    engine.ListSkins();
    // Names sort without regard to case: alpin, Amethyst, default, Granit.
    EXPECT_EQ(engine.SkinNames, QStringList({"alpin", "Amethyst", "default", "Granit"}));
    EXPECT_EQ(shown, engine.SkinNames);
    EXPECT_EQ(current, QStringLiteral("Granit"));
}

TEST_F(SkinEngine, EveryColourAndButtonStateRoundTripsThroughSaveAndLoad)
{
    ASSERT_TRUE(load(QStringLiteral("Granit")));
    const int tabHeight = engine.TabHeight;
    // 18 distinct values, system colours and "the control's default" among them.
    std::array<SkinColor *, 18> values = {&engine.BorderColor, &engine.BackgroundColor, &engine.EnabledColor,
                                          &engine.DisabledColor, &engine.TitleColor, &engine.HintFontColor,
                                          &engine.HintBorderColor, &engine.HintBGColor};
    // The first eight slots are the plain colours; slots 8 to 12 take the five normal button
    // states and slots 13 to 17 the five close button states.
    for (std::size_t i = 0; i < 5; ++i) {
        values[8 + i] = &engine.NormalButtonColors.states[i];
        values[13 + i] = &engine.CloseButtonColors.states[i];
    }
    for (std::size_t i = 0; i < values.size(); ++i)
        *values[i] = i == 0 ? 0xFF00000Fu : i == 1 ? kColorDefault : skinRgb(10 * int(i), 255 - int(i), int(i));
    std::array<SkinColor, 18> saved{};
    for (std::size_t i = 0; i < values.size(); ++i)
        saved[i] = *values[i];
    engine.SaveSkin();

    // Zeroed so the checks after reloading prove that the values came from the file.
    for (SkinColor *value : values)
        *value = 0;
    ASSERT_TRUE(load(QStringLiteral("Granit")));
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(*values[i], saved[i]) << "value " << i;
    EXPECT_EQ(engine.TabHeight, tabHeight);

    const QString text = QString::fromLatin1(testsupport::readFile(skinsDir + QStringLiteral("/Granit/skin.ini")));
    // 0xFF00000F is written as the signed 32-bit value -16777201 (4278190095 minus 2^32), and
    // kColorDefault as 536870912.
    EXPECT_TRUE(text.contains(QStringLiteral("BorderColor=-16777201")));
    EXPECT_TRUE(text.contains(QStringLiteral("BackgroundColor=536870912")));
    // The TabHeight line already in Granit's file stays once: saving neither drops nor repeats it.
    EXPECT_EQ(text.count(QStringLiteral("TabHeight=")), 1);
    // No file with a tilde in its name is left in the skin folder after saving.
    EXPECT_FALSE(QDir(skinsDir + QStringLiteral("/Granit")).entryList(QDir::Files).join(',').contains(QStringLiteral("~")));
}

TEST_F(SkinEngine, SaveWritesTheKeysInTheirOrderAndNeverTheTabMeasures)
{
    // An empty skin.ini shows which keys saving writes by itself.
    makeBareSkin(QStringLiteral("leer"), "");
    ASSERT_TRUE(load(QStringLiteral("leer")));
    engine.SaveSkin();
    const QString text = QString::fromLatin1(testsupport::readFile(skinsDir + QStringLiteral("/leer/skin.ini")));
    QStringList keys;
    // Lines end in CR LF; section headers hold no '=', so section() keeps them whole.
    for (const QString &line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        keys << line.section('=', 0, 0);
    EXPECT_EQ(keys, QStringList({"[Settings]", "BackgroundColor", "BorderColor", "EnabledColor", "DisabledColor",
                                 "TitleColor", "HintFontColor", "HintBorderColor", "HintBGColor", "[NormalButton]",
                                 "defaultColor", "hotcolor", "normalcolor", "disabledcolor", "pressedColor",
                                 "[CloseButton]", "defaultColor", "hotcolor", "normalcolor", "disabledcolor",
                                 "pressedColor"}));
}

TEST_F(SkinEngine, MissingKeysAndTextThatIsNoNumberGiveTheDefaults)
{
    // The tab margin keys are spelt in three letter cases and all are read; TitleColor and
    // TabHeight hold text instead of numbers.
    makeBareSkin(QStringLiteral("rand"), "[tabmargin]\nleft=3\nRight=4\nTOP=5\n[Settings]\nTitleColor=blau\nTabHeight=hoch\n");
    ASSERT_TRUE(load(QStringLiteral("rand")));
    EXPECT_EQ(engine.BorderColor, 0xFF00000Fu);
    EXPECT_EQ(engine.BackgroundColor, 0xFF00000Fu);
    EXPECT_EQ(engine.EnabledColor, 0x00B3FFD9u);
    EXPECT_EQ(engine.DisabledColor, 0x00FF0000u);
    EXPECT_EQ(engine.TitleColor, 0u);
    EXPECT_EQ(engine.HintBGColor, 0x00FF0000u);
    EXPECT_EQ(engine.NormalButtonColors.states[3], kColorDefault);
    // TabHeight text that is no number gives the default 20.
    EXPECT_EQ(engine.TabHeight, 20);
    EXPECT_EQ(engine.TabOverlap, 10);
    EXPECT_EQ(std::tuple(engine.TabMarginLeft, engine.TabMarginRight, engine.TabMarginTop), std::tuple(3, 4, 5));
    // The grid background follows the loaded BackgroundColor.
    EXPECT_EQ(data.cxGridBackground.color(), 0xFF00000Fu);
}

TEST_F(SkinEngine, ANegativeSystemColourIsReadAsSuchAndWrittenBackUnchanged)
{
    // The negative number is the signed form of 0xFF00000F.
    makeBareSkin(QStringLiteral("system"), "[Settings]\nBorderColor=-16777201\n");
    ASSERT_TRUE(load(QStringLiteral("system")));
    EXPECT_EQ(engine.BorderColor, 0xFF00000Fu);
    engine.SaveSkin();
    // Saving writes the same signed text again, not its unsigned form.
    EXPECT_EQ(IniFile(skinsDir + QStringLiteral("/system/skin.ini")).readString("Settings", "BorderColor", {}),
              QStringLiteral("-16777201"));
}

TEST_F(SkinEngine, AnIconMissingFromTheNewSkinLeavesItsSlotEmpty)
{
    ASSERT_TRUE(load(QStringLiteral("default")));
    // Slot 3 has an icon in default, while slot 6 is already empty there.
    EXPECT_FALSE(engine.SkinIcons[3].isNull());
    EXPECT_TRUE(engine.SkinIcons[6].isNull());
    copyTree(skinsDir + QStringLiteral("/default"), skinsDir + QStringLiteral("/ohne3"));
    // Without icon_main3.ico, slot 3 stays empty after loading.
    QFile::remove(skinsDir + QStringLiteral("/ohne3/icon_main3.ico"));
    // A damaged icon file gives an empty slot as well.
    QFile damaged(skinsDir + QStringLiteral("/ohne3/icon_sammlung5.ico"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("kein Icon");
    damaged.close();
    ASSERT_TRUE(load(QStringLiteral("ohne3")));
    EXPECT_TRUE(engine.SkinIcons[3].isNull());
    // The damaged icon_sammlung5.ico leaves slot 32 empty, while every slot listed below keeps its
    // icon.
    EXPECT_TRUE(engine.SkinIcons[32].isNull());
    for (int slot : {0, 1, 2, 4, 5, 7, 10, 11, 15, 16, 22, 23, 26, 27, 31})
        EXPECT_FALSE(engine.SkinIcons[static_cast<std::size_t>(slot)].isNull()) << slot;
}

TEST_F(SkinEngine, ASkinThatCannotLoadBeforeAnyOtherKeepsTheControlsOwnColours)
{
    // The skin folder does not exist, so the load fails with one message that names
    // tabbackground.bmp.
    EXPECT_FALSE(load(QStringLiteral("fehlt")));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].contains(QStringLiteral("tabbackground.bmp")));
    for (SkinColor color : {engine.BorderColor, engine.BackgroundColor, engine.TitleColor, engine.EnabledColor,
                            engine.NormalButtonColors.states[0], engine.CloseButtonColors.states[4]})
        EXPECT_EQ(color, kColorDefault);
    // kColorDefault maps to an invalid QColor, which leaves each control with its own colour.
    EXPECT_FALSE(toQColor(engine.BackgroundColor).isValid());
    // A later failure keeps the colours of the skin loaded before.
    ASSERT_TRUE(load(QStringLiteral("Granit")));
    const SkinColor border = engine.BorderColor;
    QFile::remove(skinsDir + QStringLiteral("/Amethyst/tabbackgroundselected.bmp"));
    // Amethyst now lacks its selected tab picture: the load fails and Granit's colours stay, but
    // the selected tab picture is emptied.
    EXPECT_FALSE(load(QStringLiteral("Amethyst")));
    EXPECT_EQ(engine.BorderColor, border);
    EXPECT_TRUE(engine.TabBackgroundSelected.isNull());
}

TEST_F(SkinEngine, ASettingThatLeadsOutOfTheSkinsFolderIsNotLoaded)
{
    // A name that climbs out of the skins folder with .. is refused with one message, and no
    // colour is loaded.
    EXPECT_FALSE(load(QStringLiteral("../skinsDir/default")));
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(engine.BorderColor, kColorDefault);
}

// ---------------------------------------------------------------- new and delete

using SkinChoice = SkinFixture;

TEST_F(SkinChoice, UnusableOrExistingNamesAreRefusedAndNothingIsCopied)
{
    // createSkin checks names against the listed SkinNames, so the list is filled first.
    engine.ListSkins();
    // Empty names, dot names, names with a path separator or a line break, and names starting with
    // a dot are unusable; existing names are matched without regard to case.
    const std::pair<QString, const char *> cases[] = {
        {"", skins::kBadName},        {".", skins::kBadName},         {"..", skins::kBadName},
        {"a/b", skins::kBadName},     {"..\\x", skins::kBadName},     {QStringLiteral("neu\nx"), skins::kBadName},
        {".neu", skins::kBadName},    {"Default", skins::kNameExists}, {"GRANIT", skins::kNameExists},
    };
    for (const auto &[name, message] : cases) {
        try {
            skins::createSkin(engine, QStringLiteral("default"), name);
            ADD_FAILURE() << "accepted: " << name.toStdString();
        } catch (const std::runtime_error &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(message)) << name.toStdString();
        }
    }
    EXPECT_EQ(skins::list(skinsDir), QStringList({"Amethyst", "default", "Granit"}));
    // Nothing was created anywhere in the test folder, not even beside the skins folder.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({"data", "skins"}));
    // Umlauts are no letters a to z: "Ä" and "ä" are two names.
    QDir(skinsDir).mkdir(QStringLiteral("Ä"));
    engine.ListSkins();
    EXPECT_NO_THROW(skins::createSkin(engine, QStringLiteral("default"), QStringLiteral("ä")));
}

TEST_F(SkinChoice, ANewSkinIsACopyOfTheListedSourceAndBecomesTheSkinInUse)
{
    useSkin(QStringLiteral("Granit"));
    engine.ListSkins();
    // The copy holds all 35 files of Granit with an identical skin.ini, and its name goes into the
    // setting, SkinName and the list.
    skins::createSkin(engine, QStringLiteral("Granit"), QStringLiteral("Mein Granit"));
    EXPECT_EQ(skinSetting(), QStringLiteral("Mein Granit"));
    EXPECT_EQ(engine.SkinName, QStringLiteral("Mein Granit"));
    EXPECT_TRUE(engine.SkinNames.contains(QStringLiteral("Mein Granit")));
    EXPECT_EQ(QDir(skinsDir + QStringLiteral("/Mein Granit")).entryList(QDir::Files).size(), 35);
    EXPECT_EQ(testsupport::readFile(skinsDir + QStringLiteral("/Mein Granit/skin.ini")),
              testsupport::readFile(skinsDir + QStringLiteral("/Granit/skin.ini")));
}

TEST_F(SkinChoice, ACopyThatFailsHalfwayIsRemovedAndTheSettingsStay)
{
    useSkin(QStringLiteral("default"));
    engine.ListSkins();
    // Files may grow to 4 KB only: the first icon is copied in part, then the copy fails.
    signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit small = before;
    small.rlim_cur = 4096;
    // Only the soft limit is lowered, so it can be raised back to its old value afterwards.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool failed = false;
    try {
        skins::createSkin(engine, QStringLiteral("default"), QStringLiteral("kopie"));
    } catch (const std::runtime_error &e) {
        failed = true;
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Der Skin konnte nicht kopiert werden."))) << e.what();
    }
    // Restored before the checks so later writes are not cut short.
    setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_TRUE(failed);
    // The partial copy is removed, and the setting still names default.
    EXPECT_FALSE(QFileInfo::exists(skinsDir + QStringLiteral("/kopie")));
    EXPECT_EQ(skinSetting(), QStringLiteral("default"));
}

TEST_F(SkinChoice, OnlyAListedSkinCanBeCopiedOrDeleted)
{
    engine.ListSkins();
    // The picker shows no skin when the setting names a folder deleted by hand.
    EXPECT_THROW(skins::checkDeletable(engine, QString()), std::runtime_error);
    EXPECT_THROW(skins::deleteSkin(engine, QString()), std::runtime_error);
    // A name leading out of the skins folder is refused as well.
    EXPECT_THROW(skins::deleteSkin(engine, QStringLiteral("../skinsDir")), std::runtime_error);
    // An empty source cannot be copied.
    EXPECT_THROW(skins::createSkin(engine, QString(), QStringLiteral("neu")), std::runtime_error);
    EXPECT_EQ(skins::list(skinsDir), QStringList({"Amethyst", "default", "Granit"}));
    EXPECT_FALSE(QFileInfo::exists(skinsDir + QStringLiteral("/neu")));
    try {
        // default is listed, yet it is the one skin that cannot be deleted.
        skins::deleteSkin(engine, QStringLiteral("default"));
        ADD_FAILURE();
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), skins::kDefaultStays);
    }
}

TEST_F(SkinChoice, DeletingTheSkinInUseMovesItToTheBinAndSwitchesToDefault)
{
    // Amethyst is loaded first so the deletion hits the skin in use.
    useSkin(QStringLiteral("Amethyst"));
    engine.ListSkins();
    ASSERT_TRUE(engine.LoadSkin());
    skins::deleteSkin(engine, QStringLiteral("Amethyst"));
    EXPECT_EQ(skinSetting(), QStringLiteral("default"));
    EXPECT_EQ(engine.SkinName, QStringLiteral("default"));
    EXPECT_EQ(engine.SkinNames, QStringList({"default", "Granit"}));
    // The folder lands with its files in the trash under the XDG_DATA_HOME the fixture set.
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("data/Trash/files/Amethyst/skin.ini"))));
}

// ---------------------------------------------------------------- the main window

class SkinPicker : public SkinFixture {
protected:
    SkinPicker()
    {
        main = new TfrmMain;
        registerForm(FormId::Main, main);
        // The localities window is a child of main, so deleting main in the destructor deletes it
        // too.
        localities = new TfrmFundorte(main);
        main->resize(718, 552);
        localities->resize(800, 600);
        useSkin(QStringLiteral("default"));
        // As the start-up connection reads it.
        engine.SkinName = QStringLiteral("default");
        // Listing fills comSkin; loading and applying give both windows the default look before
        // each test.
        engine.ListSkins();
        engine.LoadSkin();
        engine.ApplySkinToAllWindows();
    }
    ~SkinPicker() override { delete main; }

    void choose(const QString &name)
    {
        // Setting the index alone does not switch the skin; closing the popup does, as a user's
        // choice would.
        main->comSkin->setCurrentIndex(main->comSkin->findText(name));
        main->comSkin->showPopup();
        main->comSkin->hidePopup();
    }
    TfrmMain *main;
    TfrmFundorte *localities;
};

TEST_F(SkinPicker, ChoosingASkinRestylesEveryWindowAndTheNextStartUsesIt)
{
    // The three shipped skins fill the picker.
    ASSERT_EQ(main->comSkin->count(), 3);
    EXPECT_EQ(main->comSkin->currentText(), QStringLiteral("default"));
    choose(QStringLiteral("Granit"));
    EXPECT_EQ(skinSetting(), QStringLiteral("Granit"));
    const QColor border = toQColor(engine.BorderColor);
    const QColor background = toQColor(engine.BackgroundColor);
    EXPECT_EQ(border, QColor(92, 96, 102));
    EXPECT_EQ(QColor(pixel(main->pnlBottom)), border);
    // Panels, the first page and the localities window's bottom panel take the border and
    // background colours; the tab strip takes the border colour, the tab height 26 and the tab
    // picture.
    EXPECT_EQ(QColor(pixel(main->pages[0], {1, 1})), background);
    EXPECT_EQ(QColor(pixel(localities->findChild<QFrame *>(QStringLiteral("pnlBottom")))), border);
    EXPECT_EQ(main->tabSet->look().background, border);
    EXPECT_EQ(main->tabSet->look().height, 26);
    EXPECT_EQ(main->tabSet->look().tab.toImage(), engine.TabBackground.toImage());
    auto *search = main->findChild<QPushButton *>(QStringLiteral("btnFoSuche"));
    // Normal buttons carry state 2 of the normal colours in their style sheet, and the end button
    // carries state 1 of the close colours.
    EXPECT_TRUE(search->styleSheet().contains(toQColor(engine.NormalButtonColors.states[2]).name()));
    EXPECT_TRUE(main->btnEnd->styleSheet().contains(toQColor(engine.CloseButtonColors.states[1]).name()));
    auto *grid = localities->findChild<DataGrid *>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->palette().color(QPalette::Base), background);

    // The next start reads the same setting.
    TEngine next{engine.IniFileName};
    next.SkinsFolder = engine.SkinsFolder;
    ASSERT_TRUE(next.LoadSkin());
    EXPECT_EQ(next.SkinName, QStringLiteral("Granit"));
    EXPECT_EQ(next.BorderColor, engine.BorderColor);
}

TEST_F(SkinPicker, ClosingTheListWithoutAChangeAppliesTheSkinAgain)
{
    // default's file is rewritten behind the engine; choosing the same entry again reloads it, and
    // 255 shows as pure red, so the lowest byte holds red.
    writeSkinIni(QStringLiteral("default"), "[Settings]\nBorderColor=255\n");
    choose(QStringLiteral("default"));
    EXPECT_EQ(QColor(pixel(main->pnlBottom)), QColor(255, 0, 0));
}

TEST_F(SkinPicker, TheEditorBordersFollowTheModeTheWindowIsIn)
{
    // Each editor with a border scores 1 if the border has the expected colour and -1000
    // otherwise, so one wrong editor makes the sum negative and more than five right ones are
    // needed to pass.
    auto bordered = [&](SkinColor color) {
        int count = 0;
        for (QLineEdit *editor : localities->findChildren<QLineEdit *>())
            if (editor->styleSheet().contains(QStringLiteral("border")))
                count += editor->styleSheet().contains(toQColor(color).name(), Qt::CaseInsensitive) ? 1 : -1000;
        return count;
    };
    // The mode is set before the skin is chosen, so the restyle has to read it.
    localities->EnterEditMode();
    choose(QStringLiteral("Amethyst"));
    EXPECT_GT(bordered(engine.EnabledColor), 5);
    localities->LeaveEditMode();
    choose(QStringLiteral("Granit"));
    EXPECT_GT(bordered(engine.DisabledColor), 5);
}

TEST_F(SkinPicker, NewSkinAsksForANameAndShowsTheCopySelected)
{
    // No answer to the name prompt creates nothing.
    messages.answerInput(std::nullopt);
    main->findChild<QPushButton *>(QStringLiteral("cmdSkinNew"))->click();
    EXPECT_EQ(messages.titles.last(), QStringLiteral("Neuer Skin"));
    EXPECT_EQ(messages.shown.last(), QStringLiteral("Bitte geben Sie einen Namen ein:"));
    EXPECT_EQ(skins::list(skinsDir).size(), 3);

    // "Default" is the existing default, case ignored.
    messages.answerInput(QStringLiteral("Default"));
    main->findChild<QPushButton *>(QStringLiteral("cmdSkinNew"))->click();
    EXPECT_EQ(messages.shown.last(), QString::fromUtf8(skins::kNameExists));

    messages.answerInput(QStringLiteral("Hell"));
    main->findChild<QPushButton *>(QStringLiteral("cmdSkinNew"))->click();
    EXPECT_EQ(main->comSkin->currentText(), QStringLiteral("Hell"));
    EXPECT_EQ(skinSetting(), QStringLiteral("Hell"));
}

TEST_F(SkinPicker, DeleteAsksFirstAndRefusesDefaultAndAnEmptyChoice)
{
    auto *remove = main->findChild<QPushButton *>(QStringLiteral("cmdSkinDelete"));
    // default is selected, so deletion is refused before any question.
    remove->click();
    EXPECT_EQ(messages.shown.last(), QString::fromUtf8(skins::kDefaultStays));
    EXPECT_TRUE(messages.questions.isEmpty());

    // The setting names a skin deleted by hand: the list shows none, the button deletes nothing.
    main->comSkin->setCurrentIndex(-1);
    remove->click();
    EXPECT_EQ(messages.shown.last(), QString::fromUtf8(skins::kNotDeleted));
    EXPECT_EQ(skins::list(skinsDir).size(), 3);

    choose(QStringLiteral("Granit"));
    // Answering no to the question leaves all three skins.
    messages.answer(false);
    remove->click();
    EXPECT_EQ(messages.questions.last(), QStringLiteral("Wollen Sie den ausgewählten Skin wirklich löschen?"));
    EXPECT_EQ(skins::list(skinsDir).size(), 3);
    messages.answer(true);
    remove->click();
    EXPECT_EQ(messages.shown.last(), QString::fromUtf8(skins::kDeleted));
    EXPECT_EQ(skins::list(skinsDir), QStringList({"Amethyst", "default"}));
    // After the deletion, the picker and the setting move to default.
    EXPECT_EQ(main->comSkin->currentText(), QStringLiteral("default"));
    EXPECT_EQ(skinSetting(), QStringLiteral("default"));
}

// ---------------------------------------------------------------- the editor

class SkinEditor : public SkinPicker {
protected:
    SkinEditor()
    {
        // The editor is created after the picker fixture applied the skin, so it is restyled here;
        // the cmdSkin button then shows it.
        editor = new TfrmSkin(main);
        engine.ApplySkinToAllWindows();
        main->findChild<QPushButton *>(QStringLiteral("cmdSkin"))->click();
    }
    TfrmSkin *editor;
};

TEST_F(SkinEditor, ShowsTheSkinInUseWithEveryColourAndNoSaveButtons)
{
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Skin default verwalten"));
    EXPECT_EQ(editor->lblTitle->text(), QStringLiteral("Skinverwaltung default"));
    // Pickers follow the editor order: border, background, enabled, disabled, five normal button
    // states, five close button states, title and three hint colours.
    EXPECT_EQ(editor->pickers[0]->color(), engine.BorderColor);
    EXPECT_EQ(editor->pickers[5]->color(), engine.NormalButtonColors.states[2]);  // "Hot"
    EXPECT_EQ(editor->pickers[17]->color(), engine.HintBGColor);
    EXPECT_TRUE(editor->cmdSave->isHidden());
    EXPECT_TRUE(editor->cmdCancel->isHidden());
    EXPECT_FALSE(editor->Dirty);
    ColorPicker none;
    none.setColor(kColorDefault);
    // kColorDefault shows as the no-colour entry.
    EXPECT_EQ(none.currentText(), QString::fromUtf8(ColorPicker::kNoColor));
}

TEST_F(SkinEditor, AllEighteenColoursRoundTripThroughTheEditorEachIntoItsOwnValue)
{
    // Untouched pickers keep what they hold, even system colours and "no colour".
    engine.BorderColor = 0xFF00000Fu;
    engine.HintFontColor = kColorDefault;
    // PrepareForShow loads the pickers from the engine again, taking up the two values set just
    // above.
    editor->PrepareForShow();
    std::array<SkinColor, 18> chosen{};
    // Pickers 0 and 15 stay untouched; every other picker i gets the colour (7i, 200-i, 3i), e.g.
    // picker 1 gets (7, 199, 3).
    for (std::size_t i = 1; i < chosen.size(); ++i) {
        if (i == 15)
            continue;
        chosen[i] = skinRgb(int(i) * 7, 200 - int(i), int(i) * 3);
        // The hook stands in for the colour dialog and reads i by reference while activated runs
        // it in this same iteration.
        ColorPicker::chooseColor = [&](const QColor &, QWidget *) { return std::optional<QColor>(toQColor(chosen[i])); };
        editor->pickers[i]->setCurrentIndex(editor->pickers[i]->count() - 1);
        // The last entry asks for a colour through chooseColor; setCurrentIndex does not emit
        // activated, so it is emitted by hand.
        emit editor->pickers[i]->activated(editor->pickers[i]->count() - 1);
    }
    chosen[0] = 0xFF00000Fu;
    chosen[15] = kColorDefault;
    EXPECT_TRUE(editor->Dirty);
    EXPECT_FALSE(editor->cmdSave->isHidden());
    editor->cmdSave->click();
    EXPECT_FALSE(editor->Dirty);
    EXPECT_TRUE(editor->cmdSave->isHidden());

    // The values the editor shows, in its order, read back from the file.
    ASSERT_TRUE(engine.LoadSkin());
    const auto &n = engine.NormalButtonColors.states;
    const auto &c = engine.CloseButtonColors.states;
    // Rebuilt in picker order, in which the normal and close states are taken as 0, 2, 1, 4, 3.
    const std::array<SkinColor, 18> loaded = {engine.BorderColor, engine.BackgroundColor, engine.EnabledColor,
                                             engine.DisabledColor, n[0], n[2], n[1], n[4], n[3], c[0], c[2], c[1],
                                             c[4], c[3], engine.TitleColor, engine.HintFontColor,
                                             engine.HintBorderColor, engine.HintBGColor};
    EXPECT_EQ(loaded, chosen);
    // Saved and applied at once.
    EXPECT_EQ(QColor(pixel(editor->pnlClient)), toQColor(chosen[1]));
}

TEST_F(SkinEditor, CancelAndTheCloseQuestionBringTheSkinValuesBack)
{
    const SkinColor before = editor->pickers[2]->color();
    // pick sets a colour as a user would and marks the editor dirty.
    editor->pickers[2]->pick(skinRgb(1, 2, 3));
    EXPECT_TRUE(editor->Dirty);
    messages.answer(false);
    // Answering no to engine.CloseQuestion keeps the window open and the edit.
    EXPECT_FALSE(editor->close());
    EXPECT_EQ(messages.questions.last(), engine.CloseQuestion);
    EXPECT_TRUE(editor->Dirty);
    messages.answer(true);
    // Yes closes it and drops the edit, so picker 2 shows the skin's value again.
    EXPECT_TRUE(editor->close());
    EXPECT_FALSE(editor->Dirty);
    EXPECT_EQ(editor->pickers[2]->color(), before);
    editor->pickers[3]->pick(skinRgb(1, 2, 3));
    // Cancel restores picker 3 from the engine and hides the save buttons again.
    editor->cmdCancel->click();
    EXPECT_TRUE(editor->cmdSave->isHidden());
    EXPECT_EQ(editor->pickers[3]->color(), engine.DisabledColor);
}

TEST_F(SkinEditor, ASaveThatCannotWriteKeepsTheFileTheSkinAndTheEdit)
{
    const QString ini = skinsDir + QStringLiteral("/default/skin.ini");
    const QByteArray before = testsupport::readFile(ini);
    const SkinColor border = engine.BorderColor;
    // A folder where the file should be: no write can replace it.
    QFile::rename(ini, ini + QStringLiteral(".alt"));
    QDir().mkdir(ini);
    editor->pickers[0]->pick(skinRgb(9, 9, 9));
    // The save fails: a message mentions "gespeichert", the editor stays dirty with its save
    // button shown, and the engine keeps the old border colour.
    editor->cmdSave->click();
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_TRUE(messages.shown.last().contains(QStringLiteral("gespeichert")));
    EXPECT_TRUE(editor->Dirty);
    EXPECT_FALSE(editor->cmdSave->isHidden());
    EXPECT_EQ(engine.BorderColor, border);
    // The folder is removed and the file put back, unchanged by the failed save.
    QDir().rmdir(ini);
    QFile::rename(ini + QStringLiteral(".alt"), ini);
    EXPECT_EQ(testsupport::readFile(ini), before);
}

} // namespace
