#pragma once

#include "engine/scene/Scene.h"

// Base of the gameplay layers (the makeup and spa scenes): what such a scene is to the parts
// below it. The rewarded-video layer reaches its gameplay layer only through these
// operations, on its own parent.
class GameLayer : public engine::Layer {
public:
    // A screen's layer: `size` is the window's.
    explicit GameLayer(engine::Size size) : engine::Layer(size) {}

    // An answer from the app's other half; nothing by default.
    virtual void receiveResponse(int code);
    virtual void watchVideo();
    // A rewarded video was watched to the end: unlock what the player chose.
    virtual void unlockItem();
    // A new scene of this kind of layer; an empty scene by default.
    virtual engine::Ref<engine::Scene> createScene();
};
