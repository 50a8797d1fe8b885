/*
 * Keeps the table that ties each fuzz target's name to its entry function, finds a target by exact
 * name, and ends the process when a check breaks.
 */
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/FuzzEntries.h"

namespace fuzz {
namespace {

constexpr Target kTargets[] = {
    {"plist", plistEntry},       {"particle", particleEntry}, {"png", pngEntry},
    {"jpeg", jpegEntry},         {"tiff", tiffEntry},         {"script", scriptEntry},
    {"settings", settingsEntry},
};

}  // namespace

std::span<const Target> targets() {
    return kTargets;
}

const Target* findTarget(std::string_view name) {
    for (const Target& t : kTargets) {
        if (t.name == name) return &t;
    }
    return nullptr;
}

void failed(std::string_view what) {
    // The length is passed along because a string_view need not end in a null.
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace fuzz
