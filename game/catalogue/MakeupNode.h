#pragma once

#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

// The common record of every entry of the makeup scene's catalogues (makeup tools and
// dressing entries). A record is identified by its item code, grouped by a category code,
// shown on one page of the tools bar, and offers sub-items (colours or variants) numbered
// from 1, one of which is selected.
//
// A record is a node only so that it is counted and can sit in the scene's list of records;
// it never enters the scene graph itself. The sprites it creates do, under the nodes the
// scene hands it; the record keeps counted references to its tool and shadow, so they stay
// valid for as long as the record asks for them, whatever their page does.
//
// Every accessor is virtual so that the scene can talk to any kind of entry through this
// class. The base class fills no values of its own: each derived constructor does.
class MakeupNode : public engine::Node {
public:
    MakeupNode() = default;

    virtual void setName(const std::string& value) { name = value; }
    virtual void setItemCode(int value) { itemCode = value; }
    virtual void setCategoryCode(int value) { categoryCode = value; }
    virtual void setParentCode(int value) { parentCode = value; }
    virtual void setSubItemsCount(int value) { subItemsCount = value; }
    virtual void setPageNum(int value) { pageNum = value; }
    virtual void setThumbnailPrefix(const std::string& value) { thumbnailPrefix = value; }
    virtual void setMaskable(bool value) { maskable = value; }
    virtual void setRemovable(bool value) { removable = value; }
    virtual void setOptional(bool value) { optional = value; }
    virtual void setIsRemover(bool value) { isRemover = value; }
    virtual void setSelectedSubItemNum(int value) { selectedSubItemNum = value; }
    virtual void setNumOfItemsUnlocked(int value) { numOfItemsUnlocked = value; }
    virtual void setIsUnlocked(bool value) { isUnlocked = value; }

    // Empty texts when the catalogue had no such key.
    virtual const char* getName() const { return name.c_str(); }
    virtual int getItemCode() const { return itemCode; }
    virtual int getCategoryCode() const { return categoryCode; }
    virtual int getParentCode() const { return parentCode; }
    virtual int getSubItemsCount() const { return subItemsCount; }
    virtual int getPageNum() const { return pageNum; }
    // Null until the derived class has built the tool (or when its picture is missing).
    virtual engine::Sprite* getApplier() const { return applier.get(); }
    virtual const char* getThumbnailPrefix() const { return thumbnailPrefix.c_str(); }
    virtual bool getMaskable() const { return maskable; }
    virtual bool getRemovable() const { return removable; }
    virtual bool getOptional() const { return optional; }
    virtual bool getIsRemover() const { return isRemover; }
    virtual int getSelectedSubItemNum() const { return selectedSubItemNum; }
    virtual int getNumOfItemsUnlocked() const { return numOfItemsUnlocked; }
    virtual bool getIsUnlocked() const { return isUnlocked; }

    // Shows sub-item `subItemNumber`. `withEffects` asks for the sounds, voice-overs and
    // particles of a choice the player made. The base record has no look: it does nothing,
    // and leaves the selection as it was.
    virtual void applySubItem(int subItemNumber, bool withEffects);

    // The shadow under the tool in the bar; null when the entry has none.
    engine::Sprite* getShadow() const { return shadow.get(); }

protected:
    // Names as the catalogues call them. `name` and the derived records' `position` and
    // `zOrder` hide the node's accessors of the same names on purpose: the record is never
    // placed in the scene, so those would only be mistaken for the catalogue's values.
    std::string name;
    int itemCode = 0;
    int categoryCode = 0;
    int parentCode = 0;
    int pageNum = 0;
    engine::Ref<engine::Sprite> applier;
    int subItemsCount = 0;
    // Sub-item n shows the picture "<prefix><n>.png"; set by the derived constructors only.
    std::string subItemsNamePrefix;
    std::string thumbnailPrefix;
    bool maskable = false;
    bool removable = false;
    bool optional = false;
    bool isRemover = false;
    int selectedSubItemNum = 0;
    int numOfItemsUnlocked = 0;
    bool isUnlocked = false;
    engine::Ref<engine::Sprite> shadow;
};
