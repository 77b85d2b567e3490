/*
 * Implements the engine's start-up and window helpers. The constructor fixes the settings and
 * skins paths. ConnectDatabase reads the database path and skin name from the settings file and
 * connects through the main data module, turning any std::exception into LastConnectError and a
 * false result. The other methods centre windows, build push-button style sheets from the skin's
 * two colour sets, pass the skin's tab values to a tab strip, and hand an update to the update
 * module when one exists.
 */
#include "core/Engine.h"

#include "core/ApplicationUpdater.h"
#include "core/Forms.h"
#include "core/IniFile.h"
#include "core/MainData.h"
#include "platform/image/Thumbnail.h"
#include "platform/ui/TabStrip.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <pwd.h>
#include <unistd.h>

TEngine *Engine = nullptr;
ApplicationUpdater *applicationUpdater = nullptr;

// A relative iniFileName is made absolute at construction, so a later change of working directory
// does not move it; an empty one gives stufarium.ini in the program's folder.
TEngine::TEngine(const QString &iniFileName)
    : IniFileName(iniFileName.isEmpty()
                      ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("stufarium.ini"))
                      : QDir().absoluteFilePath(iniFileName))
{
    SkinsFolder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("skins")) + QLatin1Char('/');
}

bool TEngine::ConnectDatabase()
{
    // Set before the try, so the login name is filled even when reading the settings or connecting
    // fails.
    UserName = GetLoginName();
    try {
        const IniFile ini(IniFileName);
        DatabasePath = ini.readString(QStringLiteral("Environment"), QStringLiteral("DataBasePath"), QString());
        SkinName = ini.readString(QStringLiteral("Custom Settings"), QStringLiteral("Skin"), QStringLiteral("default"));
        MainDataModule->Connect(DatabasePath);
    } catch (const std::exception &e) {
        LastConnectError = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

QString TEngine::GetLoginName()
{
    std::array<char, 1025> name{};
    // One byte of the zeroed buffer is held back, so the name stays terminated; an empty name
    // counts as a failure, just like a nonzero return.
    if (getlogin_r(name.data(), name.size() - 1) == 0 && name[0] != '\0')
        return QString::fromLocal8Bit(name.data());
    // No controlling terminal (started from a desktop): the user of the process serves as well.
    if (const passwd *pw = getpwuid(geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    // When both look-ups fail, this fixed text becomes the user name rather than an empty string.
    return QStringLiteral("Fehler!");
}

void TEngine::InitCloseQuestion()
{
    CloseQuestion = QStringLiteral(
        "Ihre Änderungen wurden noch nicht gespeichert. Wenn Sie das Fenster schliessen, gehen diese verloren.\r\n"
        "Wollen Sie das Fenster wirklich schliessen?");
}

bool TEngine::LoadLookups()
{
    // Always reports success; a failure while reopening comes out as an exception, not as false.
    MainDataModule->ReopenLookups();
    OpenReportLists();
    return true;
}

void TEngine::OpenReportLists()
{
    MainDataModule->OpenReportLists();
}

QByteArray TEngine::MakeThumbnail(const QByteArray &picture)
{
    return image::makeThumbnail(picture);
}

void TEngine::ArrangeForms()
{
    static constexpr FormId arranged[] = {
        FormId::Main, FormId::Fundorte, FormId::MineralSelect, FormId::Stufarium, FormId::Optik,
        FormId::Loeslichkeit, FormId::BildSelect, FormId::BildVorschau, FormId::BilderVerwalten,
        FormId::Berichtkategorien, FormId::Berichtverwaltung, FormId::AdressenSelect, FormId::Adressverwaltung,
        FormId::Adressfilter, FormId::Adresstypen, FormId::FOSelect, FormId::Glossar, FormId::Help,
        FormId::KantonSelect, FormId::MainSammlung, FormId::PersonenSelect, FormId::SammlungItem, FormId::Skin,
        FormId::SucheMineral, FormId::SucheFundort,
    };
    // Windows not yet created (form returns null) are skipped; ids missing from the list, such as
    // Info, Progress or Hyperlink, are never rearranged.
    for (FormId id : arranged)
        if (QWidget *window = form(id))
            ArrangeForm(window);
}

void TEngine::ArrangeForm(QWidget *window)
{
    // Leaves the maximized or minimized state before the frame is measured and centred.
    window->setWindowState(Qt::WindowNoState);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = window->frameGeometry();
        // The frame keeps its size and only its centre moves to the centre of the screen's
        // available area; without a primary screen the position stays and only the icon is set.
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
    window->setWindowIcon(QGuiApplication::windowIcon());
}

QString buttonStyleSheet(const ButtonColors &colors)
{
    static const char *const selectors[] = {"QPushButton:default", "QPushButton", "QPushButton:hover",
                                            "QPushButton:pressed", "QPushButton:disabled"};
    // The plain state first, so that the more particular states override it.
    static constexpr int order[] = {1, 0, 2, 3, 4};
    QString sheet;
    // With only the normal and hover colours valid, the sheet holds the QPushButton rule followed
    // by the QPushButton:hover rule; a state whose colour toQColor gives as invalid writes no
    // rule.
    for (int index : order) {
        const QColor c = toQColor(colors.states[static_cast<std::size_t>(index)]);
        if (c.isValid())
            sheet += QStringLiteral("%1 { background-color: %2; }\n").arg(QLatin1String(selectors[index]), c.name());
    }
    return sheet;
}

void TEngine::ApplyButtonColors(QPushButton *button) const
{
    // Replaces any style sheet the button had before.
    button->setStyleSheet(buttonStyleSheet(NormalButtonColors));
}

void TEngine::ApplyCloseButtonColors(QPushButton *button) const
{
    button->setStyleSheet(buttonStyleSheet(CloseButtonColors));
}

void TEngine::ApplyTabSetLook(ui::TabStrip *tabSet) const
{
    ui::TabLook look;
    look.background = toQColor(BorderColor);
    look.height = TabHeight;
    look.overlap = TabOverlap;
    look.marginLeft = TabMarginLeft;
    look.marginRight = TabMarginRight;
    look.marginTop = TabMarginTop;
    look.tab = TabBackground;
    look.tabSelected = TabBackgroundSelected;
    tabSet->setLook(look);
}

void TEngine::StartApplicationUpdate()
{
    // Without an installed update module the call does nothing.
    if (applicationUpdater)
        applicationUpdater->RunUpdate();
}
