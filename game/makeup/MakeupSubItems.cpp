// Picking a tool of the bar, the side table of its variants, the girl change and the unlock.
#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "game/bridge/VideoAd.h"
#include "game/makeup/Makeup.h"
#include "game/services/Art.h"
#include "game/services/GameLog.h"
#include "game/services/GameSettings.h"
#include "game/services/MultiRes.h"
#include "game/services/Sfx.h"
#include "game/ui/SideTableCells.h"

namespace {

// Turns a tapped tool tag into the current makeup item and fills a side table with that item's
// variants. showSubItems() sets currentItem and reloads the table; the table callbacks then read
// currentItem, so they describe whichever item was picked last. A touched cell either applies its
// variant or, when it carries a lock, asks for a video ad; unlockItem() clears the locks. Choosing
// a variant of item 101 also saves the girl and swaps the textures that depend on her. These steps
// share selectedCellIndex, where -1 means that no cell is chosen.
constexpr int kBodyCode = 101;
constexpr int kBottleOffset = 100;
constexpr int kLastLiftedTag = 199;
constexpr int kFirstReapplyingCode = 301;
constexpr int kPickedZ = 12;

// One cell in four is locked until the item is unlocked, but the count starts differently. An
// optional item uses k = index, so cells 4, 8 and 12 are locked; any other item uses k = index -
// 1, so cell 0 gives -1 and is free while cells 1, 5 and 9 are locked.
bool isLockedCell(const MakeupNode& item, size_t index) {
    if (item.getIsUnlocked()) return false;
    bool optional = item.getOptional();
    // An optional item's first cell takes the item off: never locked.
    if (optional && index == 0) return false;
    long k = optional ? long(index) : long(index) - 1;
    return k == 0 || (k > 0 && k % 4 == 0);
}

}  // namespace

void Makeup::showSubItems(int tag) {
    int code = currentItem ? currentItem->getItemCode() : 0;
    if (currentItem && (tag == code || tag == code + kBottleOffset)) {
        // The current item's own tool or bottle: the side bar comes and goes. A painted
        // item's own tool does not toggle it (the player is about to paint).
        bool toggles = tag == code + kBottleOffset || !currentItem->getMaskable();
        if (toggles && currentItem->getSubItemsCount() > 0) {
            if (toolBar_->isSideBarShown())
                hideSubItemsBar();
            else
                showSubItemsBar();
        }
    } else {
        // A bottle's tag is its item's code plus 100: 205 falls back to item 105 when no item has
        // code 205. With no match at all, the current item stays.
        MakeupNode* picked = getItemNode(tag);
        if (!picked) picked = getItemNode(tag - kBottleOffset);
        if (picked) {
            currentItem = picked;
            if (engine::Sprite* applier = picked->getApplier(); applier && applier->parent())
                applier->parent()->reorderChild(applier, kPickedZ);
            // The table follows the new item even when it has no variants: rows left from
            // the previous item would ask for this one's thumbnails and apply variants it
            // does not have (the side bar stays in when it is still sliding in).
            selectedCellIndex = -1;
            subItemsTable->reloadData();
            if (picked->getSubItemsCount() > 0)
                showSubItemsBar();
            else
                hideSubItemsBar();
            toolBar_->setSideBarShown(true);
        }
    }
    // A bottle tag such as 205 skips this step. Actions still running on the applier are stopped
    // so that they cannot keep moving it once it is picked, and a maskable item gets its selected
    // variant applied again before painting starts.
    if (tag <= kLastLiftedTag && currentItem) {
        if (engine::Sprite* applier = currentItem->getApplier()) applier->stopAllActions();
        if (currentItem->getMaskable())
            currentItem->applySubItem(currentItem->getSelectedSubItemNum(), true);
    }
    if (currentItem && currentItem->getShadow()) currentItem->getShadow()->setVisible(false);
}

// --- the table ---

size_t Makeup::numberOfCells(engine::TableView& /*table*/) {
    if (!currentItem) return 0;
    // Clamped before the cast, since a negative count would turn into a huge size_t.
    return size_t(std::max(0, currentItem->getSubItemsCount()));
}

engine::Size Makeup::cellSize(engine::TableView& /*table*/) {
    return {MultiRes::getMultiResX(280), MultiRes::getMultiResY(280)};
}

engine::Size Makeup::cellSizeAt(engine::TableView& /*table*/, size_t /*index*/) {
    return {MultiRes::getMultiResX(120), MultiRes::getMultiResY(120)};
}

// cellTouched() relies on the nesting built here: the thumbnail is the cell's first child, and a
// lock is a child of the thumbnail. Any other child added to the thumbnail would make the cell act
// as locked. Picture files count from 1, so cell 0 loads the prefix followed by 1.png.
engine::Ref<engine::TableViewCell> Makeup::cellAt(engine::TableView& table, size_t index) {
    engine::Ref<engine::TableViewCell> cell = ui::emptyCell(table);
    if (!currentItem) return cell;
    auto thumbnail = Art::sprite(engine::str(currentItem->getThumbnailPrefix(), index + 1, ".png"));
    if (!thumbnail) return cell;
    MultiRes::doMultiResAverage(thumbnail.get());
    engine::Size size = thumbnail->contentSize();
    thumbnail->setAnchorPoint({0.5f, 0.5f});
    // Half the scaled size puts the centred thumbnail's lower left corner at the cell's origin:
    // 100 wide at scale 1.2 gives x = 60.
    thumbnail->setPosition(size.width * thumbnail->scaleX() / 2,
                           size.height * thumbnail->scaleY() / 2);
    if (isLockedCell(*currentItem, index)) {
        if (auto lock = Art::sprite("Makeup/lock.png")) {
            lock->setPosition(40, 40);
            thumbnail->addChild(lock);
        }
    }
    cell->addChild(thumbnail);
    return cell;
}

void Makeup::cellTouched(engine::TableView& /*table*/, engine::TableViewCell& cell) {
    if (!currentItem) return;
    int index = int(cell.index());
    int code = currentItem->getItemCode();
    // A repeated tap on the chosen cell does nothing, except on cell 0 of items coded 301 and up,
    // which is applied again.
    if (index == selectedCellIndex && (code < kFirstReapplyingCode || index != 0)) return;
    engine::Node* thumbnail = cell.children().empty() ? nullptr : cell.children().front().get();
    if (thumbnail) {
        ui::bounceThumbnail(*thumbnail, MultiRes::getMultiResAvg(1.0f));
        // A child here is the lock. Returning before selectedCellIndex changes lets the same cell
        // be tapped again.
        if (thumbnail->childCount() > 0) {
            Sfx::playsoundeffect("mfx/itemapply.mp3", false);
            if (videoAd) videoAd->showVideoAd();
            return;
        }
    }
    selectedCellIndex = index;
    currentItem->applySubItem(index + 1, true);
    if (code == kBodyCode) setCharacterPrefs(index + 1);
}

void Makeup::unlockItem() {
    if (!currentItem) {
        GameLog::warning("makeup", "a reward with no item to unlock");
        return;
    }
    // Forgetting the chosen cell lets the next tap on any cell pass the repeat check in
    // cellTouched(). Nothing is applied here; the reload only rebuilds the cells without locks.
    selectedCellIndex = -1;
    currentItem->setIsUnlocked(true);
    subItemsTable->reloadData();
}

// --- the girl ---

void Makeup::setCharacterPrefs(int girl) {
    settings::write(settings::kCharacter, girl);
    showGirlsLooks(girl);
    // The eyebrows are not among the items showGirlsLooks() handles, so they are changed
    // separately.
    setTexture(eyebrows.get(), engine::str("Makeup/Eyebrows/", girl, ".png"));
}

void Makeup::showGirlsLooks(int girl) {
    for (const auto& entry : items) {
        switch (entry->getItemCode()) {
            case 102:
            case 103:
                // Girl 3 resets these two items with 2, any other girl with 1; an entry that is
                // not a MakeupItem is skipped.
                if (auto* item = dynamic_cast<MakeupItem*>(entry.get()))
                    item->resetRemovableItem(girl == 3 ? 2 : 1);
                break;
            case 104:
                setItemTexture(104, engine::str("Makeup/Eyes/Pngs/", girl, ".png"));
                break;
            case 117:
                setItemTexture(117, engine::str("Makeup/Girls/Hair/", girl, ".png"));
                if (engine::Sprite* hair = getItem(117); hair && hair->parent())
                    hair->parent()->reorderChild(hair, 6);
                break;
            default:
                break;
        }
    }
}
