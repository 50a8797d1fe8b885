#pragma once

#include <optional>
#include <string>

#include "engine/base/Value.h"
#include "engine/render/DotNode.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "game/painting/DotPainter.h"

// One overlay of the spa, from one entry of "SpaItems.plist": something on the girl's face
// that a spa tool works on. Three kinds, by the entry's flags:
//
// - plain: an ordinary sprite showing its picture;
// - maskable ("Maskable"): shows nothing at first; the player paints it on with a tool and
//   its picture shows exactly where the tool has passed (foam, a face mask). Two layers in
//   the target sprite: the paint layer shows the picture through the dots of the current
//   stroke, the base layer under it keeps what earlier strokes left once something has been
//   rubbed off;
// - removable ("Removable"): starts fully drawn in one base layer and is rubbed off.
//
// For the last two the item itself stays an empty sprite; what shows are its layers, which
// are children of the target sprite (the girl's body) at the entry's position and z-order.
//
// Ownership: the item keeps counted references on its picture, dot node, layers and eraser
// brush; the target sprite owns the layers as children as well. The fade steps are actions
// run by the item itself, so they end when the item leaves the scene.
//
// Touch points are world points (the scene's coordinates). Main thread only.
class SpaItem : public engine::Sprite {
public:
    // An item that shows nothing itself (for the maskable and removable kinds).
    static engine::Ref<SpaItem> create();
    // An item showing `file` (the plain kind); null when the picture cannot be loaded.
    static engine::Ref<SpaItem> createSpaItem(const char* file);
    // Everything the spa does with one catalogue entry: the item is made, placed at
    // "Position" in `target` with "ZOrder" and "Tag", its fields set and its layers made.
    // Null, with a log line and nothing left in `target`, when its picture cannot be loaded.
    static engine::Ref<SpaItem> createFromEntry(const engine::Value& entry, engine::Sprite* target);

    explicit SpaItem(engine::Ref<engine::Texture> texture = nullptr);

    virtual void setName(const std::string& text) { name = text; }
    virtual void setItemCode(int code) { itemCode = code; }
    virtual void setImgName(const std::string& file) { imgName = file; }
    virtual void setPageNum(int page) { pageNum = page; }
    virtual void setMaskable(bool on) { maskable = on; }
    virtual void setRemovable(bool on) { removable = on; }
    virtual void setMaskSize(int radius) { maskSize = radius; }
    virtual void setMaskPositionOffset(engine::Vec2 offset) { maskPositionOffset = offset; }
    virtual const char* getName() const { return name.c_str(); }
    virtual int getItemCode() const { return itemCode; }
    virtual std::string getImgName() const { return imgName; }
    virtual int getPageNum() const { return pageNum; }
    virtual bool getMaskable() const { return maskable; }
    virtual bool getRemovable() const { return removable; }

    // Prepares the layers of a maskable item (imgName, maskSize and the offset set before):
    // an empty base layer and an empty paint layer above it in `target` at `position` with
    // `zOrder`. False, with nothing added, when the picture cannot be loaded.
    [[nodiscard]] bool makeMaskableItem(engine::Sprite* target, engine::Vec2 position, int zOrder,
                                        int tag);
    // Prepares a removable item likewise: one base layer showing the whole picture.
    [[nodiscard]] bool makeRemovableItem(engine::Sprite* target, engine::Vec2 position, int zOrder,
                                         int tag);
    // Makes the eraser brush ("mask_circle.png" at 3 times its size and opacity 100, cutting
    // out what it covers). The make operations call it last.
    void eraseSelected();

    // Paints the stroke of maskSize on to the touch, shifted by the offset (x subtracted, y
    // added): a line from the stroke's last point; the picture shows under every dot since
    // the last bake. After rubbing it bakes first, so the rubbed holes stay. Nothing for an
    // item without a paint layer.
    void applyMask(engine::Vec2 touch);
    // The next applyMask starts a new line (a new touch).
    void endStroke();
    // Stamps the eraser brush once at the touch (shifted like a dot) into the paint layer,
    // if any, and the base layer; the next applyMask bakes.
    void eraseMask(engine::Vec2 touch);
    // Bakes what the paint layer shows into the base layer and starts painting afresh with
    // no dots and a fresh, fully opaque picture.
    void resetMaskSprite();
    // Fades a maskable item out in steps 0.01 s apart: each pass multiplies what is left
    // by the picture's opacity, which drops by 30 a step; the last leaves both layers empty
    // and painting may start again.
    void removeMask();
    // Fades a removable item: 30 off its layer's opacity a step while that stays above 200,
    // then the layer is hidden for good.
    void removeRemovableMask();
    // Both layers fade to opacity 180 over 3 s; the next applyMask bakes.
    void fadeOutMask();

    // The layers (null where the kind has none) and the parts they are drawn from. A
    // maskable item's layer shows (its display sprite is visible) only while it holds paint.
    engine::RenderTexture* getPaintTexture() const { return paintTexture.get(); }
    engine::RenderTexture* getBaseTexture() const { return baseTexture.get(); }
    engine::Sprite* getMaskSprite() const { return maskSprite.get(); }
    engine::Sprite* getEraserBrush() const { return eraserBrush.get(); }
    engine::DotNode* getDotNode() const { return dotNode.get(); }
    // The sprite carrying the layers: their parent, so it is never a stale pointer.
    engine::Node* getTargetSprite() const;
    int getMaskSize() const { return maskSize; }
    engine::Vec2 getMaskPositionOffset() const { return maskPositionOffset; }
    int getTextureZOrder() const { return textureZOrder; }
    int getItemTag() const { return itemTag; }
    engine::Vec2 getTexturePosition() const { return texturePosition; }
    bool isBakePending() const { return bakePending; }

private:
    void storePlacement(engine::Vec2 position, int zOrder, int tag);
    // The picture of imgName at the layers' origin with `blend`; null when it cannot load.
    engine::Ref<engine::Sprite> newMaskSprite(engine::BlendFunc blend) const;
    engine::Ref<engine::DotNode> newDotNode(engine::BlendFunc blend) const;
    // A layer the size of the picture at texturePosition in `target`, with textureZOrder.
    engine::Ref<engine::RenderTexture> addLayer(engine::Sprite& target);
    // A touch in `layer`'s pixels, shifted by the offset.
    engine::Vec2 dotPoint(const engine::RenderTexture& layer, engine::Vec2 touch) const;
    void stampBrush(engine::RenderTexture& layer);
    // One fade pass: the brush where it stood, then the picture at its opacity.
    void fadePass();
    void fadeStep();
    void removableFadeStep();
    void runAfterStep(void (SpaItem::*step)());
    // A maskable item's layer that holds nothing is not drawn: an overlay nobody has
    // painted yet, or one faded away, costs no fill. Only painting and baking put pixels in.
    static void setHolding(engine::RenderTexture& layer, bool holdsPixels);
    static bool isHolding(const engine::RenderTexture& layer);

    // Catalogue values.
    std::string name;
    int itemCode = 0;
    std::string imgName;
    int pageNum = 0;
    bool maskable = false;
    bool removable = false;
    int textureZOrder = 0;
    int itemTag = 0;
    engine::Vec2 texturePosition;

    // Layers and what they are drawn from.
    engine::Ref<engine::Sprite> maskSprite;
    // The target is not held here: it owns the layers (and in the spa the item itself), so a
    // counted reference back would keep both alive for ever. getTargetSprite finds it.
    int maskSize = 0;
    bool bakePending = false;
    engine::Vec2 maskPositionOffset;
    engine::Ref<engine::DotNode> dotNode;
    engine::Ref<engine::RenderTexture> paintTexture;
    engine::Ref<engine::RenderTexture> baseTexture;
    engine::Ref<engine::Sprite> eraserBrush;
    // Keeps the paint layer up to date one dot's box at a time (maskable items).
    std::optional<painting::DotPainter> painter;
};
