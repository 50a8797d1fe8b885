#pragma once

#include <cstddef>

#include "engine/scene/Node.h"

namespace engine {

// One row of a TableView. The data source fills it with whatever nodes it likes; the table
// sizes and places it. A cell that scrolls out of view is taken out of the tree (and cleaned
// up) and offered back through TableView::dequeueCell(), children and all.
class TableViewCell : public Node {
public:
    static constexpr size_t kNoIndex = static_cast<size_t>(-1);

    static Ref<TableViewCell> create() { return makeRef<TableViewCell>(); }

    // The row this cell shows while it is in use; kNoIndex while it waits for reuse.
    size_t index() const { return index_; }

private:
    friend class TableView;
    size_t index_ = kNoIndex;
};

}  // namespace engine
