/*
 * Reads catalogue files into item lists and then places each item's default look and tools in the
 * scene. The two read functions share readEntries(), which logs and skips what it cannot use
 * instead of failing. The two add functions walk a list in order, choosing for each item a parent
 * node and a bar page before handing both to the item. Parent codes of both kinds of item are
 * resolved among the makeup items through findItem().
 */
#include "game/catalogue/CatalogueBuilder.h"

#include "engine/base/Log.h"
#include "game/catalogue/CatalogueKeys.h"
#include "game/services/GameFiles.h"
#include "game/services/GameLog.h"

namespace catalogue {
namespace {

constexpr std::string_view kTag = "catalogue";

void warn(const std::string& text) {
    GameLog::warning(kTag, text);
}

// Code 0 means the layer itself. Otherwise the parent's sprite is looked up at the moment of the
// call, and an unknown code or a parent without a sprite falls back to the layer with a warning.
engine::Node* parentFor(const MakeupItems& items, const MakeupItem& item, engine::Node& layer) {
    int code = item.getParentCode();
    if (code == 0) return &layer;
    MakeupItem* parent = findItem(items, code);
    if (parent && parent->getItemSprite()) return parent->getItemSprite();
    warn(engine::str("item ", item.getItemCode(), ": parent ", code,
                     " has no picture in the catalogue; its look goes on the layer"));
    return &layer;
}

engine::Node* pageFor(const PageLookup& pageOf, const MakeupNode& item) {
    // An empty lookup function is treated like a page that does not exist; the null result still
    // goes on to addDefaultItem().
    engine::Node* page = pageOf ? pageOf(item.getPageNum()) : nullptr;
    if (!page)
        warn(engine::str("item ", item.getItemCode(), ": no bar page ", item.getPageNum(),
                         "; its tools are not placed"));
    return page;
}

// The records of one catalogue file, in order; `kind` names them in the log.
template <class Item>
std::vector<engine::Ref<Item>> readEntries(std::string_view path, const char* kind) {
    std::vector<engine::Ref<Item>> items;
    auto list = GameFiles::readPlist(path);
    // An unreadable file yields an empty list, so the add functions simply have nothing to place.
    if (!list) {
        warn(engine::str("'", path, "' cannot be read: no ", kind, " items"));
        return items;
    }
    if (!list->isVector()) {
        warn(engine::str("'", path, "' is not a list of entries: no ", kind, " items"));
        return items;
    }
    size_t index = 0;
    // Without a slash, rfind() returns npos and adding 1 wraps to 0, which keeps the whole path;
    // "x/a.plist" gives "a.plist".
    const std::string_view file = path.substr(path.rfind('/') + 1);
    for (const engine::Value& entry : list->asVector()) {
        // This only checks the entry; the item is created from it whatever the check finds.
        if (entry.isMap()) warnOutOfRange(entry, file, index);
        if (entry.isMap())
            items.push_back(Item::create(entry));
        else
            warn(engine::str("'", path, "' entry ", index, " is not a dictionary; skipped"));
        // Skipped entries are counted too, so a logged index is the zero-based position in the
        // file.
        ++index;
    }
    return items;
}

}  // namespace

MakeupItems readMakeupItems(std::string_view path) {
    return readEntries<MakeupItem>(path, "makeup");
}

DressingItems readDressingItems(std::string_view path) {
    return readEntries<DressingItem>(path, "dressing");
}

void addDefaultItems(const MakeupItems& items, engine::Node& layer, const PageLookup& pageOf) {
    for (const auto& item : items) {
        engine::Node* parent = parentFor(items, *item, layer);
        item->addDefaultItem(parent, pageFor(pageOf, *item));
    }
}

void addDefaultDressingItems(const DressingItems& dressing, const MakeupItems& makeup,
                             engine::Node& dressingLayer, const PageLookup& pageOf) {
    for (const auto& item : dressing) {
        engine::Node* parent = &dressingLayer;
        if (int code = item->getParentCode(); code != 0) {
            MakeupItem* owner = findItem(makeup, code);
            if (owner && owner->getItemSprite())
                parent = owner->getItemSprite();
            else
                warn(engine::str("dressing item ", item->getItemCode(), ": parent ", code,
                                 " has no picture in the catalogue; its look goes on the "
                                 "dressing layer"));
        }
        // The dressing layer is passed along even when the parent is a makeup item's sprite.
        item->addDefaultItem(parent, pageFor(pageOf, *item), &dressingLayer);
    }
}

// A linear search in which the first of any duplicate codes wins. The pointer is borrowed from the
// list's reference, and null means no match.
MakeupItem* findItem(const MakeupItems& items, int code) {
    for (const auto& item : items) {
        if (item->getItemCode() == code) return item.get();
    }
    return nullptr;
}

}  // namespace catalogue
