#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/AttachSurface.h"
#include "engine/core/Context.h"
#include "engine/platform/HeadlessSurface.h"
#include "engine/render/RenderSurface.h"
#include "hosts/check/AssetCheck.h"
#include "tests/support/NeedInput.h"

namespace fs = std::filesystem;

namespace {

// The built asset tree, checked whole: every file loads as the game would load it (which, for
// a catalogue, includes every file it names), and every fixed name the game uses is there.
class AssetTreeTest : public testing::Test {
protected:
    void SetUp() override {
        root_ = GLAM_ASSET_DIR;
        GLAM_NEED_INPUT(!root_.empty() && fs::exists(root_ / "MakeupItemsList.plist"),
                        "the built asset tree at '" << root_ << "'");
    }
    fs::path root_;
};

TEST_F(AssetTreeTest, EveryFileLoads) {
    engine::Context ctx({root_, {}, 1});
    ctx.log().setStderrEnabled(false);
    auto surface = engine::createHeadlessSurface({16, 16});
    ASSERT_TRUE(surface);
    engine::attachSurface(ctx, *surface);
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root_)) {
        if (!entry.is_regular_file()) continue;
        std::string path = entry.path().lexically_relative(root_).generic_string();
        std::string reason = assetcheck::checkAsset(path);
        EXPECT_EQ(reason, "") << path;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST_F(AssetTreeTest, EveryFixedNameExists) {
    std::ifstream list(GLAM_FIXED_NAMES);
    ASSERT_TRUE(list) << "missing " << GLAM_FIXED_NAMES;
    std::string line;
    while (std::getline(list, line)) {
        if (line.empty() || line[0] == '#') continue;
        EXPECT_TRUE(fs::exists(root_ / line)) << line;
    }
}

}  // namespace
