#pragma once

#include <string>

#include "engine/render/Sprite.h"

namespace engine {
class Node;
}

// The few steps every screen repeats when it places its artwork: a sprite scaled by one of
// the MultiRes modes and put at a reference position. A picture that cannot be loaded leaves
// its sprite absent; the caller skips whatever needs it.
namespace screen_art {

enum class Fit { None, Stretch, Stretch540, Average, Max, Min };

void fit(engine::Node* node, Fit mode);

// A sprite of `path`, scaled by `mode`, anchored at `anchor`, at reference (x, y); null when
// the picture is missing.
engine::Ref<engine::Sprite> sprite(const std::string& path, Fit mode, float x, float y,
                                   engine::Vec2 anchor = {0.5f, 0.5f});

// Adds `child` to `parent` when it exists.
void addIfPresent(engine::Node* parent, engine::Ref<engine::Node> child, int z);

// The banner stand-in across the top of the menus: fitted whole, then stretched across the
// width with its height kept.
engine::Ref<engine::Sprite> banner();

// A particle emitter from `path`, scaled by `mode`, at reference (x, y); null when the file
// cannot be read.
engine::Ref<engine::Node> particles(const std::string& path, Fit mode, float x, float y);

}  // namespace screen_art
