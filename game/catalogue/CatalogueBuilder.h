#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"
#include "game/catalogue/CatalogueKeys.h"
#include "game/catalogue/DressingItem.h"
#include "game/catalogue/MakeupItem.h"

// The one way the catalogue records are made from "MakeupItemsList.plist" and
// "DressingItemsList.plist", used by the makeup scene and by the tests alike so that the two
// cannot drift apart.
//
// Records are read in file order first (so every entry exists before any look is built),
// then each builds its default look under its parent's item sprite (or under the layer) and
// its tools on the bar page its "Page Number" names. Where the pages are is the caller's:
// the tools bar builds them and hands in a lookup.
namespace catalogue {

using MakeupItems = std::vector<engine::Ref<MakeupItem>>;
using DressingItems = std::vector<engine::Ref<DressingItem>>;
// The bar page of a page number; null for a number the bar does not have.
using PageLookup = std::function<engine::Node*(int pageNumber)>;

// Every entry of the catalogue at `path`, in order, nothing built yet. An unreadable file
// (or one whose root is not a list) gives no entries, with one log line saying why; an
// element that is not a dictionary is skipped the same way.
MakeupItems readMakeupItems(std::string_view path = kMakeupCatalogue);

// Builds every record's default look and tools. A record whose parent code names no entry
// (or an entry without a picture) goes under `layer`; one whose page the lookup does not
// know gets no tools. Each such case logs one line.
void addDefaultItems(const MakeupItems& items, engine::Node& layer, const PageLookup& pageOf);

// Every entry of the dressing catalogue at `path`, in order, read the same way.
DressingItems readDressingItems(std::string_view path = kDressingCatalogue);

// Builds every dressing record's default look and button, in order. A record with parent
// code 0 puts its look on `dressingLayer`; otherwise under the picture of the makeup item
// that code names, or on `dressingLayer` (logged) when no such item has a picture. A record
// whose page the lookup does not know gets no button (logged).
void addDefaultDressingItems(const DressingItems& dressing, const MakeupItems& makeup,
                             engine::Node& dressingLayer, const PageLookup& pageOf);

// The first record with item code `code`; null when there is none.
MakeupItem* findItem(const MakeupItems& items, int code);

}  // namespace catalogue
