#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Value.h"
#include "hosts/check/CatalogueSchema.h"

namespace engine {
class FileSystem;
}

// Checks assets the way the game loads them: pictures decode, property lists parse, particle
// files give an emitter, and catalogues name only files that exist. Shared by the asset
// checker program and the test that checks the built asset tree.
namespace assetcheck {

// The five catalogue files; each sits at the root of the asset tree.
bool isCatalogueName(std::string_view fileName);

// Loads the asset at `assetPath` (inside the current context's asset root) as the game would.
// Returns an empty text when it is fine, otherwise the reason it was refused. A particle file
// needs a renderer on the current context so that its picture can be made into a texture.
std::string checkAsset(std::string_view assetPath);

// Every file that a catalogue's entries name, relative to the asset root, as its schema's
// keys say: pictures of tools, bottles, shadows and erasers, sub-item looks and thumbnails,
// tool pictures per sub-item, particle files.
std::vector<std::string> filesNamedBy(const engine::Value& catalogue,
                                      const CatalogueSchema& schema);

}  // namespace assetcheck
