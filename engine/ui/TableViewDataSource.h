#pragma once

#include <cstddef>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"

namespace engine {

class TableView;
class TableViewCell;

// What a TableView shows. The table asks for the cells it is about to show, one at a time,
// and for every cell's size when it (re)loads.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual size_t numberOfCells(TableView& table) = 0;
    // The size of every cell that cellSizeAt() does not size otherwise.
    virtual Size cellSize(TableView& table) { return {}; }
    virtual Size cellSizeAt(TableView& table, size_t index) { return cellSize(table); }
    // A cell showing row `index`: one from table.dequeueCell() refilled, or a new one. A null
    // cell leaves the row empty.
    virtual Ref<TableViewCell> cellAt(TableView& table, size_t index) = 0;
};

}  // namespace engine
