#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "game/catalogue/CatalogueKeys.h"

// The entries of the three catalogues that the scenes put straight into their nodes, as
// plain records read by their own tables (catalogue::readEntry<Entry>(value)). Each field
// is named after its key; a missing or mistyped key reads as its type's empty value.
namespace catalogue {

// An eraser of "MakeupEraserList.plist" (the makeup scene's bar).
struct EraserEntry {
    std::string imageName;
    int categoryCode = 0;
    int pageNumber = 0;
    engine::Vec2 position;
    engine::Vec2 holdPositionOffset;
    int size = 0;
    bool hasBottle = false;
    std::string bottleName;
    engine::Vec2 bottlePosition;

    static const Fields<EraserEntry>& catalogueFields();
};

// An overlay of "SpaItems.plist" on the spa's girl.
struct SpaItemEntry {
    std::string name;
    int itemCode = 0;
    std::string image;
    engine::Vec2 position;
    int zOrder = 0;
    int tag = 0;
    int pageNumber = 0;
    bool maskable = false;
    bool removable = false;
    engine::Vec2 maskImagePositionOffset;
    int maskSize = 0;

    static const Fields<SpaItemEntry>& catalogueFields();
};

// A tool of "SpaBarItems.plist" on the spa's bar.
struct SpaBarEntry {
    std::string image;
    engine::Vec2 position;
    int zOrder = 0;
    int tag = 0;
    int pageNumber = 0;
    bool hasShadow = false;
    std::string shadowName;
    engine::Vec2 shadowPosition;

    static const Fields<SpaBarEntry>& catalogueFields();
};

}  // namespace catalogue
