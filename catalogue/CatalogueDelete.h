#pragma once
// Deleting a mineral or a locality with the rows that name it. Keys are the highest key plus 1,
// so a new row can receive a deleted row's key: rows left behind would pass to it. Everything
// happens in one step that either completes and is committed, or leaves the database as it was.

namespace fb {
class DataSet;
}

// Deletes the current mineral of minerals with its optics, solubility, mark, locality and picture
// links; collection items that named it keep no link (-1).
void DeleteMineral(fb::DataSet &minerals);
// Deletes the current locality of localities with its mineral and picture links and its mark;
// collection items that named it keep no link (-1).
void DeleteLocality(fb::DataSet &localities);
