#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/Sprite.h"
#include "game/spa/SpaTools.h"

namespace spa {

// What the spa scene lends its treatment parts. The scene outlives every part it makes.
class TreatmentHost {
public:
    virtual ~TreatmentHost() = default;
    // The girl's body: parts put their sprites on it, in its raw units.
    virtual engine::Sprite& girl() = 0;
    // The scene's layer: delayed calls run as its actions, so none outlives the scene.
    virtual engine::Node& layer() = 0;
    // The girl shuts her eyes (until the touch ends), or only for a moment.
    virtual void closeEyes() = 0;
    virtual void closeEyesForAMoment() = 0;
    // The node of `tool` on the page on show; null when that page has none.
    virtual engine::Node* toolOnPage(const SpaTool& tool) const = 0;
    // The touch holds no tool any more (what it held was used up under it).
    virtual void forgetHeldTool() = 0;
};

// What a part is made with: its host, its (first) tool, the bar page that tool lies on (0
// when the catalogue puts it on none) and the girl's number, for her own pictures.
struct TreatmentSetup {
    TreatmentHost& host;
    const SpaTool& tool;
    int page = 0;
    int girl = 1;
};

// One move of a held tool over the scene.
struct ToolUse {
    const SpaTool& tool;
    engine::Node& node;             // the tool on its page
    engine::Vec2 touch;             // scene point
    engine::Sprite* tip = nullptr;  // the tip box of a tilted tool, on the girl; else null
};

// What the tool does after a move: follow the finger, or nothing more (it was used up and
// the touch no longer holds it).
enum class AfterUse { Follows, Spent };

// A treatment of the spa with state of its own: it makes its sprites on the girl when made,
// and the scene forwards to it what its tools do and what the bar's page turns do. Every
// call has a default that does nothing, so a part answers only what concerns it.
class SpaTreatment {
public:
    virtual ~SpaTreatment() = default;

    // A tool of this part was lifted above the bar.
    virtual void lifted(const SpaTool& /*tool*/) {}
    // A tool of this part moved over the scene.
    virtual AfterUse used(const ToolUse& /*use*/) { return AfterUse::Follows; }

    // While true the bar takes no touch and moves are ignored; only tapped() sees touches.
    virtual bool holdsTheScreen() const { return false; }
    // A touch began at scene point `p`; true when it was this part's (the scene then
    // refuses the touch).
    virtual bool tapped(engine::Vec2 /*p*/) { return false; }

    // Page turns: a turn away from `from` is about to start; the bar has started sliding to
    // `to`; the slide has ended.
    virtual void turnStarting(int /*from*/) {}
    virtual void turnStarted(int /*to*/) {}
    virtual void pageSettled() {}

    // A part chosen from the side table (OpensTable tools): its choices, numbered from 1;
    // choose() refuses, with a log line, a number outside them.
    virtual int choiceCount() const { return 0; }
    virtual std::string thumbnailOf(int /*choice*/) const { return {}; }
    virtual bool isChosen(int /*choice*/) const { return false; }
    virtual void choose(int /*choice*/) {}
};

}  // namespace spa
