#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

class DressingHost;
namespace engine {
struct Touch;
}

// The transparent layer of the makeup scene that holds the dressing sprites and lets the
// player arrange them. On the dressing pages (12 and 13) touching a dressing sprite picks it
// up and dragging moves it; a floating utility bar zooms and turns the last one picked: it
// stands beside that sprite (below it, or above it near the tools bar) and follows it while
// it is dragged, and can itself be dragged about.
//
// The layer must be a child of a DressingHost (the makeup scene), from which it reads the
// current page, the bar's top, whether the scene's own gesture is under way, and the
// records; without one it takes no touch. It listens with the scene graph's priority, above
// the scene's side table. A finger that picks a sprite or grabs the bar owns the drag until
// it lifts, and that touch is swallowed (the table under a sprite must not take it as a
// tap); while it drags, another finger only toggles the bar, and is swallowed too. Other
// touches (picking nothing) go on to the scene.
//
// Ownership: the layer holds the bar and the picked and dragged sprites through counted
// references. A picked or dragged sprite that leaves the layer (a stamped copy taken away) is
// forgotten and the bar hidden at the next frame; until then the bar's buttons leave it alone.
// Main thread only.
class DressingLayer : public engine::Layer {
public:
    // Tag of the utility bar among the layer's children; dressing sprites use item codes.
    static constexpr int kUtilityBarTag = 1;
    // Only sprites with codes from here on can be picked (the dress, 301, stays put).
    static constexpr int kFirstDraggableCode = 302;
    // Dressing sprites cannot be dragged below this height (screen pixels), nor below the
    // top of the tools bar where that lies higher (larger screens).
    static constexpr float kLowestDragY = 200;
    // The bar follows the finger this far below it (screen pixels).
    static constexpr float kBarBelowFinger = -40;
    // Between a picked sprite and the bar placed beside it (reference units).
    static constexpr float kBarGap = 12;

    static engine::Ref<DressingLayer> create();
    DressingLayer();

    void addUtilityBar();
    void zoomInClicked();
    void zoomOutClicked();
    void rotateLeftClicked();
    void rotateRightClicked();
    // Mirrors the picked sprite horizontally. No button calls it.
    void flipButtonClicked();

    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    void onTouchCancelled(const engine::Touch& touch);

    // Null when the bar's picture is missing.
    engine::Sprite* getUtilityBar() const { return utilityBar.get(); }
    engine::Node* getSelectedNode() const { return selectedNode.get(); }
    engine::Node* getDraggedNode() const { return draggedNode.get(); }
    // The lowest a dressing sprite's centre may be dragged to, in the layer's space.
    float lowestDragY() const;

    void update(float dt) override;

private:
    bool init();
    DressingHost* host() const;
    bool onDressingPage() const;
    // Whether `child` is a dressing sprite of an item shown on the current page.
    bool isPickable(const engine::Node& child, engine::Vec2 point) const;
    // The picked sprite, while it is still on this layer.
    engine::Node* selected() const;
    void forgetLeavers();
    void setBarVisible(bool visible);
    void placeBarBeside(const engine::Node& sprite);

    engine::Ref<engine::Sprite> utilityBar;
    engine::Ref<engine::Node> selectedNode;
    engine::Vec2 touchOffset;
    engine::Size winSize;
    engine::Ref<engine::Node> draggedNode;
    // The finger that drags draggedNode; -1 while none does.
    int dragFinger_ = -1;
};
