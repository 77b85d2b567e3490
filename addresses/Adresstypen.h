#pragma once
// "Adressgruppen verwalten": creates, renames, describes and deletes the groups into which the
// address book sorts its addresses. Shown modally from the address book, its list read afresh.

#include "addresses/AddressData.h"
#include "parts/Navigator.h"
#include "parts/TableEditorWindow.h"

#include <memory>

class QEventLoop;
class QLineEdit;
class QPlainTextEdit;

class TfrmAdresstypen : public TableEditorWindow, public ModalWindow {
public:
    explicit TfrmAdresstypen(QWidget *parent = nullptr);
    ~TfrmAdresstypen() override;

    // Closes and reopens the group list.
    void ReloadList();
    void ShowModal() override;
    void cmdEditClick();

    QLineEdit *txtCaption;
    QPlainTextEdit *memBemerkungen;
    QPushButton *cmdEdit;

protected:
    void deleteCurrent() override;
    void editModeEntered() override;
    void browseModeEntered() override;
    QList<QPushButton *> extraSkinnedButtons() const override { return {cmdEdit}; }
    void hideEvent(QHideEvent *event) override;

private:
    TfrmAdresstypen(std::unique_ptr<AddressGroupData> data, QWidget *parent);

    std::unique_ptr<AddressGroupData> data_;
    QEventLoop *modal_ = nullptr;
};
