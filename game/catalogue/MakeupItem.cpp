/*
 * Turns one catalogue entry into a makeup item's fields and starting state. A single table ties
 * each catalogue key to the member it fills, and the constructor hands that table to the shared
 * reader before setting the state that no key provides. The remaining helpers use the values read:
 * one scales a node by the entry's mode, the others join a prefix and a sub-item number into a
 * picture path.
 */
#include "game/catalogue/MakeupItem.h"

#include "engine/base/Log.h"
#include "game/services/MultiRes.h"

using engine::Value;

engine::Ref<MakeupItem> MakeupItem::create(const Value& entry) {
    return engine::makeRef<MakeupItem>(entry);
}

// Keys in the catalogue's documented order; spellings ("Maks Shape Array", "Has
// Paritcles", "Is Applier Changable") are those of the shipped files.
const catalogue::Fields<MakeupItem>& MakeupItem::catalogueFields() {
    using catalogue::Need;
    using Role = catalogue::KeyRole;
    using catalogue::kDotSizes, catalogue::kMakeupPages, catalogue::kTurns,
        catalogue::kVariantCounts;
    // Built on the first call and shared by all items, so the returned reference stays valid. Keys
    // must match the file letter for letter: with "Maks Shape Array" respelled, the reader would
    // miss the entry and leave maskShapeArray empty. Rows that name no need, range or role take
    // the defaults.
    static const catalogue::Fields<MakeupItem> fields = {
        {"Name", &MakeupItem::name, Need::Optional, Role::Label},
        {"Item Code", &MakeupItem::itemCode, Need::Required, Role::Code},
        {"Category Code", &MakeupItem::categoryCode},
        {"Anchor Point", &MakeupItem::anchorPoint},
        {"MultiResType", &MakeupItem::multiResType},
        {"Position", &MakeupItem::position},
        {"ZOrder", &MakeupItem::zOrder},
        {"isLocal", &MakeupItem::isLocal},
        {"Parent Code", &MakeupItem::parentCode},
        {"Patch Name", &MakeupItem::patchName},
        {"Applier Name", &MakeupItem::applierName, Need::Required, Role::File},
        {"Applier Position", &MakeupItem::applierPosition},
        {"Applier Holding Position Offset", &MakeupItem::applierHoldingPositionOffset},
        {"Applier Holding Rotation", &MakeupItem::applierHoldingRotation, Need::Optional, kTurns},
        {"Is Applier Changable", &MakeupItem::isApplierChangable, Need::Optional,
         Role::ToolPerVariant},
        {"HasBottle", &MakeupItem::hasBottle},
        {"Bottle Name", &MakeupItem::bottleName, Need::Optional, Role::File},
        {"Bottle Position", &MakeupItem::bottlePosition},
        {"Maskable", &MakeupItem::maskable},
        {"Removable", &MakeupItem::removable},
        {"Optional", &MakeupItem::optional},
        {"Mask Image Name", &MakeupItem::maskImageName},
        {"Mask Image Position Offset", &MakeupItem::maskImagePositionOffset},
        {"Mask Image Rotation", &MakeupItem::maskImageRotation, Need::Optional, kTurns},
        {"Mask Shape", &MakeupItem::maskShape},
        {"Maks Shape Array", &MakeupItem::maskShapeArray},
        {"Mask Size", &MakeupItem::maskSize, Need::Optional, kDotSizes},
        {"Subitems Count", &MakeupItem::subItemsCount, Need::Optional, kVariantCounts,
         Role::VariantCount},
        {"Subitems Name Prefix", &MakeupItem::subItemsNamePrefix, Need::Optional,
         Role::VariantLooksPrefix},
        {"Thumbnails Name Prefix", &MakeupItem::thumbnailPrefix, Need::Optional,
         Role::VariantThumbnailsPrefix},
        {"Page Number", &MakeupItem::pageNum, Need::Required, kMakeupPages},
        {"HasShadow", &MakeupItem::hasShadow},
        {"Shadow Name", &MakeupItem::shadowName, Need::Optional, Role::File},
        {"Shadow Position", &MakeupItem::shadowPosition},
        {"Number of Items Unlocked", &MakeupItem::numOfItemsUnlocked, Need::Optional,
         kVariantCounts},
        {"Has Paritcles", &MakeupItem::hasParticles},
        {"Particles Name", &MakeupItem::particlesName, Need::Optional, Role::File},
    };
    return fields;
}

MakeupItem::MakeupItem(const Value& entry) {
    // Runs after the members' default initializers, so those cannot overwrite what is read here.
    catalogue::readFields(entry, catalogueFields(), *this);
    isRemover = false;
    // Sub-items count from 1, and this number is also the "previous" look that the first change of
    // eyes fades out.
    selectedSubItemNum = 1;
    isUnlocked = false;
    // An even count speaks, so starting at 0 makes the first qualifying choice sound a voice-over,
    // the second stay silent and the third speak again.
    voiceOverCount = 0;
    eraseMode = false;
}

void MakeupItem::multiResObject(engine::Node* node) const {
    MultiRes::applyMode(node, multiResType);
}

// Names are put together piece by piece, never by using catalogue text as a format.
std::string MakeupItem::lookPath(int subItemNumber) const {
    // Nothing is put between prefix and number: a prefix "look" with 3 gives "look3.png", so a
    // folder's slash has to come from the prefix.
    return engine::str(subItemsNamePrefix, subItemNumber, ".png");
}

std::string MakeupItem::applierPath(int subItemNumber) const {
    // Starts from the thumbnails' prefix, not the looks' one: "Thumbs/" with 2 gives
    // "Thumbs/Applier/2.png".
    return engine::str(thumbnailPrefix, "Applier/", subItemNumber, ".png");
}
