// glamparlor-check FILE... [--root DIR]
//
// Loads each picture, property list, particle file or catalogue as the game would and prints
// one line per file: "ok" or the reason it was refused (--help says what is checked). Exits
// non-zero when any file was refused. Paths are taken inside the asset root (--root, default: the
// current folder), the way the game resolves them.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/AttachSurface.h"
#include "engine/core/Context.h"
#include "engine/platform/HeadlessSurface.h"
#include "engine/render/RenderSurface.h"
#include "hosts/check/AssetCheck.h"
#include "hosts/common/Printable.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage = "usage: glamparlor-check [--root DIR] FILE...\n";

constexpr const char* kHelp =
    "Checks asset files the way the game loads them and prints one line per file:\n"
    "\"FILE: ok\" or \"FILE: <why it was refused>\".\n"
    "\n"
    "  pictures (.png, .jpg)   decode; the bytes are the kind the name says\n"
    "  sounds (.mp3)           every MPEG frame is there, to the last byte\n"
    "  property lists (.plist) parse; particle files give an emitter\n"
    "  the five catalogues     root shape, every key's type and the range of values the\n"
    "                          game can use, required keys, unknown keys (with the known\n"
    "                          key they were probably meant to be), and every file they\n"
    "                          name exists\n"
    "  a property list is told by its bytes in every encoding the game reads (UTF-8,\n"
    "  UTF-16 of either byte order); most files missing suggests the wrong --root\n"
    "\n"
    "options:\n"
    "  --root DIR   the asset tree FILEs are inside (default: the current folder)\n"
    "\n"
    "example:\n"
    "  glamparlor-check --root build/assets build/assets/MakeupItemsList.plist\n"
    "\n"
    "exit status: 0 every file ok; 1 a file was refused; 2 bad command line.\n";

}  // namespace

int main(int argc, char** argv) {
    fs::path root = fs::current_path();
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--root" && i + 1 < argc) {
            root = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            std::fputs(kHelp, stdout);
            return 0;
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::error_code ec;
    fs::path absRoot = fs::weakly_canonical(root, ec);

    engine::Context context({absRoot, {}, 1});
    context.log().setStderrLevel(engine::LogLevel::Error);
    // Particle pictures become textures, so a (headless) GL context is needed; without one the
    // other kinds are still checked.
    auto surface = engine::createHeadlessSurface({16, 16});
    if (surface) engine::attachSurface(context, *surface);

    int refused = 0;
    size_t missing = 0;  // files, or files a catalogue names, not found under the root
    for (const std::string& file : files) {
        fs::path full = fs::weakly_canonical(fs::absolute(file), ec);
        fs::path relative = full.lexically_relative(absRoot);
        std::string reason;
        if (fs::is_directory(full, ec)) {
            reason = "is a folder, not a file (name the files in it)";
        } else if (relative.empty() || *relative.begin() == "..") {
            reason = "is outside the asset root " + absRoot.string();
            ++missing;
        } else {
            reason = assetcheck::checkAsset(relative.generic_string());
            missing += reason == "is missing" || reason.starts_with("names missing files");
        }
        std::printf("%s: %s\n", host::printable(file).c_str(),
                    reason.empty() ? "ok" : reason.c_str());
        refused += !reason.empty();
    }
    // Most of what was named is not where the root says: the root is likely the wrong one.
    if (missing > 0 && missing * 2 > files.size()) {
        std::fprintf(stderr,
                     "glamparlor-check: %zu of %zu files are missing or name missing files "
                     "under the asset root %s; is it the asset tree? (--root DIR names it, e.g. "
                     "--root build/assets)\n",
                     missing, files.size(), absRoot.string().c_str());
    }
    return refused ? 1 : 0;
}
