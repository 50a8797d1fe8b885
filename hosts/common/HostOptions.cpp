/*
 * Turns option text into checked numbers and works out the folders a host uses by default. The
 * parsers answer with nothing rather than a partial value, and the folder functions fall back step
 * by step from the environment or the running program to a usual place. None of them creates a
 * folder.
 */
#include "hosts/common/HostOptions.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace host {

std::optional<uint64_t> parseUnsigned(std::string_view text, uint64_t max) {
    uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for 64 bits sets `ec`, and trailing text such as the "x" in "12x" leaves
    // `end` short of the end.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || value > max) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> parseNumber(std::string_view text) {
    // strtod would read nothing from an empty text and stop at its end, which the test below would
    // accept as 0.
    if (text.empty()) return std::nullopt;
    // strtod needs a terminating zero, which a string_view does not promise.
    std::string copy(text);
    char* end = nullptr;
    double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<PixelSize> parsePixelSize(std::string_view text) {
    // Splits at the first "x", so "540x960x2" leaves "960x2" for the height, which parseUnsigned
    // refuses.
    size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    auto w = parseUnsigned(text.substr(0, x), 16384);
    auto h = parseUnsigned(text.substr(x + 1), 16384);
    if (!w || !h || *w == 0 || *h == 0) return std::nullopt;
    return PixelSize{static_cast<int>(*w), static_cast<int>(*h)};
}

std::filesystem::path defaultAssetRoot() {
    std::error_code ec;
    // The link names the running program: /build/bin/game leads to /build/assets. If it cannot be
    // read, "assets" in the current folder is used.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::filesystem::path beside = ec ? std::filesystem::path("assets")
                                      : (exe.parent_path() / ".." / "assets").lexically_normal();
    // A build that uses an asset tree built elsewhere (GLAM_ASSET_DIR) has none beside it.
    std::filesystem::path configured = GLAM_CONFIGURED_ASSET_DIR;
    // When neither choice is usable the folder beside the program is still returned, so a caller
    // may get a path that does not exist.
    if (!std::filesystem::is_directory(beside, ec) && !configured.empty()) return configured;
    return beside;
}

namespace {

std::filesystem::path home() {
    const char* h = std::getenv("HOME");
    return h && *h ? std::filesystem::path(h) : std::filesystem::current_path();
}

}  // namespace

std::filesystem::path userDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty variable counts as unset, as it does for HOME above.
    std::filesystem::path base = xdg && *xdg ? std::filesystem::path(xdg) : home() / ".local/share";
    return base / "glamparlor";
}

std::filesystem::path userPicturesDir() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path dirs =
        (config && *config ? std::filesystem::path(config) : home() / ".config") / "user-dirs.dirs";
    std::ifstream in(dirs);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=\"";
    std::filesystem::path chosen;
    while (std::getline(in, line)) {
        // The key ends in the opening quote, so without the size test a line holding just the key
        // would take that quote for the closing one. There is no early exit, so the last matching
        // line wins.
        if (line.rfind(key, 0) != 0 || line.size() <= key.size() || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.rfind("$HOME", 0) == 0) {
            // The leading slashes must go, because joining an absolute path would replace the home
            // folder: "$HOME/Pics" becomes "Pics" under home().
            std::string rest = value.substr(5);
            while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
            chosen = rest.empty() ? std::filesystem::path() : home() / rest;
        } else {
            chosen = value;
        }
    }
    // An empty or relative value names no folder the user could find: use the usual one.
    if (chosen.empty() || chosen.is_relative()) return home() / "Pictures";
    return chosen;
}

}  // namespace host
