#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {
class Renderer;
}

namespace host {

// A 5 x 7 pixel font drawn as flat quads, so that the desktop's placards (ads, message boxes)
// need no font file and no texture. Letters, digits, common punctuation and the em dash
// (UTF-8); anything else is drawn as '?'.
class PixelFont {
public:
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 7;
    static constexpr int kAdvance = 6;  // glyph cells, spacing included
    static constexpr int kLineAdvance = 9;

    // Draws `text` with its top-left corner at `topLeft` (target pixels, y up), each font
    // pixel `scale` pixels square.
    static void draw(engine::Renderer& renderer, std::string_view text, engine::Vec2 topLeft,
                     float scale, engine::Color4B color);
    // Width in target pixels of `text` drawn at `scale`.
    static float width(std::string_view text, float scale);
    // Breaks `text` into lines of at most `columns` characters, at spaces where it can.
    static std::vector<std::string> wrap(std::string_view text, int columns);
};

}  // namespace host
