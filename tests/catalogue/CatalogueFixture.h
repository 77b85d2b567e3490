/*
 * Test base that opens both catalogue windows on the data module from WindowFixture, after the
 * lookups have been reopened. Helpers find widgets by object name to type text and press buttons,
 * and insert minerals and localities whose rows are committed at once, so that the windows'
 * queries can see them.
 */
#pragma once
// Both catalogue windows on a fresh database, as start-up creates them.

#include "parts/DataGrid.h"
#include "catalogue/Fundorte.h"
#include "catalogue/vStufarium.h"
#include "tests/parts/WindowFixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

class CatalogueFixture : public WindowFixture {
protected:
    void SetUp() override
    {
        // The lookups are reopened before either window is built.
        data.ReopenLookups();
        localities = std::make_unique<TfrmFundorte>();
        minerals = std::make_unique<TfrmStufarium>();
    }

    template <typename T>
    static T *child(QWidget *window, const char *name)
    {
        // A missing child is reported as a test failure with its name, and the function returns
        // null.
        T *found = window->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static void type(QWidget *window, const char *editor, const QString &text)
    {
        QWidget *target = window->findChild<QWidget *>(QString::fromLatin1(editor));
        // The ASSERT leaves only this helper, not the calling test.
        ASSERT_NE(target, nullptr) << editor;
        // Selecting all first makes the typed text replace what a line edit holds. Other widgets
        // get the keys at their current cursor.
        if (auto *line = qobject_cast<QLineEdit *>(target))
            line->selectAll();
        QTest::keyClicks(target, text);
    }
    static void click(QWidget *window, const char *button) { child<QPushButton>(window, button)->click(); }

    void insertMineral(int key, const QString &name, const QString &siehe = {})
    {
        data.qryIB.setSql(QStringLiteral("insert into THAUPTMINERAL (MINKEY, HMINNAME, SIEHE) values (:k, :n, :s)"));
        data.qryIB.setParam(QStringLiteral("k"), key);
        data.qryIB.setParam(QStringLiteral("n"), name);
        // An empty siehe is stored as NULL. Each insert is committed on its own.
        data.qryIB.setParam(QStringLiteral("s"), siehe.isEmpty() ? QVariant() : QVariant(siehe));
        data.qryIB.execute();
        data.Commit();
    }
    void insertLocality(int key, const QString &name, const QString &sheet = {})
    {
        data.qryIB.setSql(QStringLiteral("insert into TFUNDORT (FO_KEY, FO_FUNDORT, FO_KARTE) values (:k, :n, :m)"));
        data.qryIB.setParam(QStringLiteral("k"), key);
        data.qryIB.setParam(QStringLiteral("n"), name);
        data.qryIB.setParam(QStringLiteral("m"), sheet.isEmpty() ? QVariant() : QVariant(sheet));
        data.qryIB.execute();
        data.Commit();
    }

    std::unique_ptr<TfrmFundorte> localities;
    std::unique_ptr<TfrmStufarium> minerals;
};
