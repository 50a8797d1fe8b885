/*
 * Sizes the game's window from a display's usable area and tells from SDL's driver name whether a
 * player could see it.
 */
#include "hosts/desktop/WindowFit.h"

#include <algorithm>
#include <string_view>

namespace desktop {

// A usable 1920 x 1080 leaves 1904 x 1032; 1032 * 2 / 3 is 688, giving 688 x 1032.
host::PixelSize fitPortrait(host::PixelSize usable) {
    int height = usable.height - kDecorationHeight;
    int width = usable.width - kDecorationWidth;
    // Width a multiple of 2 so that the height (3/2 of it) is whole.
    int w = std::min(width, height * 2 / 3) / 2 * 2;
    w = std::max(w, 160);
    return {w, w * 3 / 2};
}

std::optional<std::string> noDisplayReason(const char* driver, const char* requested,
                                           const char* display) {
    std::string_view name = driver ? driver : "";
    if (requested && *requested) return std::nullopt;
    // A missing driver name counts as no display.
    if (!name.empty() && name != "offscreen" && name != "dummy") return std::nullopt;
    std::string where = display && *display ? "the display \"" + std::string(display) + "\""
                                            : std::string("a display (DISPLAY is not set)");
    return "cannot open " + where;
}

}  // namespace desktop
