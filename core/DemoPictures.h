#pragma once
// The pictures of the demo database, drawn when it is created (no photographs come with it): the
// crystal form of 32 minerals in their colour, linked to them under "Stufarium", and the place of
// 20 localities on the canton map, linked under "Fundorte".

namespace fb {
class Connection;
}

// Adds the categories "Stufarium" and "Fundorte", the pictures and their links; commits.
void StoreDemoPictures(fb::Connection &db);
