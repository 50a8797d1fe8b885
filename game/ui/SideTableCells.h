#pragma once

#include "engine/ui/TableView.h"

namespace ui {

// What the cells of a tools bar's side table share in both gameplay scenes.

// A cell to fill for a row: one a row that scrolled out gave back, emptied, else a new one.
engine::Ref<engine::TableViewCell> emptyCell(engine::TableView& table);

// A tapped cell's thumbnail dips to 80 % of `scale` and comes back (0.15 s in all).
void bounceThumbnail(engine::Node& thumbnail, float scale);

}  // namespace ui
