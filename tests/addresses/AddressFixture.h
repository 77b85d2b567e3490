#pragma once
// The address book, its picker and the groups window on a fresh database, as start-up creates
// them, with the login name "anna".

#include "addresses/Adresstypen.h"
#include "addresses/Adressverwaltung.h"
#include "addresses/uAdressenSelect.h"
#include "parts/DataGrid.h"
#include "tests/parts/WindowFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

class AddressFixture : public WindowFixture {
protected:
    void SetUp() override
    {
        engine.UserName = QStringLiteral("anna");
        data.ReopenLookups();
        groups = std::make_unique<TfrmAdresstypen>();
        book = std::make_unique<TfrmAdressverwaltung>();
        picker = std::make_unique<TfrmAdressenSelect>();
    }

    template <typename T>
    static T *child(QWidget *window, const char *name)
    {
        T *found = window->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static void type(QWidget *window, const char *editor, const QString &text)
    {
        auto *line = child<QLineEdit>(window, editor);
        ASSERT_NE(line, nullptr);
        line->selectAll();
        QTest::keyClicks(line, text);
    }
    static void click(QWidget *window, const char *button) { child<QPushButton>(window, button)->click(); }

    void insertAddress(int key, const QString &lastName, const QString &firstName = {}, const QString &town = {},
                       int active = 1)
    {
        fb::Statement insert(data.MinDB, QStringLiteral("insert into ADRESSEN (ADRESSNUMMER, NACHNAME, VORNAME, ORT, "
                                                        "ADRESSE_IST_AKTIV, NATPERS) values (:k, :n, :v, :o, :a, 0)"));
        insert.setParam(QStringLiteral("k"), key);
        insert.setParam(QStringLiteral("n"), lastName.isEmpty() ? QVariant() : QVariant(lastName));
        insert.setParam(QStringLiteral("v"), firstName.isEmpty() ? QVariant() : QVariant(firstName));
        insert.setParam(QStringLiteral("o"), town.isEmpty() ? QVariant() : QVariant(town));
        insert.setParam(QStringLiteral("a"), active);
        insert.execute();
        data.Commit();
    }
    void insertGroup(int key, const QString &name)
    {
        fb::Statement insert(data.MinDB, QStringLiteral("insert into ADRESSTYP (ADRESSTYPID, CAPTION) values (:k, :n)"));
        insert.setParam(QStringLiteral("k"), key);
        insert.setParam(QStringLiteral("n"), name);
        insert.execute();
        data.Commit();
    }
    void openBook() { navigator::open(FormId::Adressverwaltung, AddressData::all()); }
    // The keys the list shows, in its order.
    QList<int> listedKeys()
    {
        fb::DataSet &rows = data.tAdressen;
        rows.fetchAll();
        QList<int> keys;
        const int field = rows.fieldIndex(QStringLiteral("ADRESSNUMMER"));
        for (int r = 0; r < rows.rowCount(); ++r)
            keys.append(rows.value(r, field).toInt());
        return keys;
    }
    void moveTo(int key) { ASSERT_TRUE(data.tAdressen.locate(QStringLiteral("ADRESSNUMMER"), key)); }

    std::unique_ptr<TfrmAdresstypen> groups;
    std::unique_ptr<TfrmAdressverwaltung> book;
    std::unique_ptr<TfrmAdressenSelect> picker;
};
