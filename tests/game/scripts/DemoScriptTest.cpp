// The demo scripts played by the headless runner on the built asset pack, read back from the
// event log the runner writes: the whole path as a player walks it.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/NeedInput.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Strings = std::vector<std::string>;

class DemoScriptTest : public ::testing::Test {
protected:
    DemoScriptTest()
        : out_(fs::temp_directory_path() / ("glam-demo-" + std::to_string(::getpid()))) {
        fs::remove_all(out_);
    }
    ~DemoScriptTest() override { fs::remove_all(out_); }

    void SetUp() override {
        assets_ = GLAM_ASSET_DIR;
        GLAM_NEED_INPUT(!assets_.empty() && fs::exists(assets_ / "MainMenu/bg.png"),
                        "the built asset tree at '" << assets_ << "'");
    }

    // Plays demo/<name> small (the layout scales; pixels are not checked here) and reads the
    // event log.
    std::vector<Json> play(const std::string& name) {
        fs::path script = fs::path(GLAM_SOURCE_DIR) / "demo" / name;
        std::string cmd = std::string(GLAM_GAME_RUNNER) + " '" + script.string() + "' --out '" +
                          out_.string() + "' --size 216x384 --assets '" + assets_.string() + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::vector<Json> records;
        std::ifstream in(out_ / "events.jsonl");
        for (std::string line; std::getline(in, line);) {
            Json r = Json::parse(line);
            if (r["kind"] != "log") records.push_back(r);
        }
        return records;
    }

    static Strings pick(const std::vector<Json>& records, const char* kind, const char* field) {
        Strings out;
        for (const Json& r : records) {
            if (r["kind"] == kind)
                out.push_back(r[field].is_string() ? r[field].get<std::string>() : r[field].dump());
        }
        return out;
    }

    fs::path out_;
    fs::path assets_;
};

TEST_F(DemoScriptTest, DemoWalksFromTheSplashToAGirlPicked) {
    auto records = play("demo.run");
    EXPECT_EQ(pick(records, "scene", "layer"),
              (Strings{"SplashScene", "MainMenu", "Loading", "Selection", "Loading"}));
    EXPECT_EQ(pick(records, "scene", "transition"),
              (Strings{"none", "fade", "fade", "fade", "none"}));
    EXPECT_EQ(pick(records, "bridge", "method"),
              (Strings{"loadAdMobBanner", "showBannerAd", "logEvent", "showAppOpenAd",  // main menu
                       "logEvent", "hideBannerAd", "showNativeAd",                      // play
                       "dismissNativeAd", "showBannerAd", "showBannerAd",               // selection
                       "hideBannerAd", "showNativeAd"}));                               // a girl
    EXPECT_EQ(pick(records, "effect", "file"), (Strings{"mfx/btn.mp3", "mfx/btn.mp3", "mfx/btn.mp3",
                                                        "mfx/btn.mp3", "mfx/laugh2.mp3"}));
    Strings settings;
    for (const Json& r : records) {
        if (r["kind"] == "setting")
            settings.push_back(r["key"].get<std::string>() + "=" + r["value"].dump());
    }
    EXPECT_EQ(settings, (Strings{"Was In GamePlay=false", "HasPlayed=false", "2nd Session=false",
                                 "SfxOff=true", "SfxOff=false", "MfxOff=true", "MfxOff=false",
                                 "Caharacter=2"}));
    for (const char* shot :
         {"01-splash.png", "02-main-menu.png", "03-music-off.png", "04-loading.png",
          "05-selection.png", "06-girl-picked.png", "07-loading-makeup.png"}) {
        EXPECT_TRUE(fs::exists(out_ / shot)) << shot;
    }
}

TEST_F(DemoScriptTest, BackKeyOnTheMainMenuOpensExitAndYesEndsTheGame) {
    auto records = play("back-key.run");
    EXPECT_EQ(pick(records, "effect", "file"),
              (Strings{"mfx/diapop.mp3", "mfx/diaclose.mp3", "mfx/diapop.mp3", "mfx/diaclose.mp3",
                       "mfx/diapop.mp3"}));
    Strings volumes;
    for (const Json& r : records) {
        if (r["kind"] == "music" && r["action"] == "volume") volumes.push_back(r["value"].dump());
    }
    EXPECT_EQ(volumes, (Strings{"0.2", "1.0", "0.2", "1.0", "0.2"}));
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back()["kind"], "exit");
}

}  // namespace
