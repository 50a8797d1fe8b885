#include "game/catalogue/CatalogueKeys.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Context.h"

namespace catalogue {
namespace {

using engine::Value;
using T = KeyType;
constexpr bool kRequired = true;

// The keys each catalogue's entries are read with, in the order the game reads them.
const std::vector<CatalogueSchema>& schemas() {
    static const std::vector<CatalogueSchema> all = {
        {"MakeupItemsList.plist",
         RootShape::ArrayOfDictionaries,
         {{"Name", T::Text},
          {"Item Code", T::Integer, kRequired},
          {"Category Code", T::Integer},
          {"Anchor Point", T::Point},
          {"MultiResType", T::Text},
          {"Position", T::Point},
          {"ZOrder", T::Integer},
          {"isLocal", T::Boolean},
          {"Parent Code", T::Integer},
          {"Patch Name", T::Text},
          {"Applier Name", T::Text, kRequired},
          {"Applier Position", T::Point},
          {"Applier Holding Position Offset", T::Point},
          {"Applier Holding Rotation", T::Real, false, -360, 360},
          {"Is Applier Changable", T::Boolean},
          {"HasBottle", T::Boolean},
          {"Bottle Name", T::Text},
          {"Bottle Position", T::Point},
          {"Maskable", T::Boolean},
          {"Removable", T::Boolean},
          {"Optional", T::Boolean},
          {"Mask Image Name", T::Text},
          {"Mask Image Position Offset", T::Point},
          {"Mask Image Rotation", T::Real, false, -360, 360},
          {"Mask Shape", T::Text},
          {"Maks Shape Array", T::Array},
          {"Mask Size", T::Integer, false, 0, 4096},
          {"Subitems Count", T::Integer, false, 0, kMaxSubitems},
          {"Subitems Name Prefix", T::Text},
          {"Thumbnails Name Prefix", T::Text},
          {"Page Number", T::Integer, kRequired, 1, kMakeupBarPages},
          {"HasShadow", T::Boolean},
          {"Shadow Name", T::Text},
          {"Shadow Position", T::Point},
          {"Number of Items Unlocked", T::Integer, false, 0, kMaxSubitems},
          {"Has Paritcles", T::Boolean},
          {"Particles Name", T::Text}}},
        {"DressingItemsList.plist",
         RootShape::ArrayOfDictionaries,
         {{"Name", T::Text},
          {"Item Code", T::Integer, kRequired},
          {"MultiResType", T::Text},
          {"Position", T::Point},
          {"ZOrder", T::Integer},
          {"isLocal", T::Boolean},
          {"isReplaceable", T::Boolean},
          {"Parent Code", T::Integer},
          {"Applier Name", T::Text, kRequired},
          {"Applier Position", T::Point},
          {"Subitems Count", T::Integer, false, 0, kMaxSubitems},
          {"Subitems Name Prefix", T::Text},
          {"Thumbnails Name Prefix", T::Text},
          {"Page Number", T::Integer, kRequired, 1, kMakeupBarPages},
          {"Number of Items Unlocked", T::Integer, false, 0, kMaxSubitems},
          {"Has Paritcles", T::Boolean},
          {"Particles Name", T::Text}}},
        {"MakeupEraserList.plist",
         RootShape::ArrayOfDictionaries,
         {{"Image Name", T::Text, kRequired},
          {"Category Code", T::Integer, kRequired},
          {"Page Number", T::Integer, kRequired, 1, kMakeupBarPages},
          {"Position", T::Point},
          {"Hold Position Offset", T::Point},
          {"Size", T::Integer, false, 0, 4096},
          {"HasBottle", T::Boolean},
          {"Bottle Name", T::Text},
          {"Bottle Position", T::Point}}},
        {"SpaItems.plist",
         RootShape::ArrayOfDictionaries,
         {{"Name", T::Text},
          {"Item Code", T::Integer, kRequired},
          {"Image", T::Text},
          {"Position", T::Point},
          {"ZOrder", T::Integer},
          {"Tag", T::Integer},
          {"Page Number", T::Integer, kRequired, 1, kSpaBarPages},
          {"Maskable", T::Boolean},
          {"Removable", T::Boolean},
          {"Mask Image Position Offset", T::Point},
          {"Mask Size", T::Integer, false, 0, 4096}}},
        {"SpaBarItems.plist",
         RootShape::ArrayOfArraysOfDictionaries,
         {{"Image", T::Text, kRequired},
          {"Position", T::Point},
          {"ZOrder", T::Integer},
          {"Tag", T::Integer, kRequired},
          {"Page Number", T::Integer, kRequired, 1, kSpaBarPages},
          {"HasShadow", T::Boolean},
          {"Shadow Name", T::Text},
          {"Shadow Position", T::Point}}},
    };
    return all;
}

// "{x,y}" read as the game reads it; nothing when it is not a point.
std::optional<engine::Vec2> pointOf(const Value& v) {
    if (v.type() != Value::Type::String) return std::nullopt;
    return engine::pointFromTextChecked(v.asString());
}

std::string number(double v) {
    return engine::str(v);
}

}  // namespace

const CatalogueSchema* schemaFor(std::string_view fileName) {
    for (const CatalogueSchema& s : schemas()) {
        if (s.fileName == fileName) return &s;
    }
    return nullptr;
}

std::optional<std::string> rangeProblem(const Value& v, const KeySpec& key) {
    auto outside = [&](const std::string& shown) {
        return engine::str("\"", key.name, "\" is ", shown, ", outside ", number(key.min), " to ",
                           number(key.max));
    };
    if (key.type == T::Integer && v.type() == Value::Type::Integer) {
        int64_t i = v.asInt();
        if (double(i) < key.min || double(i) > key.max) return outside(engine::str(i));
    } else if (key.type == T::Integer && v.type() == Value::Type::Unsigned) {
        return outside(engine::str(v.asUnsigned()));
    } else if (key.type == T::Real && v.type() == Value::Type::Real) {
        double r = v.asReal();
        if (!std::isfinite(r) || r < key.min || r > key.max) return outside(engine::str(r));
    } else if (key.type == T::Point) {
        std::optional<engine::Vec2> p = pointOf(v);
        if (p && (!std::isfinite(p->x) || !std::isfinite(p->y) || p->x < kPointMinX ||
                  p->x > kPointMaxX || p->y < kPointMinY || p->y > kPointMaxY)) {
            return engine::str("\"", key.name, "\" is ", v.asString(),
                               ", not a point on or near the screen (x ", number(kPointMinX),
                               " to ", number(kPointMaxX), ", y ", number(kPointMinY), " to ",
                               number(kPointMaxY), ")");
        }
    }
    return std::nullopt;
}

std::vector<std::string> unusableValues(const Value& entry, const CatalogueSchema& schema) {
    std::vector<std::string> out;
    for (const KeySpec& key : schema.keys) {
        const Value& v = entry.at(key.name);
        if (key.type == T::Point && v.type() == Value::Type::String && !pointOf(v)) {
            out.push_back(engine::str("\"", key.name, "\" is \"", v.asString(),
                                      "\", not a point \"{x,y}\" (read as {0,0})"));
        } else if (auto problem = rangeProblem(v, key)) {
            out.push_back(std::move(*problem));
        }
    }
    return out;
}

void warnOutOfRange(const Value& entry, std::string_view file, size_t index) {
    const CatalogueSchema* schema = schemaFor(file);
    if (!schema) return;
    for (const std::string& problem : unusableValues(entry, *schema)) {
        engine::Context::current().log().warning(
            "catalogue", engine::str("'", file, "' entry ", index, ": ", problem));
    }
}

}  // namespace catalogue
