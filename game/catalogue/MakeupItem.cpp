/*
 * Turns one catalogue entry into the values the rest of the class works from, and derives picture
 * file names from them. The constructor copies the entry and sets the starting state;
 * addDefaultItem, applySubItem and the painting methods later read these fields to choose a kind,
 * place nodes and load pictures.
 */
#include "game/catalogue/MakeupItem.h"

#include "engine/base/Log.h"
#include "game/services/MultiRes.h"

using engine::Value;

engine::Ref<MakeupItem> MakeupItem::create(const Value& entry) {
    return engine::makeRef<MakeupItem>(entry);
}

// Keys are read in the catalogue's documented order; spellings ("Maks Shape Array", "Has
// Paritcles", "Is Applier Changable") are those of the shipped files.
MakeupItem::MakeupItem(const Value& entry) {
    // Fields that MakeupItem does not declare itself, such as this one, are inherited; an
    // initializer list cannot name them, hence the assignments in the body.
    name = entry.stringAt("Name");
    itemCode = entry.intAt("Item Code");
    categoryCode = entry.intAt("Category Code");
    anchorPoint = entry.pointAt("Anchor Point");
    multiResType = entry.stringAt("MultiResType");
    position = entry.pointAt("Position");
    zOrder = entry.intAt("ZOrder");
    isLocal = entry.boolAt("isLocal");
    parentCode = entry.intAt("Parent Code");
    patchName = entry.stringAt("Patch Name");
    applierName = entry.stringAt("Applier Name");
    applierPosition = entry.pointAt("Applier Position");
    // When the tool is moved, x is subtracted and y added: in eraseMakeup, offset (10, 20) and
    // touch (100, 100) put it at (90, 120).
    applierHoldingPositionOffset = entry.pointAt("Applier Holding Position Offset");
    applierHoldingRotation = float(entry.realAt("Applier Holding Rotation"));
    isApplierChangable = entry.boolAt("Is Applier Changable");
    hasBottle = entry.boolAt("HasBottle");
    bottleName = entry.stringAt("Bottle Name");
    bottlePosition = entry.pointAt("Bottle Position");
    maskable = entry.boolAt("Maskable");
    removable = entry.boolAt("Removable");
    optional = entry.boolAt("Optional");
    maskImageName = entry.stringAt("Mask Image Name");
    maskImagePositionOffset = entry.pointAt("Mask Image Position Offset");
    maskImageRotation = float(entry.realAt("Mask Image Rotation"));
    maskShape = entry.stringAt("Mask Shape");
    maskShapeArray = entry.vectorAt("Maks Shape Array");
    maskSize = entry.intAt("Mask Size");
    subItemsCount = entry.intAt("Subitems Count");
    subItemsNamePrefix = entry.stringAt("Subitems Name Prefix");
    thumbnailPrefix = entry.stringAt("Thumbnails Name Prefix");
    pageNum = entry.intAt("Page Number");
    hasShadow = entry.boolAt("HasShadow");
    shadowName = entry.stringAt("Shadow Name");
    shadowPosition = entry.pointAt("Shadow Position");
    numOfItemsUnlocked = entry.intAt("Number of Items Unlocked");
    hasParticles = entry.boolAt("Has Paritcles");
    particlesName = entry.stringAt("Particles Name");

    isRemover = false;
    // Must match the sub-item addDefaultItem draws, since applySubItem returns after its sound
    // when the number is already selected.
    selectedSubItemNum = 1;
    isUnlocked = false;
    // Even counts speak, so starting at 0 lets the first qualifying choice or release be heard.
    voiceOverCount = 0;
    eraseMode = false;
}

void MakeupItem::multiResObject(engine::Node* node) const {
    MultiRes::applyMode(node, multiResType);
}

// Names are put together piece by piece, never by using catalogue text as a format.
std::string MakeupItem::lookPath(int subItemNumber) const {
    // No separator is added: prefix "Lips/" and 3 give "Lips/3.png".
    return engine::str(subItemsNamePrefix, subItemNumber, ".png");
}

std::string MakeupItem::applierPath(int subItemNumber) const {
    return engine::str(thumbnailPrefix, "Applier/", subItemNumber, ".png");
}
