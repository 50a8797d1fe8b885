#include "hosts/desktop/DesktopJavaSide.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/bridge/Bridge.h"
#include "engine/core/Context.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "hosts/desktop/Placards.h"

namespace {

namespace fs = std::filesystem;
using engine::Value;

// A running scene whose layer holds the reply handlers, and the desktop's other half.
class DesktopJavaSideTest : public ::testing::Test {
protected:
    DesktopJavaSideTest()
        : dir_(fs::temp_directory_path() / ("glam-java-" + std::to_string(::getpid()))) {
        fs::create_directories(dir_ / "data");
        scene_ = engine::Scene::create();
        target_ = engine::Node::create();
        scene_->addChild(target_);
        context_.director().runWithScene(scene_);
    }
    ~DesktopJavaSideTest() override { fs::remove_all(dir_); }

    void useJavaSide(bool offline) {
        context_.bridge().setTransport(std::make_unique<desktop::DesktopJavaSide>(
            context_.bridge(), placards_, offline, dir_ / "data"));
    }
    void listen(const std::string& name) {
        context_.bridge().addHandler(
            "G", name, target_.get(),
            [this, name](engine::Node*, const Value& v) { replies_.emplace_back(name, v); });
    }
    void frame() { context_.director().step(1.0 / 60); }
    static Value asking(const std::string& handler) {
        Value params;
        params["to_be_called"] = handler;
        return params;
    }

    fs::path dir_;
    engine::Context context_;
    engine::Ref<engine::Scene> scene_;
    engine::Ref<engine::Node> target_;
    desktop::Placards placards_;
    std::vector<std::pair<std::string, Value>> replies_;
};

TEST_F(DesktopJavaSideTest, NetworkCheckAnswersFromTheOfflineSetting) {
    for (bool offline : {false, true}) {
        SCOPED_TRACE(offline);
        replies_.clear();
        useJavaSide(offline);
        listen("getNetworkStatus");
        context_.bridge().send("getNetworkStatus", asking("getNetworkStatus"));
        frame();
        frame();
        ASSERT_EQ(replies_.size(), 1u);
        EXPECT_EQ(replies_[0].second.boolAt("Value"), !offline);
    }
}

TEST_F(DesktopJavaSideTest, RewardedVideoAnswersItsHandlerOnceTheCountdownEnds) {
    useJavaSide(false);
    listen("unlockItem");
    context_.bridge().send("showAdmobVideoAd", asking("unlockItem"));
    EXPECT_TRUE(placards_.modalShown());
    frame();
    EXPECT_TRUE(replies_.empty());
    placards_.update(desktop::Placards::Clock::now() + std::chrono::seconds(4));
    frame();
    ASSERT_EQ(replies_.size(), 1u);
    EXPECT_EQ(replies_[0].first, "unlockItem");
    EXPECT_FALSE(placards_.modalShown());
}

TEST_F(DesktopJavaSideTest, SavedPhotoIsCopiedIntoThePicturesFolder) {
    fs::create_directories(dir_ / "config");
    std::ofstream(dir_ / "config/user-dirs.dirs")
        << "XDG_PICTURES_DIR=\"" << (dir_ / "pictures").string() << "\"\n";
    ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    std::ofstream(dir_ / "data/PhotoKeepsake.jpg") << "jpeg bytes";
    useJavaSide(false);
    context_.bridge().send("saveScreenShot");
    ::unsetenv("XDG_CONFIG_HOME");

    ASSERT_TRUE(fs::is_directory(dir_ / "pictures"));
    auto entries = fs::directory_iterator(dir_ / "pictures");
    ASSERT_NE(entries, fs::directory_iterator());
    std::ostringstream text;
    text << std::ifstream(entries->path()).rdbuf();
    EXPECT_EQ(text.str(), "jpeg bytes");
}

}  // namespace
