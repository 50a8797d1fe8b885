#pragma once

#include <string_view>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

// Placement against the 640 x 960 portrait reference screen. Every artwork position and
// scale of the game goes through here. Nothing is cached: each call reads the current window
// size, so the same code serves any screen (and a window resized at run time).
class MultiRes {
public:
    static constexpr float kReferenceWidth = 640.0f;
    static constexpr float kReferenceHeight = 960.0f;

    // The window's size in pixels, which a screen's layers fill (none while no engine runs).
    static engine::Size windowSize();

    // Reference units to screen pixels.
    static float getMultiResX(float x);
    static float getMultiResY(float y);
    static engine::Vec2 getMultiResStretch(float x, float y);
    // For lengths with no direction (radii, target scales): the mean of both ratios.
    static float getMultiResAvg(float v);

    // Node scaling modes. Each multiplies the scale the node already has, so apply one once,
    // right after creating the node.
    static void doMultiResStretch(engine::Node* node);
    static void doMultiResStretch540(engine::Node* node);
    static void doMultiResAverage(engine::Node* node);
    static void doMultiResMax(engine::Node* node);  // uniform, covers
    static void doMultiResMin(engine::Node* node);  // uniform, fits
    // Applies the mode a catalogue names ("Stretch", "Average", "Max", "Min"; exact case);
    // any other name leaves the node as it is.
    static void applyMode(engine::Node* node, std::string_view mode);

private:
    static float ratioX();
    static float ratioY();
};
