#pragma once

#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/render/Sprite.h"
#include "game/catalogue/CatalogueKeys.h"
#include "game/catalogue/MakeupNode.h"

// One entry of the dressing pages of the makeup scene, built from one entry of
// "DressingItemsList.plist". Two kinds, chosen by "isReplaceable":
//
// - replaceable: the girl wears exactly one variant, shown from the start as sub-item 1;
//   choosing a sub-item swaps the picture (sub-item 1 also undoes the player's zoom and turn).
// - stamped: nothing is shown at first; each choice of sub-item 2 or above puts one more copy
//   of that variant at a random spot of `parentNode`, and sub-item 1 takes one copy away.
//
// Every sprite of the item carries the item code as its tag; the dressing layer lets the
// player drag those whose code is 302 or more.
//
// Ownership: the item keeps counted references on its picture, its button and the node that
// receives its copies; the scene graph owns them as children. The emitters of a choice have
// a finite duration and remove themselves when done. A picture that cannot be loaded leaves
// its sprite absent and only the steps that need it are skipped (the engine logs the file).
// Main thread only.
class DressingItem : public MakeupNode {
public:
    // Reads every key of a catalogue entry; a missing key reads as the empty value of its
    // type. Nothing is selected and nothing is built until addDefaultItem. Null (logged) for
    // an entry that is not a dictionary.
    static engine::Ref<DressingItem> create(const engine::Value& entry);
    explicit DressingItem(const engine::Value& entry);
    // The keys of "DressingItemsList.plist" and the fields they fill: the reader and the
    // catalogue's schema.
    static const catalogue::Fields<DressingItem>& catalogueFields();

    // Builds the default look and the button. `parentNode` receives the picture (and the
    // stamped copies): the dressing layer for a top-level entry, otherwise the picture of
    // the makeup item named by "Parent Code"; a fitted child of such a picture goes onto
    // `dressingLayer` at the same spot of the screen, so that it can be dragged there.
    // `pageNode` is the bar page of "Page Number". Any of the three may be null: what would
    // go there is then not built (a missing parent falls back to the dressing layer).
    void addDefaultItem(engine::Node* parentNode, engine::Node* pageNode,
                        engine::Node* dressingLayer);
    // The pictures addDefaultItem shows (the replaceable look, the button), for loading them
    // ahead.
    std::vector<std::string> defaultPictures() const;
    // Scales `node` by the entry's "MultiResType"; an unknown name leaves it as it is.
    void multiResObject(engine::Node* node) const;

    // Shows sub-item `subItemNumber` (see DressingItemChoice.cpp); numbers outside 1 to the
    // sub-item count do nothing. `withEffects` is not used: a dressing choice always has its
    // sounds.
    void applySubItem(int subItemNumber, bool withEffects) override;

    // The replaceable item's picture; null for a stamped item.
    engine::Sprite* getItemSprite() const { return itemSprite.get(); }
    engine::Node* getParentNode() const { return parentNode.get(); }
    bool getIsReplaceable() const { return isReplaceable; }
    bool getIsLocal() const { return isLocal; }
    bool getHasParticles() const { return hasParticles; }
    int getVoiceOverCount() const { return voiceOverCount; }
    int getZOrder() const { return zOrder; }
    engine::Vec2 getPosition() const { return position; }
    engine::Vec2 getApplierPosition() const { return applierPosition; }

private:
    void addReplaceableSprite(engine::Node* parent, engine::Node* dressingLayer);
    void addButton(engine::Node* pageNode);

    void playVoiceOver();
    void applyReplaceable(int subItemNumber);
    void takeOneCopyAway();
    void stampCopy(int subItemNumber);

    std::string lookPath(int subItemNumber) const;

    // Catalogue values, in the catalogue's order.
    std::string multiResType;
    engine::Vec2 position;
    int zOrder = 0;
    bool isLocal = false;
    bool isReplaceable = false;
    std::string applierName;
    engine::Vec2 applierPosition;
    bool hasParticles = false;
    std::string particlesName;

    // State.
    engine::Ref<engine::Node> parentNode;
    int voiceOverCount = 0;
    engine::Ref<engine::Sprite> itemSprite;
};
