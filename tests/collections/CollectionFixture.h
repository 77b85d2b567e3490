/*
 * Puts the two collection windows on top of the catalogue windows and pick dialogs of
 * `DialogFixture`, then adds helpers that seed collection rows and open a collection's items
 * window. `SetUp` needs the base setup first so that the database and the windows it builds exist
 * before the collection windows are made. The insert helpers commit each row at once, so every
 * query the windows run later sees it. `openItemsOf` reopens the lookups, shows every collection,
 * selects one by caption and presses edit, so it only works once rows are in place.
 */
#pragma once
// Both collection windows beside the catalogue windows and the pick dialogs, on a fresh database.

#include "collections/uSammlungItem.h"
#include "collections/uSammlungMain.h"
#include "tests/catalogue/DialogFixture.h"

#include "platform/ui/TabStrip.h"

#include <QDate>
#include <QLabel>
#include <QStackedWidget>

class CollectionFixture : public DialogFixture {
protected:
    void SetUp() override
    {
        // The base setup must run first, because the collection windows are built against the
        // database and windows it creates.
        DialogFixture::SetUp();
        collections = std::make_unique<TfrmMainSammlung>();
        items = std::make_unique<TfrmSammlungItem>();
    }
    void TearDown() override
    {
        // The windows are released in the reverse order of their creation.
        items.reset();
        collections.reset();
    }

    // The key and name are bound as `:a` and `:b` through `run`, while the date is a fixed literal
    // in the statement.
    void insertCollection(int key, const QString &name)
    {
        run(QStringLiteral("insert into TSAMMLUNG (SAMMLUNGKEY, CAPTION, SDATE) values (:a, :b, '2024-05-01')"), key, name);
    }
    // An item without links unless given.
    void insertItem(int key, int collection, const QString &name, int locality = -1, int mineral = -1, int origin = -1)
    {
        // Each link defaults to -1, the value the window treats as no link. `origin` goes into
        // `EKADNR`, and `ADRESSNUMMER` is always stored as -1.
        data.qryIB.setSql(QStringLiteral("insert into TSAMMLUNG_ITEM (SAMMLUNG_ITEM_KEY, SAMMLUNGKEY, CAPTION, FO_KEY, MINKEY, "
                                         "EKADNR, ADRESSNUMMER) values (:k, :s, :c, :f, :m, :e, -1)"));
        data.qryIB.setParam(QStringLiteral("k"), key);
        data.qryIB.setParam(QStringLiteral("s"), collection);
        data.qryIB.setParam(QStringLiteral("c"), name);
        data.qryIB.setParam(QStringLiteral("f"), locality);
        data.qryIB.setParam(QStringLiteral("m"), mineral);
        data.qryIB.setParam(QStringLiteral("e"), origin);
        data.qryIB.execute();
        // The commit makes the row visible to the windows' own queries.
        data.Commit();
    }
    void insertPictureLink(int id, int item, int picture)
    {
        // The three ints are formatted straight into the SQL text, so only whole numbers go in.
        exec(QStringLiteral("insert into T_SAMMLUNG_PIC_LINK (ID, SAMMLUNG_ITEM_KEY, PIC_KEY) values (%1, %2, %3)").arg(id).arg(item).arg(picture));
    }
    void mark(int item) { exec(QStringLiteral("insert into T_MARK_SAMMLUNG_ITEM (SAMMLUNG_ITEM_KEY) values (%1)").arg(item)); }
    // Binds exactly two parameters, named `a` and `b`, runs the statement and commits it.
    void run(const QString &sql, const QVariant &a, const QVariant &b)
    {
        data.qryIB.setSql(sql);
        data.qryIB.setParam(QStringLiteral("a"), a);
        data.qryIB.setParam(QStringLiteral("b"), b);
        data.qryIB.execute();
        data.Commit();
    }

    // The collections window on every collection, then "Sammlung bearbeiten" on the one named.
    void openItemsOf(const QString &collection)
    {
        // The lookups are reopened so that rows inserted after `SetUp` appear in the windows.
        data.ReopenLookups();
        collections->ShowWithSelect(collectiondata::collectionRules().allRows);
        // Selecting by caption makes that collection the current row, which is the one
        // `cmdEditClick` opens. A failed `ASSERT` here only returns from this helper, and the
        // calling test goes on.
        ASSERT_TRUE(data.tSammlung.locate(QStringLiteral("CAPTION"), collection));
        collections->cmdEditClick();
        ASSERT_TRUE(items->isVisible());
    }
    // Returns the current page of the items window's stacked page control.
    QWidget *shownPage() const { return items->frame.cxPageControl1->currentWidget(); }
    QString shown(const char *field) const { return child<QLineEdit>(items.get(), field)->text(); }
    // Counts only the tabs that are visible, because hidden tabs still count toward `count()`.
    int visibleTabs() const
    {
        int n = 0;
        for (int i = 0; i < items->frame.tabSet->count(); ++i)
            n += items->frame.tabSet->isTabVisible(i) ? 1 : 0;
        return n;
    }

    std::unique_ptr<TfrmMainSammlung> collections;
    std::unique_ptr<TfrmSammlungItem> items;
};
