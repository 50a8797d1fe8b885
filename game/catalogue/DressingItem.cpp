/*
 * Turns one dressing dictionary into a record and puts its starting look and its tool button into
 * the scene. create rejects anything but a dictionary, the constructor fills the fields through
 * the table, and addDefaultItem later builds the nodes. The parent node and picture kept there are
 * what later sub-item choices work on, so addDefaultItem has to run before a choice can show
 * anything. A missing node or picture skips only the part that needs it.
 */
#include "game/catalogue/DressingItem.h"

#include "engine/base/Log.h"
#include "game/services/Art.h"
#include "game/services/GameLog.h"
#include "game/services/MultiRes.h"

using engine::Ref;
using engine::Sprite;
using engine::Value;

namespace {

// Sub-items count from 1, and this is also the number applySubItem treats as undo, so undoing
// returns to the starting picture.
constexpr int kDefaultSubItem = 1;
constexpr int kButtonZ = 1;

}  // namespace

engine::Ref<DressingItem> DressingItem::create(const Value& entry) {
    if (!entry.isMap()) {
        GameLog::error("dressing", "a dressing entry that is not a dictionary is skipped");
        return nullptr;
    }
    return engine::makeRef<DressingItem>(entry);
}

// Keys in the catalogue's documented order; "Has Paritcles" is spelled as the shipped file
// spells it.
const catalogue::Fields<DressingItem>& DressingItem::catalogueFields() {
    using catalogue::Need;
    using Role = catalogue::KeyRole;
    using catalogue::kMakeupPages, catalogue::kVariantCounts;
    // The range on "Subitems Count" only leads to a warning; the stored number is the upper limit
    // applySubItem accepts.
    static const catalogue::Fields<DressingItem> fields = {
        {"Name", &DressingItem::name, Need::Optional, Role::Label},
        {"Item Code", &DressingItem::itemCode, Need::Required, Role::Code},
        {"MultiResType", &DressingItem::multiResType},
        {"Position", &DressingItem::position},
        {"ZOrder", &DressingItem::zOrder},
        {"isLocal", &DressingItem::isLocal},
        {"isReplaceable", &DressingItem::isReplaceable},
        {"Parent Code", &DressingItem::parentCode},
        {"Applier Name", &DressingItem::applierName, Need::Required, Role::File},
        {"Applier Position", &DressingItem::applierPosition},
        {"Subitems Count", &DressingItem::subItemsCount, Need::Optional, kVariantCounts,
         Role::VariantCount},
        {"Subitems Name Prefix", &DressingItem::subItemsNamePrefix, Need::Optional,
         Role::VariantLooksPrefix},
        {"Thumbnails Name Prefix", &DressingItem::thumbnailPrefix, Need::Optional,
         Role::VariantThumbnailsPrefix},
        {"Page Number", &DressingItem::pageNum, Need::Required, kMakeupPages},
        {"Number of Items Unlocked", &DressingItem::numOfItemsUnlocked, Need::Optional,
         kVariantCounts},
        {"Has Paritcles", &DressingItem::hasParticles},
        {"Particles Name", &DressingItem::particlesName, Need::Optional, Role::File},
    };
    return fields;
}

DressingItem::DressingItem(const Value& entry) {
    catalogue::readFields(entry, catalogueFields(), *this);

    // None of the values set from here on has a row in the table, so every new item starts with
    // the same ones, whatever its entry holds.
    setRemovable(false);
    setMaskable(false);
    isUnlocked = false;
    selectedSubItemNum = 0;
    categoryCode = 0;
    optional = false;
    isRemover = false;
    voiceOverCount = 0;
}

void DressingItem::multiResObject(engine::Node* node) const {
    MultiRes::applyMode(node, multiResType);
}

void DressingItem::addDefaultItem(engine::Node* parent, engine::Node* pageNode,
                                  engine::Node* dressingLayer) {
    // Kept for stamped items too, although they show nothing yet: stampCopy adds its copies to
    // this node and takeOneCopyAway searches it.
    parentNode = parent ? parent : dressingLayer;
    if (isReplaceable && parentNode) addReplaceableSprite(parentNode.get(), dressingLayer);
    addButton(pageNode);
}

// Must name the same pictures as addReplaceableSprite and addButton load, or one of them would not
// be loaded ahead.
std::vector<std::string> DressingItem::defaultPictures() const {
    std::vector<std::string> pictures;
    if (isReplaceable) pictures.push_back(lookPath(kDefaultSubItem));
    if (!applierName.empty()) pictures.push_back(applierName);
    return pictures;
}

void DressingItem::addReplaceableSprite(engine::Node* parent, engine::Node* dressingLayer) {
    Ref<Sprite> sprite = Art::sprite(lookPath(kDefaultSubItem));
    // itemSprite stays null here, and applyReplaceable then skips the picture but still plays its
    // sound.
    if (!sprite) return;
    sprite->setTag(itemCode);
    engine::Node* holder = parent;
    if (isLocal) {
        // A local item's position is used unscaled, in the parent's own coordinates.
        sprite->setPosition(position);
    } else {
        multiResObject(sprite.get());
        sprite->setPosition(MultiRes::getMultiResX(position.x), MultiRes::getMultiResY(position.y));
        if (parentCode != 0 && dressingLayer) {
            // The spot of the parent's picture where the entry belongs, on the screen: the
            // dressing layer holds it there so that it can be dragged like any other.
            engine::Vec2 world = parent->convertToWorldSpace(position);
            // Replaces the fitted position set above. With an unscaled, unturned parent whose
            // origin is at (200,300) on the screen, a position of (10,20) becomes (210,320) there,
            // then is expressed in the layer's coordinates.
            sprite->setPosition(dressingLayer->convertToNodeSpace(world));
            MultiRes::doMultiResAverage(sprite.get());
            // Only the sprite moves to the layer; parentNode still refers to the parent's picture,
            // so here it is not the sprite's actual parent.
            holder = dressingLayer;
        }
    }
    holder->addChild(sprite, zOrder, itemCode);
    itemSprite = sprite;
}

void DressingItem::addButton(engine::Node* pageNode) {
    if (!pageNode || applierName.empty()) return;
    applier = Art::sprite(applierName);
    if (!applier) return;
    // Set as read, in the page's coordinates, without the MultiRes fitting a non-local look gets.
    applier->setPosition(applierPosition);
    pageNode->addChild(applier, kButtonZ, itemCode);
}

// Names are put together piece by piece, never by using catalogue text as a format.
std::string DressingItem::lookPath(int subItemNumber) const {
    // A prefix "gem" with number 3 gives "gem3.png". The number is not checked here; applySubItem
    // rejects those out of range before asking.
    return engine::str(subItemsNamePrefix, subItemNumber, ".png");
}
