#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Director;

// The root of what is on screen. Sized to the window of the director that runs it; placed by
// its bottom-left corner while scaling and turning about its centre.
class Scene : public Node {
public:
    static Ref<Scene> create() { return makeRef<Scene>(); }
    Scene();

    // The director that runs this scene, or the one running the transition that brings it in
    // or takes it out: how the nodes of a running scene reach the frame's services. Null until
    // the scene first runs.
    Director* director() const { return director_; }
    // Called by the director as it starts the scene, and by a transition for the scenes it
    // shows; sizes the scene to that director's window.
    void setDirector(Director* director);

private:
    Director* director_ = nullptr;
};

// The director of the scene `node` is in (its root, when that is a scene that has run); null
// for a node in no such scene.
Director* directorOf(const Node& node);
// The same for a node that has entered a running scene; asserts that there is one.
Director& runningDirectorOf(const Node& node);

// A container for a screen's content, placed like a scene and sized by whoever makes it (a
// screen's layers fill the window).
class Layer : public Node {
public:
    static Ref<Layer> create(Size size) { return makeRef<Layer>(size); }
    explicit Layer(Size size);
};

}  // namespace engine
