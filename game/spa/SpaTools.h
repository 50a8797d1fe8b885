#pragma once

#include <memory>
#include <span>

#include "engine/base/Geometry.h"

namespace spa {

class SpaTreatment;
struct TreatmentSetup;

// Makes a treatment part for the scene (see treatments/SpaTreatment.h).
using TreatmentMaker = std::unique_ptr<SpaTreatment> (*)(const TreatmentSetup& setup);

// The spa's tools by name. A tool's number in "SpaBarItems.plist" ("Tag") is only how the
// catalogue names it; code speaks of the tool.
enum class ToolId {
    Foam,
    Shower,
    EyeCream,
    RinsingShower,
    ClayMask,
    FruitBasket,
    Steamer,
    PimpleRemover,
    BlackheadStrip,
    Serum,
    Massager,
    Tweezers,
    Shimmer,
    // A tool the table does not know: held and dragged, it does nothing.
    Plain,
};

// What a held tool does on the girl.
enum class ToolKind {
    // Paints the maskable overlay whose tag is the tool's.
    Paints,
    // Rubs off every overlay whose item code is the tool's tag + 100.
    Rubs,
    // Never held: a touch opens or closes the side table of its treatment (the fruit).
    OpensTable,
    // Its treatment part does the work (pimples, the strip, eyebrow hairs).
    Treats,
    // Follows the finger and does nothing.
    Follows,
};

// How a picked tool is held: upright, or turned 35 degrees with the invisible tip box that
// finds what the tool touches (the pimple remover, the tweezers).
enum class PickPose { Upright, TiltedWithTip };

// How a tool looks from its lift above the bar until it is put back.
struct LiftPose {
    const char* picture = nullptr;      // shown while lifted (null: its own)
    const char* restPicture = nullptr;  // shown again when put back
    bool flippedAndTurned = false;      // upside down, turned 70 degrees
    bool vibrates = false;              // the phone buzzes while it is lifted
};

// One tool: everything the scene decides by the tool.
struct SpaTool {
    int tag = 0;  // its "Tag" in "SpaBarItems.plist"
    ToolId id = ToolId::Plain;
    ToolKind kind = ToolKind::Follows;
    // Played from the lift to the end of the touch.
    const char* loopSound = nullptr;
    // Played once at the lift, or `voiceOverDelay` seconds after it.
    const char* voiceOver = nullptr;
    double voiceOverDelay = 0;
    // Particles added to the page at the lift; their source follows the finger at the
    // offset (raw page units, or design lengths when `particlesOffsetScales`).
    const char* particles = nullptr;
    int particlesZ = 0;
    engine::Vec2 particlesOffset{};
    bool particlesOffsetScales = false;
    // Rubs: where the brush lands from the finger, design lengths (x to the left, y up).
    engine::Vec2 rubOffset{};
    PickPose pick = PickPose::Upright;
    LiftPose lift{};
    // Treats and OpensTable: the part that does the work. Tools naming the same maker share
    // one part (the steamer reveals the pimples the remover pops).
    TreatmentMaker treatment = nullptr;
};

// Every tool of the table, in tag order.
std::span<const SpaTool> allTools();
// The tool with catalogue tag `tag`; a plain tool that does nothing for a tag the table does
// not know.
const SpaTool& toolWithTag(int tag);

// The catalogue's conventions for the bar's other pictures.
// A hint (tags 101 to 199): touching it makes tool (tag - 100) hop.
bool isHint(int tag);
int hintedTool(int hintTag);
// What a touch may pick: tools and hints; shadows and used strips (200 and more) never.
bool isPickable(int tag);
// A tool's shadow in the bar.
int shadowTagOf(int toolTag);
// A rubbing tool rubs the overlays with this item code.
int rubbedItemCode(const SpaTool& tool);

}  // namespace spa
