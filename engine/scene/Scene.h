#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what is on screen. Sized to the window; placed by its bottom-left corner while
// scaling and turning about its centre.
class Scene : public Node {
public:
    static Ref<Scene> create() { return makeRef<Scene>(); }
    Scene();
};

// A full-window container for a screen's content, placed like a scene.
class Layer : public Node {
public:
    static Ref<Layer> create() { return makeRef<Layer>(); }
    Layer();
};

}  // namespace engine
