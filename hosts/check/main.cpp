// glamparlor-check FILE... [--root DIR]
//
// Loads each picture, property list, particle file or catalogue as the game would and prints
// one line per file: "ok" or the reason it was refused. Exits non-zero when any file was
// refused. Paths are taken inside the asset root (--root, default: the current folder), the
// way the game resolves them.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Context.h"
#include "engine/render/RenderSurface.h"
#include "hosts/check/AssetCheck.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    fs::path root = fs::current_path();
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--root" && i + 1 < argc) {
            root = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            std::puts("usage: glamparlor-check [--root DIR] FILE...");
            return 0;
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty()) {
        std::fputs("usage: glamparlor-check [--root DIR] FILE...\n", stderr);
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
    for (const std::string& file : files) {
        fs::path full = fs::weakly_canonical(fs::absolute(file), ec);
        fs::path relative = full.lexically_relative(absRoot);
        std::string reason;
        if (relative.empty() || *relative.begin() == "..") {
            reason = "is outside the asset root " + absRoot.string();
        } else {
            reason = assetcheck::checkAsset(relative.generic_string());
        }
        std::printf("%s: %s\n", file.c_str(), reason.empty() ? "ok" : reason.c_str());
        refused += !reason.empty();
    }
    return refused ? 1 : 0;
}
