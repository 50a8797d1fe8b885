#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace host {

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// "540x960" → {540, 960}; both sides 1 to 16384.
std::optional<PixelSize> parsePixelSize(std::string_view text);
// A whole number from 0 to `max`, nothing else on the line.
std::optional<uint64_t> parseUnsigned(std::string_view text, uint64_t max);
// A decimal number (for seconds and coordinates), nothing else on the line.
std::optional<double> parseNumber(std::string_view text);

// The asset tree beside the program: <folder of the executable>/../assets, where the build
// puts it (build/bin/ and build/assets/); when there is none, the tree the build was
// configured to use (GLAM_ASSET_DIR).
std::filesystem::path defaultAssetRoot();
// The user's data folder for the game: $XDG_DATA_HOME/glamparlor, else
// ~/.local/share/glamparlor.
std::filesystem::path userDataDir();
// The user's pictures folder: XDG_PICTURES_DIR from user-dirs.dirs ($HOME expanded), else
// ~/Pictures, which also stands in for an empty or relative value.
std::filesystem::path userPicturesDir();

}  // namespace host
