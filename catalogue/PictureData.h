#pragma once
// The picture categories and the pictures of one category, as the data module's shared category
// list and picture list hold them.

#include <QString>

namespace picturedata {

// Moves the category list to the category of exactly this caption (case counts); false, and the
// list stays where it was, when there is none.
bool locateCategory(const QString &caption);
// Reopens the shared picture list with the pictures of the category list's current row (none
// when the list is empty).
void openPicturesOfCurrentCategory();
// The caption of the category list's current row; empty when there is none.
QString currentCategory();

} // namespace picturedata
