#include "game/catalogue/CatalogueBuilder.h"

#include "engine/base/Log.h"
#include "engine/core/Context.h"
#include "engine/files/Plist.h"

namespace catalogue {
namespace {

constexpr std::string_view kTag = "catalogue";

void warn(const std::string& text) {
    engine::Context::current().log().warning(kTag, text);
}

engine::Node* parentFor(const MakeupItems& items, const MakeupItem& item, engine::Node& layer) {
    int code = item.getParentCode();
    if (code == 0) return &layer;
    MakeupItem* parent = findItem(items, code);
    if (parent && parent->getItemSprite()) return parent->getItemSprite();
    warn(engine::str("item ", item.getItemCode(), ": parent ", code,
                     " has no picture in the catalogue; its look goes on the layer"));
    return &layer;
}

}  // namespace

MakeupItems readMakeupItems(std::string_view path) {
    MakeupItems items;
    auto& ctx = engine::Context::current();
    auto list = engine::readPlist(ctx.files(), path);
    if (!list) {
        warn(engine::str("'", path, "' cannot be read: no makeup items"));
        return items;
    }
    if (!list->isVector()) {
        warn(engine::str("'", path, "' is not a list of entries: no makeup items"));
        return items;
    }
    size_t index = 0;
    for (const engine::Value& entry : list->asVector()) {
        if (entry.isMap())
            items.push_back(MakeupItem::create(entry));
        else
            warn(engine::str("'", path, "' entry ", index, " is not a dictionary; skipped"));
        ++index;
    }
    return items;
}

void addDefaultItems(const MakeupItems& items, engine::Node& layer, const PageLookup& pageOf) {
    for (const auto& item : items) {
        engine::Node* parent = parentFor(items, *item, layer);
        engine::Node* page = pageOf ? pageOf(item->getPageNum()) : nullptr;
        if (!page)
            warn(engine::str("item ", item->getItemCode(), ": no bar page ", item->getPageNum(),
                             "; its tools are not placed"));
        item->addDefaultItem(parent, page);
    }
}

MakeupItem* findItem(const MakeupItems& items, int code) {
    for (const auto& item : items) {
        if (item->getItemCode() == code) return item.get();
    }
    return nullptr;
}

}  // namespace catalogue
