#pragma once

#include "engine/render/Sprite.h"

// An eraser of the makeup scene's tools bar: a sprite that, dragged over the girl, rubs off
// the makeup of one category. Built from one entry of "MakeupEraserList.plist"; it rests at
// its home position on its bar page and glides back there after use.
class MakeupEraser : public engine::Sprite {
public:
    // A new eraser showing the picture `imageName`, every field at its start value; null
    // when the picture cannot be loaded.
    static engine::Ref<MakeupEraser> createEraser(const char* imageName);
    explicit MakeupEraser(engine::Ref<engine::Texture> texture);
    ~MakeupEraser() override;

    void setCategoryCode(int value) { categoryCode = value; }
    int getCategoryCode() const { return categoryCode; }
    void setInitialPos(engine::Vec2 value) { initialPos = value; }
    engine::Vec2 getInitialPos() const { return initialPos; }
    // Kept from the catalogue only: the scene centres a dragged eraser on the finger.
    void setHoldPositionOffset(engine::Vec2 value) { holdPositionOffset = value; }
    engine::Vec2 getHoldPositionOffset() const { return holdPositionOffset; }
    // Neither the catalogue nor the scene sets it; kept for the record's completeness.
    void setMaskPositionOffset(engine::Vec2 value) { maskPositionOffset = value; }
    engine::Vec2 getMaskPositionOffset() const { return maskPositionOffset; }
    void setPageNum(int value) { pageNum = value; }
    int getPageNum() const { return pageNum; }
    // Radius, in the paint layer's points, of the spot cleared at each move.
    void setEraserSize(int value) { eraserSize = value; }
    int getEraserSize() const { return eraserSize; }

private:
    int categoryCode = 0;
    engine::Vec2 initialPos;
    engine::Vec2 holdPositionOffset;
    engine::Vec2 maskPositionOffset;
    int pageNum = 0;
    int eraserSize = 0;
};
