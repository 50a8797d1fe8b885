#pragma once

#include <optional>
#include <string>

#include "hosts/common/HostOptions.h"

namespace desktop {

// The largest window of the game's 2 : 3 portrait shape (its 640 x 960 reference screen)
// that fits a display's usable area once room is left for the window's title bar and frame;
// never smaller than a quarter of the reference size.
host::PixelSize fitPortrait(host::PixelSize usable);

// Room a window manager's decorations take above and around a window.
constexpr int kDecorationHeight = 48;
constexpr int kDecorationWidth = 16;

// Why SDL's video cannot show a window to the player, or nothing when it can: SDL falls back
// to its off-screen or dummy drivers when the display cannot be opened, which would run the
// game with no window at all. A driver asked for by name (SDL_VIDEODRIVER) is taken as meant.
std::optional<std::string> noDisplayReason(const char* driver, const char* requested,
                                           const char* display);

}  // namespace desktop
