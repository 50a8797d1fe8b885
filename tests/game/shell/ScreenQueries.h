#pragma once

#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Menu.h"

namespace game_test {

// The first menu among a layer's children; null when it has none.
inline engine::Menu* firstMenu(const engine::Node* layer) {
    for (const auto& child : layer->children()) {
        if (auto* menu = dynamic_cast<engine::Menu*>(child.get())) return menu;
    }
    return nullptr;
}

}  // namespace game_test
