// The spa's tools, one row each. A new tool is a row here (and an entry in
// "SpaBarItems.plist"); a new treatment is a row naming its part's maker.
#include "game/spa/SpaTools.h"

#include <array>

#include "game/spa/treatments/BlackheadStrip.h"
#include "game/spa/treatments/EyebrowHairs.h"
#include "game/spa/treatments/FruitOnEyes.h"
#include "game/spa/treatments/Pimples.h"

namespace spa {
namespace {

// A picture's tag is its tool's tag plus an offset: tool 7 has hint 107 and shadow 207. This
// leaves tags 1 to 99 for tools, because tag 100 would put its hint at 200, which isHint refuses.
constexpr int kHintOffset = 100;
constexpr int kShadowOffset = 200;
constexpr int kFirstUnpickableTag = 200;
// Equal to the hint offset but added to make an overlay's item code, not a node tag, so code 102
// and hint 102 never meet in one lookup.
constexpr int kRubbedCodeOffset = 100;

constexpr LiftPose kShowerPose{.picture = "Spa/shower2.png", .restPicture = "Spa/shower.png"};

// Tags must be unique, since toolWithTag returns the first match. Row order counts too:
// addTreatments builds a shared part from the first row naming its maker, so the steamer's row
// sets up the pimples, not the remover's. Keep the array size equal to the number of rows, or the
// spare ones become plain tools with tag 0.
const std::array<SpaTool, 13> kTools{{
    {.tag = 1,
     .id = ToolId::Foam,
     .kind = ToolKind::Paints,
     .loopSound = "mfx/maskapplying.mp3",
     .voiceOver = "Voice overs/Spa/bubbles.mp3",
     .particles = "Spa/bubbles.plist"},
    {.tag = 2,
     .id = ToolId::Shower,
     .kind = ToolKind::Rubs,
     .loopSound = "mfx/shower.mp3",
     .particles = "Makeup/shower.plist",
     .particlesOffset = {-40, 70},
     .rubOffset = {70, 25},
     .lift = kShowerPose},
    {.tag = 3,
     .id = ToolId::EyeCream,
     .kind = ToolKind::Paints,
     .loopSound = "mfx/maskapplying.mp3"},
    {.tag = 4,
     .id = ToolId::RinsingShower,
     .kind = ToolKind::Rubs,
     .loopSound = "mfx/shower.mp3",
     .particles = "Makeup/shower.plist",
     .particlesOffset = {-40, 70},
     .rubOffset = {70, 25},
     .lift = kShowerPose},
    {.tag = 5,
     .id = ToolId::ClayMask,
     .kind = ToolKind::Paints,
     .loopSound = "mfx/maskapplying.mp3",
     .voiceOver = "Voice overs/Spa/mask.mp3"},
    {.tag = 6,
     .id = ToolId::FruitBasket,
     .kind = ToolKind::OpensTable,
     .treatment = &FruitOnEyes::make},
    {.tag = 7,
     .id = ToolId::Steamer,
     .kind = ToolKind::Treats,
     .loopSound = "mfx/steam.mp3",
     .particles = "Makeup/steamer.plist",
     .particlesZ = 4,
     .particlesOffset = {0, 50},
     .particlesOffsetScales = true,
     .treatment = &Pimples::make},
    {.tag = 8,
     .id = ToolId::PimpleRemover,
     .kind = ToolKind::Treats,
     .pick = PickPose::TiltedWithTip,
     .treatment = &Pimples::make},
    {.tag = 9,
     .id = ToolId::BlackheadStrip,
     .kind = ToolKind::Treats,
     .voiceOver = "Voice overs/Spa/blackhead.mp3",
     .treatment = &BlackheadStrip::make},
    {.tag = 10, .id = ToolId::Serum, .kind = ToolKind::Paints, .loopSound = "mfx/maskapplying.mp3"},
    {.tag = 11,
     .id = ToolId::Massager,
     .kind = ToolKind::Rubs,
     .loopSound = "mfx/massager.mp3",
     .voiceOver = "Voice overs/5.mp3",
     .voiceOverDelay = 0.6,
     .rubOffset = {50, 55},
     .lift = {.flippedAndTurned = true, .vibrates = true}},
    {.tag = 12,
     .id = ToolId::Tweezers,
     .kind = ToolKind::Treats,
     .pick = PickPose::TiltedWithTip,
     .treatment = &EyebrowHairs::make},
    {.tag = 13,
     .id = ToolId::Shimmer,
     .kind = ToolKind::Rubs,
     .loopSound = "mfx/shimmer.mp3",
     .voiceOver = "Voice overs/10.mp3",
     .voiceOverDelay = 0.9,
     .particles = "Makeup/freckle.plist",
     .particlesOffset = {0, 10}},
}};

}  // namespace

std::span<const SpaTool> allTools() {
    return kTools;
}

const SpaTool& toolWithTag(int tag) {
    for (const SpaTool& tool : kTools)
        if (tool.tag == tag) return tool;
    // Static because callers keep the address of the returned row (Spa::heldRow) well after this
    // call.
    static const SpaTool plain;
    return plain;
}

// Both ends are excluded: 101 and 199 are hints, 100 and 200 are not.
bool isHint(int tag) {
    return tag > kHintOffset && tag < kFirstUnpickableTag;
}

// Subtracts without checking, so ask isHint first: 107 gives 7, but a tool's own tag 7 would give
// -93.
int hintedTool(int hintTag) {
    return hintTag - kHintOffset;
}

// There is no lower bound: a page child with tag 0 passes as well and is held as a plain tool.
bool isPickable(int tag) {
    return tag < kFirstUnpickableTag;
}

int shadowTagOf(int toolTag) {
    return toolTag + kShadowOffset;
}

int rubbedItemCode(const SpaTool& tool) {
    return tool.tag + kRubbedCodeOffset;
}

}  // namespace spa
