/*
 * Looks up the dialogs created at start-up by form id and runs them through small interfaces.
 * dialogOf casts the form to the interface wanted and throws a runtime_error naming the form's
 * caption when the form is absent or of another kind; each function then forwards to that
 * interface's method.
 */
#include "parts/Dialogs.h"

#include "parts/PickDialog.h"

#include <stdexcept>

namespace {

// The dialogs exist from start-up on; one that is missing is a fault of the program.
template <typename Dialog>
Dialog &dialogOf(FormId id)
{
    auto *dialog = dynamic_cast<Dialog *>(form(id));
    if (!dialog) {
        const QString caption = QString::fromUtf8(formList()[static_cast<std::size_t>(id)].caption);
        throw std::runtime_error(QStringLiteral("Das Fenster „%1“ ist nicht vorhanden.").arg(caption).toStdString());
    }
    return *dialog;
}

} // namespace

namespace dialogs {

QVariant pick(FormId target)
{
    PickDialog &dialog = dialogOf<PickDialog>(target);
    dialog.PrepareSelection();
    dialog.exec();
    // DialogResult 1 marks a confirmed choice; anything else yields a null QVariant.
    return dialog.DialogResult == 1 ? dialog.chosenKey() : QVariant();
}

std::optional<PictureChoice> pickPicture(const QString &category)
{
    return dialogOf<PicturePicker>(FormId::BildSelect).pickPicture(category);
}

std::optional<QString> editDescription(const QString &text, int maxLength)
{
    return dialogOf<DescriptionEditor>(FormId::ChangeDescr).editDescription(text, maxLength);
}

void showPreview(fb::DataSet &source, int previewSource)
{
    dialogOf<PicturePreview>(FormId::BildVorschau).showPreview(source, previewSource);
}

} // namespace dialogs
