/*
 * Tests the desktop's answers to the game's bridge messages: network status, rewarded video and
 * saving a photo. The fixture runs a scene with a node that owns the reply handlers; a test
 * installs the transport, listens for a name, sends a message and steps frames until the reply is
 * recorded. The photo tests send saveScreenShot, or call the host's file helpers directly, against
 * folders below a temporary directory. They steer the pictures folder through environment
 * variables, which belong to the whole process and so are put back afterwards.
 */
#include "hosts/desktop/DesktopJavaSide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/bridge/Bridge.h"
#include "engine/core/Context.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "hosts/common/HostOptions.h"
#include "hosts/common/UniqueFile.h"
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

    // Installs the transport that will receive the messages, so it has to come before any send.
    // The data folder given here is where saveScreenShot looks for PhotoKeepsake.jpg.
    void useJavaSide(bool offline) {
        context_.bridge().setTransport(std::make_unique<desktop::DesktopJavaSide>(
            context_.bridge(), placards_, offline, dir_ / "data"));
    }
    // The name is captured by value because the handler runs in a later frame, after the argument
    // is gone. Replies are stored in order of arrival, each with the name of its handler.
    void listen(const std::string& name) {
        context_.bridge().addHandler(
            "G", name, target_.get(),
            [this, name](engine::Node*, const Value& v) { replies_.emplace_back(name, v); });
    }
    void frame() { context_.director().step(1.0 / 60); }
    // The reply goes to the handler named in "to_be_called", so this must match the name given to
    // listen().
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
        // Both passes share one fixture, so the first pass's reply has to go before the count of 1
        // is checked again.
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
    // A frame alone must not bring the reward while the countdown is still running.
    EXPECT_TRUE(replies_.empty());
    // Passing a time 4 seconds ahead ends the countdown without a real wait. The frame that
    // follows delivers the reply.
    placards_.update(desktop::Placards::Clock::now() + std::chrono::seconds(4));
    frame();
    ASSERT_EQ(replies_.size(), 1u);
    EXPECT_EQ(replies_[0].first, "unlockItem");
    EXPECT_FALSE(placards_.modalShown());
}

// Points the pictures folder at `value` through a user-dirs.dirs file.
void usePicturesValue(const fs::path& config, const std::string& value) {
    fs::create_directories(config);
    // Opening the stream truncates the file, so repeated calls leave only the newest value. The
    // caller unsets XDG_CONFIG_HOME when done.
    std::ofstream(config / "user-dirs.dirs")
        << "# written by a test\nXDG_PICTURES_DIR=\"" << value << "\"\n";
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
}

std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error_code overload a missing folder gives an empty list and no exception. The sort
    // is needed because directory order is unspecified.
    for (const auto& e : fs::directory_iterator(folder, ec)) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string contentOf(const fs::path& file) {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

TEST_F(DesktopJavaSideTest, TwoPhotosInOneSecondGiveTwoFiles) {
    usePicturesValue(dir_ / "config", (dir_ / "pictures").string());
    fs::create_directories(dir_ / "pictures");
    // A file that was there beforehand: it must survive, and it makes the expected total three.
    std::ofstream(dir_ / "pictures/keep.jpg") << "the user's own";
    useJavaSide(false);
    std::ofstream(dir_ / "data/PhotoKeepsake.jpg") << "first photo";
    context_.bridge().send("saveScreenShot");
    // The source is overwritten between the two sends, so each copy's content tells which photo it
    // came from. Had the second copy replaced the first, only two files would be found.
    std::ofstream(dir_ / "data/PhotoKeepsake.jpg") << "second photo";
    context_.bridge().send("saveScreenShot");
    ::unsetenv("XDG_CONFIG_HOME");

    std::vector<fs::path> files = filesIn(dir_ / "pictures");
    ASSERT_EQ(files.size(), 3u);
    // "<stem>.jpg" and "<stem>-2.jpg" within one second (or two stems if the clock ticked).
    const std::regex name(R"(GlamParlor-\d{8}-\d{6}(-2)?\.jpg)");
    // A set makes the comparison independent of which file name got which photo.
    std::set<std::string> contents;
    for (const fs::path& f : files) {
        if (f.filename() == "keep.jpg") continue;
        EXPECT_TRUE(std::regex_match(f.filename().string(), name)) << f;
        contents.insert(contentOf(f));
    }
    EXPECT_EQ(contents, (std::set<std::string>{"first photo", "second photo"}));
    EXPECT_EQ(contentOf(dir_ / "pictures/keep.jpg"), "the user's own");
}

TEST_F(DesktopJavaSideTest, NamesAreTakenInTurnAndNeverOverwrite) {
    fs::create_directories(dir_ / "pictures");
    std::ofstream(dir_ / "photo.jpg") << "new";
    std::ofstream(dir_ / "pictures/P.jpg") << "old 1";
    std::ofstream(dir_ / "pictures/P-2.jpg") << "old 2";
    std::string error;
    // P.jpg and P-2.jpg are taken, so the search moves on to P-3.jpg, and the older files keep
    // their content.
    auto to = host::copyToNewFile(dir_ / "photo.jpg", dir_ / "pictures", "P", ".jpg", error);
    ASSERT_TRUE(to) << error;
    EXPECT_EQ(to->filename(), "P-3.jpg");
    EXPECT_EQ(contentOf(dir_ / "pictures/P.jpg"), "old 1");
    EXPECT_EQ(contentOf(*to), "new");
    // A source that does not exist yields no path, and the reason arrives through `error`.
    EXPECT_FALSE(host::copyToNewFile(dir_ / "none.jpg", dir_ / "pictures", "P", ".jpg", error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

TEST_F(DesktopJavaSideTest, PicturesFolderFallsBackToHomePicturesForEmptyOrRelativeValues) {
    const char* oldHome = std::getenv("HOME");
    // Copied into a string because the setenv call below may invalidate the pointer from getenv.
    std::string savedHome = oldHome ? oldHome : "";
    ::setenv("HOME", (dir_ / "home").c_str(), 1);
    struct Case {
        std::string value;
        fs::path want;
    };
    // An absolute path is used as it is and a leading $HOME is expanded. An empty value, a
    // relative one, or $HOME/ with nothing after it gives Pictures under the home folder.
    const Case cases[] = {
        {(dir_ / "abs").string(), dir_ / "abs"},
        {"$HOME/Bilder", dir_ / "home/Bilder"},
        {"", dir_ / "home/Pictures"},
        {"Photos", dir_ / "home/Pictures"},
        {"$HOME/", dir_ / "home/Pictures"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        usePicturesValue(dir_ / "config", c.value);
        EXPECT_EQ(host::userPicturesDir(), c.want);
    }
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(DesktopJavaSideTest, AWarningSaysWhetherThePhotoOrTheFolderIsMissing) {
    std::vector<std::string> warnings;
    context_.log().setStderrEnabled(false);
    context_.log().addSink([&](engine::LogLevel level, std::string_view, std::string_view text) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(text);
    });
    // A path below a regular file can never become a folder, whatever rights the test runs with.
    std::ofstream(dir_ / "file") << "not a folder";
    usePicturesValue(dir_ / "config", (dir_ / "file/pictures").string());
    useJavaSide(false);
    context_.bridge().send("saveScreenShot");  // no photo yet
    std::ofstream(dir_ / "data/PhotoKeepsake.jpg") << "photo";
    context_.bridge().send("saveScreenShot");  // a folder that cannot be made
    ::unsetenv("XDG_CONFIG_HOME");
    // The folder is unusable in both calls, so the first warning also shows that a missing photo
    // is reported ahead of a missing folder.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("no photo to copy"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("no pictures folder"), std::string::npos) << warnings[1];
}

}  // namespace
