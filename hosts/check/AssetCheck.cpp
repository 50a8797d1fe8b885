#include "hosts/check/AssetCheck.h"

#include <algorithm>
#include <array>
#include <set>

#include "engine/base/Log.h"
#include "engine/core/Context.h"
#include "engine/files/FileSystem.h"
#include "engine/files/Plist.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Image.h"

namespace assetcheck {
namespace {

using engine::Value;

constexpr std::array<std::string_view, 5> kCatalogues = {
    "MakeupItemsList.plist", "DressingItemsList.plist", "MakeupEraserList.plist", "SpaItems.plist",
    "SpaBarItems.plist"};

// Keys whose text names a file to load (keys that are stored only are left out).
constexpr std::array<std::string_view, 6> kFileKeys = {
    "Applier Name", "Bottle Name", "Shadow Name", "Image Name", "Image", "Particles Name"};

std::string extensionOf(std::string_view path) {
    auto dot = path.rfind('.');
    if (dot == std::string_view::npos) return {};
    std::string ext(path.substr(dot + 1));
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return ext;
}

std::string_view fileNameOf(std::string_view path) {
    auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

void collectFromEntry(const Value& entry, std::set<std::string>& out) {
    for (std::string_view key : kFileKeys) {
        if (entry.at(key).type() == Value::Type::String && !entry.stringAt(key).empty()) {
            out.insert(entry.stringAt(key));
        }
    }
    int count = entry.at("Subitems Count").type() == Value::Type::Integer
                    ? entry.intAt("Subitems Count")
                    : 0;
    const Value& looks = entry.at("Subitems Name Prefix");
    const Value& thumbs = entry.at("Thumbnails Name Prefix");
    bool toolFollows = entry.at("Is Applier Changable").type() == Value::Type::Boolean &&
                       entry.boolAt("Is Applier Changable");
    for (int n = 1; n <= count; ++n) {
        if (looks.type() == Value::Type::String)
            out.insert(engine::str(looks.asString(), n, ".png"));
        if (thumbs.type() == Value::Type::String) {
            out.insert(engine::str(thumbs.asString(), n, ".png"));
            if (toolFollows) out.insert(engine::str(thumbs.asString(), "Applier/", n, ".png"));
        }
    }
}

// Walks every dictionary of the catalogue, whatever its nesting (some group by page).
void collect(const Value& value, std::set<std::string>& out) {
    if (value.isMap()) {
        collectFromEntry(value, out);
        for (const auto& [key, child] : value.asMap()) collect(child, out);
    } else if (value.isVector()) {
        for (const Value& child : value.asVector()) collect(child, out);
    }
}

std::string checkPicture(const engine::FileSystem& files, std::string_view path) {
    auto bytes = files.read(path);
    if (!bytes) return "cannot be read";
    std::string error;
    auto image = engine::decodeImage(*bytes, &error);
    if (!image) return error.empty() ? "does not decode" : error;
    if (image->width <= 0 || image->height <= 0) return "is empty";
    return {};
}

std::string checkSound(const engine::FileSystem& files, std::string_view path) {
    auto bytes = files.read(path);
    if (!bytes) return "cannot be read";
    const auto& b = *bytes;
    bool tagged = b.size() >= 3 && b[0] == 'I' && b[1] == 'D' && b[2] == '3';
    bool framed = b.size() >= 2 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0;
    if (!tagged && !framed) return "is not an MP3 stream";
    return {};
}

std::string checkPlist(const engine::FileSystem& files, std::string_view path) {
    engine::PlistError error;
    auto bytes = files.read(path);
    if (!bytes) return "cannot be read";
    auto value = engine::parsePlist(*bytes, path, &error);
    if (!value) return error.describe();
    if (isCatalogueName(fileNameOf(path))) {
        std::string missing;
        for (const std::string& named : filesNamedBy(*value)) {
            if (!files.exists(named))
                missing += (missing.empty() ? "" : ", ") + ("\"" + named + "\"");
        }
        return missing.empty() ? std::string() : "names missing files: " + missing;
    }
    if (value->isMap() && value->has("maxParticles")) {
        if (!engine::ParticleSystem::create(std::string(path))) return "gives no emitter (see log)";
    }
    return {};
}

}  // namespace

bool isCatalogueName(std::string_view fileName) {
    return std::find(kCatalogues.begin(), kCatalogues.end(), fileName) != kCatalogues.end();
}

std::vector<std::string> filesNamedBy(const engine::Value& catalogue) {
    std::set<std::string> names;
    collect(catalogue, names);
    return {names.begin(), names.end()};
}

std::string checkAsset(std::string_view assetPath) {
    const engine::FileSystem& files = engine::Context::current().files();
    if (!files.exists(assetPath)) return "is missing";
    std::string ext = extensionOf(assetPath);
    if (ext == "png" || ext == "jpg" || ext == "jpeg") return checkPicture(files, assetPath);
    if (ext == "plist") return checkPlist(files, assetPath);
    if (ext == "mp3") return checkSound(files, assetPath);
    return "has an unknown kind (expected .png, .jpg, .plist or .mp3)";
}

}  // namespace assetcheck
