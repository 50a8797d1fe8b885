#pragma once

namespace engine {
class Node;
}

// What the next button switches on the makeup scene: its final screen, entered at once and
// left through the scene's loading overlay. The makeup scene is this host; the spa has none.
// The menu sits below the scenes in the game's order, so it reaches the scene only through
// this.
class FinalScreenHost {
public:
    virtual ~FinalScreenHost() = default;

    // The layer the final screen's stars are put on (the scene's own).
    virtual engine::Node* finalScreenLayer() = 0;
    // Whether an overlay is up and its switch still to come: the next button waits for it.
    virtual bool isOverlayPending() const = 0;
    virtual void showFinalScreen() = 0;
    // The overlay for 4 s, then the final screen (true) or the makeup screen (false).
    virtual void showLoading(bool toFinalScreen) = 0;
};
