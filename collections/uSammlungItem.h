#pragma once
// "Sammlung verwalten": the items of one collection, each a specimen with its sizes, weight,
// purchase, remarks, links to one locality, one mineral and one origin address, and pictures.
// Opened by the collections window with the items of its current collection; closing it shows
// the collections window again.

#include "collections/CollectionData.h"
#include "parts/FramedMaintenanceWindow.h"
#include "parts/PicturesPage.h"

#include <QHash>
#include <memory>

class QGridLayout;
class PriceCalculator;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;

class TfrmSammlungItem : public FramedMaintenanceWindow {
public:
    explicit TfrmSammlungItem(QWidget *parent = nullptr);
    ~TfrmSammlungItem() override;

    // Opens the items of the selection's collection (its one parameter) under its name.
    void ShowWithSelect(const Selection &selection) override;
    void ApplySkin() override;

    // The refresh after every change of the current item, its links or the list.
    void RefreshItem();

    void cmdAddFOClick();
    void cmdDelFOClick();
    void cmdGotoFOClick();
    void cmdAddMinClick();
    void cmdDelMinClick();
    void cmdGotoMinClick();
    void cmdAddAdrClick();
    void cmdDelAdrClick();
    void cmdGotoAdrClick();

    enum Tab { Allgemein, Details, Fundort, Stufarium, Herkunft, Bilder };

    QWidget *tsEmpty;
    QToolButton *imgEmptyHelp;
    QStackedWidget *pcFundort;
    QStackedWidget *pcMineral;
    QStackedWidget *pcAdresse;
    QLabel *lblKanton;
    QLabel *lblKantonFlag;
    QLineEdit *txtPreis;
    // The pop-up calculator of the price.
    PriceCalculator *calculator;
    QPushButton *cmdAddFO;
    QPushButton *cmdDelFO;
    QPushButton *cmdGotoFO;
    QPushButton *cmdAddMin;
    QPushButton *cmdDelMin;
    QPushButton *cmdGotoMin;
    QPushButton *cmdAddAdr;
    QPushButton *cmdDelAdr;
    QPushButton *cmdGotoAdr;
    // The sub-pages of each link: its row, or the text that there is none.
    static constexpr int kLinked = 0;
    static constexpr int kNotLinked = 1;

private:
    CollectionItemDetails details_;

public:
    fb::DataSet &tFundort;
    fb::DataSet &tStufarium;
    fb::DataSet &tAdresse;
    fb::DataSet &qryBild;
    std::unique_ptr<PicturesPage> picturesPage;

protected:
    void reopenDetails(const QVariant &key) override;
    void deleteCurrent() override;
    void newRowAdded() override;
    void editCancelled() override;
    void browseModeEntered() override;
    QList<QPushButton *> skinnedButtons() const override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct ShownField {
        QLineEdit *editor;
        QString column;
    };
    void buildGeneralPage(QWidget *page);
    void buildDetailsPage(QWidget *page);
    void buildLocalityPage(QWidget *page);
    void buildMineralPage(QWidget *page);
    void buildOriginPage(QWidget *page);
    void buildEmptyPage();
    // A link page: the linked row's fields and buttons, or the notice with the assign button;
    // below it the remarks. Returns the layout of the linked row's fields.
    QGridLayout *linkPage(QWidget *page, QStackedWidget *&pages, const QString &notice, QPushButton *assign,
                          std::initializer_list<QPushButton *> linkedButtons, const QString &remarksLabel,
                          const QString &remarksColumn);
    QLineEdit *shownField(QWidget *parent, fb::DataSet &rows, const QString &column);
    void showLink(QStackedWidget *pages, const QString &linkColumn, fb::DataSet &rows,
                  void (CollectionItemDetails::*open)(const QVariant &));
    bool hasItem() const;
    QVariant linkOf(const QString &column) const;
    void setLink(const QString &column, const QVariant &key);
    void removeLink(const QString &column, const QString &question);
    // The picture buttons act on a stored item; says so otherwise.
    bool itemStored();

    QVariant collectionKey_;
    QHash<fb::DataSet *, QList<ShownField>> shownFields_;
};
