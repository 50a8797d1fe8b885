/*
 * Checks one asset in stages and returns the first reason for refusal, or an empty text.
 * checkAsset() makes sure the file exists, compares its bytes with the kind its name promises,
 * then hands it to the picture, property list or sound check. Property lists go further: one whose
 * file name has a schema is checked against it and then for the files it names, and one with a
 * maxParticles key must produce an emitter. The current engine context supplies the files and the
 * services for emitters, so it must be set up first.
 */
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
#include "hosts/check/CatalogueSchema.h"
#include "hosts/check/ContentKind.h"
#include "hosts/check/Mp3Frames.h"

namespace assetcheck {
namespace {

using engine::Value;

// "a/b.plist" gives "b.plist"; a path without a slash comes back whole. The result views the
// caller's text and must not outlive it.
std::string_view fileNameOf(std::string_view path) {
    auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The value of the schema's key with `role`; nothing when the schema has no such key.
const Value& valueWithRole(const Value& entry, const CatalogueSchema& schema,
                           catalogue::KeyRole role) {
    // Static because the function returns a reference, which must stay valid after the call.
    static const Value nothing;
    const KeySpec* key = catalogue::keyWithRole(schema, role);
    return key ? entry.at(key->name) : nothing;
}

void collectFromEntry(const Value& entry, const CatalogueSchema& schema,
                      std::set<std::string>& out) {
    using Role = catalogue::KeyRole;
    // Only keys that name a file to load (keys that are stored only are left out).
    for (const KeySpec& key : schema.keys) {
        const Value& v = entry.at(key.name);
        // Values of another type and empty names are passed over, since filesNamedBy() can also be
        // called on a catalogue that was not checked against its schema.
        if (key.role == Role::File && v.type() == Value::Type::String && !v.asString().empty()) {
            out.insert(v.asString());
        }
    }
    // A count beyond what the game builds names no files (the schema has refused it).
    const Value& counted = valueWithRole(entry, schema, Role::VariantCount);
    // The clamp works on the 64-bit number before it is narrowed to int, so a huge count cannot
    // wrap round. A negative count becomes 0 and the loop below does not run.
    int count = counted.type() == Value::Type::Integer
                    ? std::clamp<int64_t>(counted.asInt(), 0, catalogue::kMaxSubitems)
                    : 0;
    const Value& looks = valueWithRole(entry, schema, Role::VariantLooksPrefix);
    const Value& thumbs = valueWithRole(entry, schema, Role::VariantThumbnailsPrefix);
    const Value& perVariant = valueWithRole(entry, schema, Role::ToolPerVariant);
    bool toolFollows = perVariant.type() == Value::Type::Boolean && perVariant.asBool();
    // Variant files are numbered from 1: a thumbnail prefix "Lips/" with a count of 2 names
    // "Lips/1.png" and "Lips/2.png", and also "Lips/Applier/1.png" and "Lips/Applier/2.png" when
    // the tool follows the variant.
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
void collect(const Value& value, const CatalogueSchema& schema, std::set<std::string>& out) {
    // Each map is tried as an entry before its children are visited, so a map that only groups
    // others adds nothing unless it holds one of the schema's keys. Plain values end the
    // recursion.
    if (value.isMap()) {
        collectFromEntry(value, schema, out);
        for (const auto& [key, child] : value.asMap()) collect(child, schema, out);
    } else if (value.isVector()) {
        for (const Value& child : value.asVector()) collect(child, schema, out);
    }
}

std::string checkPicture(const engine::FileSystem& files, std::string_view path) {
    auto bytes = files.read(path);
    if (!bytes) return "cannot be read";
    std::string error;
    auto image = engine::decodeImage(*bytes, &error);
    // The decoder's own reason is preferred; the general wording serves when it gave none.
    if (!image) return error.empty() ? "does not decode" : error;
    if (image->width <= 0 || image->height <= 0) return "is empty";
    return {};
}

std::string checkSound(const engine::FileSystem& files, std::string_view path) {
    auto bytes = files.read(path);
    if (!bytes) return "cannot be read";
    return checkMp3Frames(*bytes);
}

// Problems joined into the one line the checker prints per file; a long list is cut.
std::string joined(const std::vector<std::string>& problems, std::string_view between = "; ") {
    constexpr size_t kShown = 12;
    std::string text;
    for (size_t i = 0; i < problems.size() && i < kShown; ++i) {
        if (i) text += between;
        text += problems[i];
    }
    // With 15 problems the first 12 are written out, followed by "and 3 more".
    if (problems.size() > kShown)
        text += engine::str(between, "and ", problems.size() - kShown, " more");
    return text;
}

std::string checkPlist(const engine::FileSystem& files, std::string_view path) {
    engine::PlistError error;
    auto bytes = files.read(path);
    if (!bytes) return "cannot be read";
    auto value = engine::parsePlist(*bytes, path, &error);
    if (!value) return error.describe();
    // The schema is chosen by bare file name, so the folder a catalogue sits in makes no
    // difference.
    if (const CatalogueSchema* schema = schemaFor(fileNameOf(path))) {
        std::vector<std::string> problems = checkAgainstSchema(*value, *schema);
        // Schema problems end the check here, so file names are gathered only from a catalogue
        // that fits its schema.
        if (!problems.empty()) return joined(problems);
        std::vector<std::string> missing;
        for (const std::string& named : filesNamedBy(*value, *schema)) {
            if (!files.exists(named)) missing.push_back("\"" + named + "\"");
        }
        if (missing.empty()) return {};
        return "names missing files: " + joined(missing, ", ");
    }
    // This key marks a particle file. Other property lists without a schema pass once they parse.
    if (value->isMap() && value->has("maxParticles")) {
        engine::Context& context = engine::Context::current();
        engine::ParticleServices services{context.files(), context.textures(), context.log(),
                                          context.random()};
        // The emitter is dropped at once; only whether it could be made counts.
        if (!engine::ParticleSystem::create(services, std::string(path)))
            return "gives no emitter (see log)";
    }
    return {};
}

// Empty when the bytes are what the name says they are.
std::string checkContentKind(const engine::FileSystem& files, std::string_view path) {
    std::optional<ContentKind> promised = kindForName(path);
    // A name that promises no kind passes here; checkAsset() then goes by the bytes.
    if (!promised) return {};
    auto bytes = files.read(path);
    if (!bytes) return "cannot be read";
    ContentKind actual = sniffContent(*bytes);
    if (actual == *promised) return {};
    // Unrecognised bytes have no kind to report, so the message names only the promised one.
    if (actual == ContentKind::Unknown) {
        return engine::str("does not hold ", describe(*promised), " as its name says");
    }
    return engine::str("holds ", describe(actual), ", not ", describe(*promised),
                       " as its name says");
}

}  // namespace

bool isCatalogueName(std::string_view fileName) {
    return schemaFor(fileName) != nullptr;
}

std::vector<std::string> filesNamedBy(const engine::Value& catalogue,
                                      const CatalogueSchema& schema) {
    // The set drops repeats and sorts the names, so a file that many entries share is reported
    // once and the order is stable.
    std::set<std::string> names;
    collect(catalogue, schema, names);
    return {names.begin(), names.end()};
}

std::string checkAsset(std::string_view assetPath) {
    const engine::FileSystem& files = engine::Context::current().files();
    if (!files.exists(assetPath)) return "is missing";
    // Runs before any decoding, so a picture under the wrong extension is refused for its name
    // even if it would decode.
    if (std::string kind = checkContentKind(files, assetPath); !kind.empty()) return kind;
    // What the name promises (the bytes hold it, checked above); a name that promises nothing
    // is taken for what its bytes hold, so a property list under any name is checked as one.
    std::optional<ContentKind> kind = kindForName(assetPath);
    if (!kind) {
        // If the read fails, kind stays empty, counts as Unknown below and ends in the final
        // message.
        if (auto bytes = files.read(assetPath)) kind = sniffContent(*bytes);
    }
    switch (kind.value_or(ContentKind::Unknown)) {
        case ContentKind::Png:
        case ContentKind::Jpeg:
            return checkPicture(files, assetPath);
        case ContentKind::Plist:
            return checkPlist(files, assetPath);
        case ContentKind::Mp3:
            return checkSound(files, assetPath);
        case ContentKind::Unknown:
            break;
    }
    return "has an unknown kind (neither a PNG or JPEG picture, a property list nor an MP3 stream)";
}

}  // namespace assetcheck
