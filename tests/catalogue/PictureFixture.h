/*
 * Extends DialogFixture with a picture management window and a preview window, both created anew
 * for each test. Helpers write categories, pictures and picture links straight into the database
 * through data.qryIB, and each write is committed at once. Pictures are one-colour JPEGs built in
 * memory and stored through PictureStore, which writes content and thumbnail together. File
 * dialogs are replaced by a callback that records every question in asked and answers with a fixed
 * path. TearDown removes that callback again.
 */
#pragma once
// The picture window and the preview beside the catalogue windows and their dialogs, with
// categories and pictures made up for the test (JPEGs of one colour each).

#include "catalogue/BilderVerwalten.h"
#include "catalogue/Bildvorschau.h"
#include "catalogue/PreviewArea.h"
#include "core/PictureStore.h"
#include "parts/PictureCards.h"
#include "platform/image/JpegEncoder.h"
#include "platform/ui/FileDialogs.h"
#include "tests/catalogue/DialogFixture.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>

class PictureFixture : public DialogFixture {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so both windows are created over the fixture's prepared data
        // and dialogs.
        DialogFixture::SetUp();
        pictureWindow = std::make_unique<TfrmBilderVerwalten>();
        preview = std::make_unique<TfrmBildVorschau>();
    }
    // An empty callback is installed, so answers set by answerFileDialogs do not carry into the
    // next test.
    void TearDown() override { ui::replaceFileDialogs({}); }

    static QByteArray jpeg(QSize size, QColor colour = Qt::darkCyan)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        // The whole image has one colour and is encoded at quality 80. The size decides the stored
        // dimensions that the preview tests check.
        return image::encodeJpeg(picture, 80);
    }
    void insertCategory(int key, const QString &caption)
    {
        data.qryIB.setSql(QStringLiteral("insert into TPICCAT (PICCATID, CAPTION) values (:k, :c)"));
        data.qryIB.setParam(QStringLiteral("k"), key);
        data.qryIB.setParam(QStringLiteral("c"), caption);
        data.qryIB.execute();
        // Committing right away lets windows see the category after they reopen their lookups.
        data.Commit();
    }
    // A picture with content and thumbnail; returns its key.
    int storePicture(int category, const QString &name, QSize size = {60, 40}, const QString &copyright = {})
    {
        // The returned key is what tests later pass to linkPicture and to locate calls on
        // data.tBilder.
        return PictureStore(data.MinDB).add({name, {}, copyright, category}, PreparedPicture::fromBytes(jpeg(size)));
    }
    void linkPicture(const char *table, const char *ownerColumn, int id, int owner, int picture, const QString &text = {})
    {
        // Table and column names cannot be bound, so they are spliced into the text with arg. All
        // values are bound parameters.
        data.qryIB.setSql(QStringLiteral("insert into %1 (ID, %2, PIC_KEY, DESCR) values (:i, :o, :p, :d)")
                              .arg(QString::fromLatin1(table), QString::fromLatin1(ownerColumn)));
        data.qryIB.setParam(QStringLiteral("i"), id);
        data.qryIB.setParam(QStringLiteral("o"), owner);
        data.qryIB.setParam(QStringLiteral("p"), picture);
        // An empty text stores NULL in DESCR, which the link tests check with "DESCR is null".
        data.qryIB.setParam(QStringLiteral("d"), text.isEmpty() ? QVariant() : QVariant(text));
        data.qryIB.execute();
        data.Commit();
    }
    // The main window's "Bilder verwalten".
    void openPictureWindow()
    {
        // The lookups are reopened before showing, so the category list includes categories
        // inserted since SetUp.
        data.ReopenLookups();
        picturedata::showPictureWindow();
    }
    static QStringList cardNames(const PictureCards *cards)
    {
        QStringList names;
        // Captions are collected in the widget's row order, so tests can compare card order
        // directly.
        for (int row = 0; row < cards->count(); ++row)
            names << cards->item(row)->text();
        return names;
    }
    // Answers the next file dialogs with path, recording what they asked.
    void answerFileDialogs(const QString &path)
    {
        // Each call replaces the previous answer. An empty path is the answer the tests use for a
        // cancelled dialog.
        ui::replaceFileDialogs([this, path](const ui::FileQuestion &question) {
            asked.push_back(question);
            return path;
        });
    }

    std::unique_ptr<TfrmBilderVerwalten> pictureWindow;
    std::unique_ptr<TfrmBildVorschau> preview;
    // Grows with every dialog asked during a test. answerFileDialogs does not clear it.
    std::vector<ui::FileQuestion> asked;
};
