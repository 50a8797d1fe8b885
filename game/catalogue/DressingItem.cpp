/*
 * Builds a dressing record from a catalogue dictionary and puts its starting sprites on the scene.
 * The constructor only copies values; addDefaultItem must follow before there is a picture, a
 * button or a node to receive stamped copies. It remembers the parent, adds the first look if the
 * entry is replaceable, then adds the button to the bar page. Both sprites carry the item code as
 * their tag, which is how they are recognised later.
 */
#include "game/catalogue/DressingItem.h"

#include "engine/base/Log.h"
#include "engine/core/Context.h"
#include "game/services/MultiRes.h"

using engine::Ref;
using engine::Sprite;
using engine::Value;

namespace {

constexpr int kDefaultSubItem = 1;
constexpr int kButtonZ = 1;

}  // namespace

engine::Ref<DressingItem> DressingItem::create(const Value& entry) {
    // Tested before construction because the constructor reads its values by key.
    if (!entry.isMap()) {
        engine::Context::current().log().error(
            "dressing", "a dressing entry that is not a dictionary is skipped");
        return nullptr;
    }
    return engine::makeRef<DressingItem>(entry);
}

// Keys are read in the catalogue's documented order; "Has Paritcles" is spelled as the
// shipped file spells it.
DressingItem::DressingItem(const Value& entry) {
    name = entry.stringAt("Name");
    itemCode = entry.intAt("Item Code");
    multiResType = entry.stringAt("MultiResType");
    position = entry.pointAt("Position");
    zOrder = entry.intAt("ZOrder");
    isLocal = entry.boolAt("isLocal");
    isReplaceable = entry.boolAt("isReplaceable");
    parentCode = entry.intAt("Parent Code");
    applierName = entry.stringAt("Applier Name");
    applierPosition = entry.pointAt("Applier Position");
    subItemsCount = entry.intAt("Subitems Count");
    subItemsNamePrefix = entry.stringAt("Subitems Name Prefix");
    thumbnailPrefix = entry.stringAt("Thumbnails Name Prefix");
    pageNum = entry.intAt("Page Number");
    numOfItemsUnlocked = entry.intAt("Number of Items Unlocked");
    hasParticles = entry.boolAt("Has Paritcles");
    particlesName = entry.stringAt("Particles Name");

    // From here on nothing comes from the entry: these are fixed starting values, with no sub-item
    // selected.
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
    // Stored for stamped entries too, although they show nothing yet: stampCopy and
    // takeOneCopyAway work on this node later. If both arguments are null it stays null and no
    // look is built.
    parentNode = parent ? parent : dressingLayer;
    if (isReplaceable && parentNode) addReplaceableSprite(parentNode.get(), dressingLayer);
    addButton(pageNode);
}

std::vector<std::string> DressingItem::defaultPictures() const {
    std::vector<std::string> pictures;
    // Must name the same file as addReplaceableSprite, or the wrong picture is loaded ahead.
    if (isReplaceable) pictures.push_back(lookPath(kDefaultSubItem));
    if (!applierName.empty()) pictures.push_back(applierName);
    return pictures;
}

void DressingItem::addReplaceableSprite(engine::Node* parent, engine::Node* dressingLayer) {
    Ref<Sprite> sprite = Sprite::create(lookPath(kDefaultSubItem));
    if (!sprite) return;
    sprite->setTag(itemCode);
    engine::Node* holder = parent;
    // A local entry's position is in the parent's own coordinates and is used unscaled; otherwise
    // sprite and position are fitted to the screen.
    if (isLocal) {
        sprite->setPosition(position);
    } else {
        multiResObject(sprite.get());
        sprite->setPosition(MultiRes::getMultiResX(position.x), MultiRes::getMultiResY(position.y));
        // This position replaces the one just set, which stands only for parent code 0 or when
        // there is no dressing layer.
        if (parentCode != 0 && dressingLayer) {
            // The spot of the parent's picture where the entry belongs, on the screen: the
            // dressing layer holds it there so that it can be dragged like any other.
            engine::Vec2 world = parent->convertToWorldSpace(position);
            // Converted once, through world coordinates, with the parent's transform at this
            // moment. The sprite becomes a child of the layer, so it does not follow the parent if
            // that moves later.
            sprite->setPosition(dressingLayer->convertToNodeSpace(world));
            MultiRes::doMultiResAverage(sprite.get());
            holder = dressingLayer;
        }
    }
    holder->addChild(sprite, zOrder, itemCode);
    // Set last, so a picture that failed to load leaves this null, and findings such as
    // applyReplaceable's test for a sprite skip the swap.
    itemSprite = sprite;
}

void DressingItem::addButton(engine::Node* pageNode) {
    // An entry without an applier name has no button by design of its data, so this is not logged
    // here.
    if (!pageNode || applierName.empty()) return;
    applier = Sprite::create(applierName);
    if (!applier) return;
    applier->setPosition(applierPosition);
    pageNode->addChild(applier, kButtonZ, itemCode);
}

// Names are put together piece by piece, never by using catalogue text as a format.
std::string DressingItem::lookPath(int subItemNumber) const {
    // With the prefix "Dress" and sub-item 2 this gives "Dress2.png".
    return engine::str(subItemsNamePrefix, subItemNumber, ".png");
}
