/*
 * Hands out table cells ready to fill and plays a thumbnail's tap animation.
 */
#include "game/ui/SideTableCells.h"

#include "engine/actions/Actions.h"

namespace ui {

engine::Ref<engine::TableViewCell> emptyCell(engine::TableView& table) {
    engine::Ref<engine::TableViewCell> cell = table.dequeueCell();
    if (!cell) return engine::TableViewCell::create();
    // A reused cell still holds its former row's children, which would otherwise mix with the new
    // ones.
    cell->removeAllChildren();
    return cell;
}

void bounceThumbnail(engine::Node& thumbnail, float scale) {
    thumbnail.runAction(engine::sequence(
        {engine::scaleTo(0.05, scale * 0.8f), engine::delay(0.05), engine::scaleTo(0.05, scale)}));
}

}  // namespace ui
