#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Context.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSurface.h"
#include "hosts/check/AssetCheck.h"

namespace fs = std::filesystem;

namespace {

// A small asset tree with one good and one bad file of each kind.
class AssetCheckTest : public testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("asset-check-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "Makeup");
        engine::Image image{2, 2, std::vector<uint8_t>(16, 255)};
        auto png = engine::encodePng(image);
        write("Makeup/tool.png", std::string(png.begin(), png.end()));
        write("Makeup/look1.png", std::string(png.begin(), png.end()));
        write("Makeup/broken.png", std::string(png.begin(), png.begin() + 30));
        write("bad.plist",
              "<plist>\n<dict>\n<key>a</key>\n<integer>x</integer>\n</dict>\n</plist>\n");
        write("Makeup/spark.plist", particle("tool.png"));
        write("Makeup/nopicture.plist", particle("gone.png"));
        write("MakeupItemsList.plist",
              "<plist><array><dict>"
              "<key>Applier Name</key><string>Makeup/tool.png</string>"
              "<key>Subitems Count</key><integer>2</integer>"
              "<key>Subitems Name Prefix</key><string>Makeup/look</string>"
              "<key>Particles Name</key><string>Makeup/spark.plist</string>"
              "</dict></array></plist>");
        write("sound.mp3", "ID3\x03");
    }
    void TearDown() override { fs::remove_all(root_); }

    static std::string particle(const std::string& texture) {
        return "<plist><dict><key>maxParticles</key><integer>10</integer>"
               "<key>particleLifespan</key><real>1</real>"
               "<key>textureFileName</key><string>" +
               texture + "</string></dict></plist>";
    }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(root_ / name, std::ios::binary) << text;
    }

    fs::path root_;
};

TEST_F(AssetCheckTest, EachKindIsCheckedAsTheGameLoadsIt) {
    engine::Context ctx({root_, {}, 1});
    ctx.log().setStderrEnabled(false);
    auto surface = engine::createHeadlessSurface({16, 16});
    ASSERT_TRUE(surface);
    engine::attachSurface(ctx, *surface);

    EXPECT_EQ(assetcheck::checkAsset("Makeup/tool.png"), "");
    EXPECT_EQ(assetcheck::checkAsset("sound.mp3"), "");
    EXPECT_EQ(assetcheck::checkAsset("Makeup/spark.plist"), "");
    EXPECT_NE(assetcheck::checkAsset("Makeup/broken.png"), "");
    EXPECT_NE(assetcheck::checkAsset("Makeup/nopicture.plist"), "");
    EXPECT_EQ(assetcheck::checkAsset("nothing.png"), "is missing");
    EXPECT_NE(assetcheck::checkAsset("../escape.png"), "");
    std::string plist = assetcheck::checkAsset("bad.plist");
    EXPECT_NE(plist.find("bad.plist:4"), std::string::npos) << plist;
    // The catalogue names sub-item 2's look, which is not there.
    std::string catalogue = assetcheck::checkAsset("MakeupItemsList.plist");
    EXPECT_NE(catalogue.find("\"Makeup/look2.png\""), std::string::npos) << catalogue;
    EXPECT_EQ(catalogue.find("look1"), std::string::npos) << catalogue;
}

TEST_F(AssetCheckTest, ProgramPrintsALinePerFileAndFailsOnAnyRefusal) {
    auto run = [&](const std::string& args) {
        std::string cmd = std::string("cd '") + root_.string() + "' && '" GLAM_CHECK_PROGRAM "' " +
                          args + " 2>/dev/null";
        std::string out;
        FILE* pipe = ::popen(cmd.c_str(), "r");
        char buf[512];
        while (pipe && fgets(buf, sizeof buf, pipe)) out += buf;
        int status = pipe ? ::pclose(pipe) : -1;
        return std::make_pair(WEXITSTATUS(status), out);
    };
    auto [okStatus, okOut] = run("Makeup/tool.png Makeup/spark.plist");
    EXPECT_EQ(okStatus, 0) << okOut;
    EXPECT_EQ(okOut, "Makeup/tool.png: ok\nMakeup/spark.plist: ok\n");
    auto [badStatus, badOut] = run("Makeup/tool.png bad.plist Makeup/broken.png");
    EXPECT_EQ(badStatus, 1);
    EXPECT_NE(badOut.find("Makeup/tool.png: ok\n"), std::string::npos);
    EXPECT_NE(badOut.find("bad.plist: bad.plist:4"), std::string::npos) << badOut;
}

}  // namespace
