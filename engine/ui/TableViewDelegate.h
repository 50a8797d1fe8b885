#pragma once

namespace engine {

class TableView;
class TableViewCell;

// Hears what the player does with a TableView.
class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;

    // A tap (a touch that did not move further than the table's tap slop) on a cell.
    virtual void cellTouched(TableView& table, TableViewCell& cell) = 0;
    // The content moved: a drag, a bounce, a reload or setContentOffset().
    virtual void scrolled(TableView& table) {}
    // The content's scale changed. A vertical table does not zoom, so it never calls this;
    // it is here for delegates written against scroll views in general.
    virtual void zoomed(TableView& table) {}
};

}  // namespace engine
