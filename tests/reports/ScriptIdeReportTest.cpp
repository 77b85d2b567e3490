#include "platform/fb/DataSet.h"
#include "reports/Berichtverwaltung.h"
#include "reports/ScriptEditor.h"
#include "reports/uScriptIDE.h"
#include "tests/parts/WindowFixture.h"

#include <QPushButton>
#include <QTimer>

namespace {

class ScriptIdeReport : public WindowFixture {
protected:
    void SetUp() override
    {
        exec(QStringLiteral("insert into TREPORT (REPORTID, REPORTNAME, SCRIPT) values (1, 'Mit Skript', "
                            "'begin print(''gespeichert''); end.')"));
        exec(QStringLiteral("insert into TREPORT (REPORTID, REPORTNAME) values (2, 'Ohne Skript')"));
        data.ReopenLookups();
        ide = std::make_unique<TDebugForm>();
        window = std::make_unique<TfrmBerichtverwaltung>();
        window->show();
    }
    void selectReport(int key)
    {
        fb::DataSet &reports = window->dataSet();
        for (int row = 0; row < reports.rowCount(); ++row) {
            reports.setCurrentRow(row);
            if (reports.value(QStringLiteral("REPORTID")).toInt() == key)
                return;
        }
        FAIL() << "no report " << key;
    }
    // Clicks "Script bearbeiten"; while the IDE is open, notes its text and lets edit change it.
    QString editScript(const std::function<void()> &edit)
    {
        QString shown;
        QTimer::singleShot(0, ide.get(), [&] {
            shown = ide->editor->text();
            edit();
            ide->close();
        });
        window->cmdScript->click();
        return shown;
    }

    std::unique_ptr<TDebugForm> ide;
    std::unique_ptr<TfrmBerichtverwaltung> window;
};

TEST_F(ScriptIdeReport, TheReportsScriptIsLoadedEditedAndStoredOnSave)
{
    selectReport(1);
    const QString shown = editScript([this] { ide->editor->append(QStringLiteral("// geändert\n")); });
    EXPECT_EQ(shown, QStringLiteral("begin print('gespeichert'); end."));
    EXPECT_TRUE(window->IsEditing());
    EXPECT_TRUE(window->cmdSave->isVisible());
    EXPECT_EQ(scalar(QStringLiteral("select SCRIPT from TREPORT where REPORTID = 1")).toString(),
              QStringLiteral("begin print('gespeichert'); end.")) << "stored before Speichern";
    window->cmdSave->click();
    EXPECT_FALSE(window->IsEditing());
    EXPECT_EQ(scalar(QStringLiteral("select SCRIPT from TREPORT where REPORTID = 1")).toString(),
              QStringLiteral("begin print('gespeichert'); end.// geändert\n"));
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
}

TEST_F(ScriptIdeReport, AReportWithoutScriptGetsWhatTheIdeHeldAndCancelKeepsTheStoredNull)
{
    selectReport(2);
    const QString before = ide->editor->text();
    const QString shown = editScript([] {});
    EXPECT_EQ(shown, before);
    EXPECT_TRUE(window->IsEditing());
    window->cmdCancel->click();
    EXPECT_TRUE(scalar(QStringLiteral("select SCRIPT from TREPORT where REPORTID = 2")).isNull());
}

} // namespace
