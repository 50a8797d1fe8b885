#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/base/Value.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/DotNode.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "game/catalogue/CatalogueKeys.h"
#include "game/catalogue/MakeupNode.h"
#include "game/painting/DotPainter.h"

// One makeup tool of the makeup scene, built from one entry of "MakeupItemsList.plist": the
// look of one feature of the girl and the tool the player drags to change it. An entry is of
// one of three kinds, decided by its flags:
//
// - painted ("Maskable"): invisible at first, it shows where the tool has passed. Two
//   render-texture layers: the paint layer shows the current sub-item through the dots
//   painted with it; the base layer under it keeps what earlier sub-items left.
// - rub-off ("Removable", not "Maskable"): fully drawn at first into one base layer, which
//   loses its content where the tool passes.
// - plain (neither): a sprite whose picture changes with the sub-item, with sounds,
//   voice-overs and particles.
//
// Ownership: the item keeps counted references on its look (item sprite, dot node, layers),
// its tool, shadow and tool emitter; the scene graph owns them as children of the nodes the
// scene handed to addDefaultItem. A picture that cannot be loaded leaves its sprite absent
// and every step that needs it is skipped (the engine logs the missing file).
//
// Touch points are world points (the scene's coordinates). Main thread only.
class MakeupItem : public MakeupNode {
public:
    // Reads every key of a catalogue entry; a missing key reads as the empty value of its
    // type. Sub-item 1 is selected; nothing is built until addDefaultItem.
    static engine::Ref<MakeupItem> create(const engine::Value& entry);
    explicit MakeupItem(const engine::Value& entry);
    // The keys of "MakeupItemsList.plist" and the fields they fill: the reader and the
    // catalogue's schema.
    static const catalogue::Fields<MakeupItem>& catalogueFields();

    // Builds the default look (sub-item 1) under `parentNode` and the tool, bottle and
    // shadow on `pageNode`. Either may be null (a missing parent or bar page): what would go
    // there is then not built.
    void addDefaultItem(engine::Node* parentNode, engine::Node* pageNode);
    // The pictures addDefaultItem shows (look, tool, bottle, shadow), for loading them ahead.
    std::vector<std::string> defaultPictures() const;
    // Scales `node` by the entry's "MultiResType"; an unknown name leaves it as it is.
    void multiResObject(engine::Node* node) const;

    // Shows sub-item `subItemNumber`: see MakeupItemLook.cpp. Always plays the apply sound;
    // the same number again changes nothing else.
    void applySubItem(int subItemNumber, bool withEffects) override;

    engine::Sprite* getItemSprite() const { return itemSprite.get(); }
    // The paint layer of a painted item; null for the other kinds.
    engine::RenderTexture* getRTexture() const { return paintTexture.get(); }
    // The base layer of a painted or rub-off item; null for plain items.
    engine::RenderTexture* getBaseTexture() const { return baseTexture.get(); }
    engine::DotNode* getDotNode() const { return dotNode.get(); }
    // The emitter trailing the tool while it is held; null otherwise.
    engine::ParticleSystem* getApplierParticles() const { return applierParticles.get(); }
    int getVoiceOverCount() const { return voiceOverCount; }
    bool getEraseMode() const { return eraseMode; }
    int getMaskSize() const { return maskSize; }
    int getZOrder() const { return zOrder; }
    engine::Vec2 getPosition() const { return position; }
    engine::Vec2 getApplierPosition() const { return applierPosition; }
    bool getHasBottle() const { return hasBottle; }
    bool getHasParticles() const { return hasParticles; }
    bool isPainted() const { return maskable; }
    bool isRubOff() const { return !maskable && removable; }

    // --- painting and the held tool (MakeupItemPainting.cpp, MakeupItemTool.cpp) ---

    // A move of a painted item's tool: moves the tool with the finger and paints one dot of
    // "Mask Size" where it points; the sub-item shows exactly where dots lie.
    void applyMask(engine::Vec2 touchPoint);
    // An eraser of this item's category was picked up: everything painted moves into the
    // base layer and the dots start afresh in erase mode.
    void eraseSelected();
    // Cuts a round spot out of the base layer. A rub-off item's own tool uses "Mask Size"
    // whatever `radius` says; any other caller (an eraser) gets `radius`.
    void eraseMakeup(engine::Vec2 touchPoint, float radius);
    // Draws a rub-off item afresh, whole, with sub-item `subItemNumber`'s picture; the
    // selection is not changed. Does nothing for the other kinds.
    void resetRemovableItem(int subItemNumber);
    // The tool is taken up over the girl: tilt, hide the shadow, start the emitter and its
    // looping sound.
    void setUpApplierPrefs();
    // The finger has lifted: the tool glides home, the emitter and its loop end, and a
    // voice-over may sound.
    void putBackApplier();
    // Shows the shadow again (at the end of the tool's glide home).
    void enableShadow();

private:
    void addLook(engine::Node* parentNode);
    void addPaintedLook(engine::Node* parentNode);
    void addRubOffLook(engine::Node* parentNode);
    void addPlainLook(engine::Node* parentNode);
    void addBarSprites(engine::Node* pageNode);

    void applyPaintedSubItem(int subItemNumber);
    void applyRubOffSubItem(int subItemNumber);
    void applyPlainSubItem(int subItemNumber, bool withEffects);
    // Sound, voice-over and emitters of a plain item's choice.
    void playChoiceEffects(int subItemNumber, uint32_t random);
    void addChoiceEmitters(int subItemNumber);
    void applyHairRule(int subItemNumber);
    void fadeOutPreviousEyes(int previousSubItemNumber);
    void followApplierTexture(int subItemNumber);

    // A layer the size of the item sprite's box, at `position`, shown with over blending.
    engine::Ref<engine::RenderTexture> makeLayer() const;
    void resetDots(float rotation, engine::BlendFunc blend);
    void redrawPaintLayer();
    // Paints the stroke on to `dot` (a line from its last dot) and shows the picture under it.
    void paintDot(engine::Vec2 dot);
    // Adds one dot to the stroke and cuts it out of the base layer.
    void eraseDot(engine::Vec2 dot, float radius);
    // A node holding only `dot`, placed like `dotNode`, for drawing what a move adds.
    engine::Ref<engine::DotNode> newDotOnly(engine::Vec2 dot, float radius,
                                            engine::BlendFunc blend) const;
    void bakePaintIntoBase();
    void drawInto(engine::RenderTexture& layer, engine::Node& node);
    // Puts the tool at the world point `world`, in its parent's space.
    void moveApplierTo(engine::Vec2 world);
    void moveEmitterWithApplier();
    void stopToolLoop();

    std::string lookPath(int subItemNumber) const;
    std::string applierPath(int subItemNumber) const;

    // Catalogue values, in the catalogue's order.
    engine::Vec2 anchorPoint;
    std::string multiResType;
    engine::Vec2 position;
    int zOrder = 0;
    bool isLocal = false;
    std::string patchName;
    std::string applierName;
    engine::Vec2 applierPosition;
    engine::Vec2 applierHoldingPositionOffset;
    float applierHoldingRotation = 0;
    bool isApplierChangable = false;
    bool hasBottle = false;
    std::string bottleName;
    engine::Vec2 bottlePosition;
    std::string maskImageName;
    engine::Vec2 maskImagePositionOffset;
    float maskImageRotation = 0;
    std::string maskShape;
    engine::Value::Vector maskShapeArray;
    bool hasShadow = false;
    std::string shadowName;
    engine::Vec2 shadowPosition;
    bool hasParticles = false;
    std::string particlesName;

    // State.
    int voiceOverCount = 0;
    engine::Ref<engine::ParticleSystem> applierParticles;
    bool eraseMode = false;
    engine::Ref<engine::DotNode> dotNode;
    engine::Ref<engine::RenderTexture> paintTexture;
    engine::Ref<engine::RenderTexture> baseTexture;
    int maskSize = 0;
    engine::Ref<engine::Sprite> itemSprite;
    // Painted items: keeps the paint layer up to date one dot's box at a time.
    std::optional<painting::DotPainter> painter;

    // The tool's looping sound, kept from its start so that it is ended however the emitter
    // fared (0 when none was started or the sound could not be played).
    bool toolLoopStarted = false;
    engine::SoundId toolLoopId = 0;
    // Between setUpApplierPrefs and putBackApplier: only then do moves carry the tool, so an
    // eraser working on this item leaves an idle tool on its page.
    bool applierHeld = false;
};
