#pragma once

class MakeupNode;

// What the dressing layer needs to know of the scene that holds it: which page of the tools
// bar is shown, where the bar's top lies, whether another finger works the scene, and which
// catalogue record has a given item code. The makeup scene implements it; the dressing layer
// finds it as its parent.
class DressingHost {
public:
    virtual ~DressingHost() = default;

    // The page of the tools bar shown, from 1.
    virtual int getCurrentPage() const = 0;
    // The record with item code `code`; null when there is none.
    virtual MakeupNode* getItemNode(int code) const = 0;
    // The top of the tools bar in scene points (y up): a dressing sprite left lower would lie
    // over the bar's tools.
    virtual float toolsBarTop() const = 0;
    // Whether a finger is working the scene's own gesture (a swipe, a tool, an eraser, the
    // side table): the dressing layer then leaves new fingers alone.
    virtual bool hasGestureInProgress() const = 0;
};
