#pragma once
// The catalogue windows with the pick and description dialogs of a fresh database, and a way to act
// on a modal dialog from inside its own event loop.

#include "catalogue/BildSelect.h"
#include "catalogue/ChangeDescr.h"
#include "catalogue/FOSelect.h"
#include "catalogue/MineralSelect.h"
#include "tests/catalogue/CatalogueFixture.h"

#include <QApplication>
#include <QTimer>
#include <functional>

class DialogFixture : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        mineralSelect = std::make_unique<TfrmMineralSelect>();
        localitySelect = std::make_unique<TfrmFOSelect>();
        pictureSelect = std::make_unique<TfrmBildSelect>();
        changeDescr = std::make_unique<TfrmChangeDescr>();
    }

    // Runs act on the modal dialog the next step opens. A dialog act leaves open is cancelled
    // afterwards, so that a refused confirmation cannot hold the test.
    void whenModal(std::function<void(QDialog &)> act)
    {
        QTimer::singleShot(0, [this, act = std::move(act)] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ++modalsShown;
            if (!dialog) {
                ADD_FAILURE() << "no modal dialog is open";
                return;
            }
            act(*dialog);
            if (dialog->isVisible()) {
                stayedOpen = true;
                dialog->reject();
            }
        });
    }
    // Runs step and tells whether it opened a modal dialog (which is cancelled at once).
    bool opensDialog(const std::function<void()> &step)
    {
        bool opened = false;
        QTimer::singleShot(0, [&opened] {
            if (QWidget *dialog = QApplication::activeModalWidget()) {
                opened = true;
                dialog->close();
            }
        });
        step();
        QCoreApplication::processEvents();
        return opened;
    }

    void insertPicture(int key, int category, const QString &name)
    {
        data.qryIB.setSql(QStringLiteral("insert into TPIC (PICKEY, PICCATID, PIC_NAME) values (:k, :c, :n)"));
        data.qryIB.setParam(QStringLiteral("k"), key);
        data.qryIB.setParam(QStringLiteral("c"), category);
        data.qryIB.setParam(QStringLiteral("n"), name);
        data.qryIB.execute();
        data.Commit();
    }

    std::unique_ptr<TfrmMineralSelect> mineralSelect;
    std::unique_ptr<TfrmFOSelect> localitySelect;
    std::unique_ptr<TfrmBildSelect> pictureSelect;
    std::unique_ptr<TfrmChangeDescr> changeDescr;
    int modalsShown = 0;
    bool stayedOpen = false;
};
