#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Value.h"
#include "game/catalogue/CatalogueKeys.h"

namespace assetcheck {

// The catalogues' keys, types and ranges are the game's own table (CatalogueKeys.h); the
// checker judges a file against it whole: the root's shape, every key's type and range,
// required keys, unknown keys.
using catalogue::CatalogueSchema;
using catalogue::KeySpec;
using catalogue::KeyType;
using catalogue::RootShape;
using catalogue::schemaFor;

// Every way `catalogue` departs from `schema`, one line each, naming the entry (by its
// index, and its "Name" or code where it has one) and the key.
std::vector<std::string> checkAgainstSchema(const engine::Value& catalogue,
                                            const CatalogueSchema& schema);

// The known name nearest to `unknown` (a slip of one or two letters), or empty.
std::string nearestName(std::string_view unknown, const std::vector<KeySpec>& keys);

}  // namespace assetcheck
