#pragma once
// The engine: one object for the whole run holding the settings path, the user's login name, the
// values of the skin in use, the shared close question, and the helpers every window calls.

#include "core/SkinColor.h"
#include "core/SplitDelimited.h"

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <array>
#include <chrono>

#include <functional>
#include <optional>

class QPushButton;
class QWidget;

namespace report {
class PreparedReport;
struct Report;
struct DialogPage;
struct DocumentInfo;
struct PdfOptions;
}

namespace ui {
class TabStrip;
}

inline constexpr int kSkinIconCount = 33;

struct ButtonColors {
    // In the order default, normal, hot, pressed, disabled.
    std::array<SkinColor, 5> states{kColorDefault, kColorDefault, kColorDefault, kColorDefault, kColorDefault};
};

class TEngine {
public:
    // The settings file lies beside the program file; iniFileName overrides it (command line).
    explicit TEngine(const QString &iniFileName = QString());

    bool ConnectDatabase();
    static QString GetLoginName();
    void InitCloseQuestion();
    bool LoadLookups();
    void ArrangeForms();
    static void ArrangeForm(QWidget *window);
    void ApplyButtonColors(QPushButton *button) const;
    void ApplyCloseButtonColors(QPushButton *button) const;
    // Closes and reopens the report lists behind every report picker.
    void OpenReportLists();
    // The report runner. Errors of a report's SQL come back as text; errors of the engine are raised.
    bool PrepareReportData(int reportKey, QString &errorText);
    bool TestReportSql(const QString &sql, QString &errorText);
    QString SubstituteReportParameters(const QString &sql);
    void ShowStoredReport(const QByteArray &layout);
    // Returns whether the export ran (the options dialog may be cancelled).
    bool ExportStoredReportPdf(const QByteArray &layout, const QString &fileName);
    // Shows the stored report "Glossar Suche" with the entries whose term matches the pattern.
    // False when nothing matches (errorText empty) and when the report is not stored or its SQL
    // fails (errorText says which).
    bool ShowGlossarySearchReport(const QString &pattern, QString &errorText);
    // The message for a report name that no stored report has.
    static QString MissingReportText(const QString &name);
    // Runs the glossary search on the pattern ("%" wildcards included); false when nothing matches.
    bool OpenGlossarySearch(const QString &pattern);
    // Runs the first stored report of that name (case ignored); false with the error text if it failed.
    bool ShowReportByName(const QString &name, QString &errorText);
    // Prepares a stored layout with the report data (no window).
    report::PreparedReport PrepareLayout(const QByteArray &layout);

    // How the runner shows a preview and asks for PDF options; the windows install them. Without
    // them the runner works without asking (command line).
    std::function<void(const report::PreparedReport &)> ShowPreview;
    std::function<std::optional<report::PdfOptions>(const report::PreparedReport &)> AskPdfOptions;
    // How the runner shows a layout's dialog forms (false: cancelled, the report does not run).
    // Without it the values stored in the forms answer.
    std::function<bool(report::DialogPage &)> AskDialog;
    // How long a PDF export runs before the progress window shows its pages (when the program's
    // windows exist).
    std::chrono::milliseconds PdfProgressDelay{500};
    // The document information of every PDF the program writes.
    static report::DocumentInfo PdfDocumentInfo(const QString &title);

    // The thumbnail of a picture: JPEG bytes in, JPEG bytes of at most 150 x 150 pixels out.
    static QByteArray MakeThumbnail(const QByteArray &picture);
    void ApplyTabSetLook(ui::TabStrip *tabSet) const;
    // Installs the announced version through the update module (nothing without one).
    void StartApplicationUpdate();

    // The skins: sub-folders of SkinsFolder. ListSkins fills SkinNames and hands them to the
    // skin picker; LoadSkin reads the skin named in the settings (false, after its message, when a
    // tab picture cannot be loaded); ApplySkinToAllWindows restyles every created window;
    // SaveSkin writes the colours into the skin's skin.ini.
    void ListSkins();
    bool LoadSkin();
    void ApplySkinToAllWindows();
    void SaveSkin();
    QString SkinsFolder;
    QStringList SkinNames;
    // Shows the names in the skin picker with the skin in use as its text; the main window installs it.
    std::function<void(const QStringList &names, const QString &current)> ShowSkinList;

    SkinColor BorderColor = kColorDefault;
    SkinColor BackgroundColor = kColorDefault;
    ButtonColors NormalButtonColors;
    ButtonColors CloseButtonColors;
    SkinColor TitleColor = kColorDefault;
    SkinColor HintFontColor = kColorDefault;
    SkinColor HintBorderColor = kColorDefault;
    SkinColor HintBGColor = kColorDefault;
    SkinColor EnabledColor = kColorDefault;
    SkinColor DisabledColor = kColorDefault;
    QString UserName;
    QString SkinName;
    int TabHeight = 0;
    int TabOverlap = 0;
    int TabMarginLeft = 0;
    int TabMarginRight = 0;
    int TabMarginTop = 0;
    QPixmap TabBackground;
    QPixmap TabBackgroundSelected;
    std::array<QIcon, kSkinIconCount> SkinIcons;
    QString IniFileName;
    QString SkinPath;
    QString LastConnectError;
    QString DatabasePath;
    QString CloseQuestion;

private:
    report::PreparedReport prepareModel(const report::Report &layout);
};

// The one engine of the program.
extern TEngine *Engine;

// The style sheet that gives a push button the five state colours.
QString buttonStyleSheet(const ButtonColors &colors);
