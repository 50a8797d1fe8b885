// The demo scripts played by the headless runner on the built asset pack, read back from the
// event log the runner writes: the whole path as a player walks it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <array>
#include <nlohmann/json.hpp>

#include "engine/render/Image.h"
#include "tests/game/scripts/DemoRuns.h"
#include "tests/support/NeedInput.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Strings = std::vector<std::string>;

class DemoScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        GLAM_NEED_INPUT(fs::exists(fs::path(GLAM_ASSET_DIR) / "MainMenu/bg.png"),
                        "the built asset tree at '" << GLAM_ASSET_DIR << "'");
    }

    // The event log of demo/<name>'s play (DemoRuns.h), the runner's own log lines left out;
    // `out_` is the play's folder, with its screenshots and what it saved.
    std::vector<Json> play(const std::string& name) {
        out_ = glamtest::demoRun(fs::path(name).stem().string());
        std::vector<Json> records;
        if (out_.empty()) return records;
        std::ifstream in(out_ / "events.jsonl");
        for (std::string line; std::getline(in, line);) {
            Json r = Json::parse(line);
            if (r["kind"] != "log") records.push_back(r);
        }
        return records;
    }

    // The field of every record of `kind` that has it (a const lookup of a missing key is
    // undefined).
    static Strings pick(const std::vector<Json>& records, const char* kind, const char* field) {
        Strings out;
        for (const Json& r : records) {
            if (r["kind"] == kind && r.contains(field))
                out.push_back(r[field].is_string() ? r[field].get<std::string>() : r[field].dump());
        }
        return out;
    }

    // Whether `wanted` occurs in `seen` in this order (other entries may come between).
    static ::testing::AssertionResult inOrder(const Strings& seen, const Strings& wanted) {
        size_t at = 0;
        for (const std::string& w : wanted) {
            while (at < seen.size() && seen[at] != w) ++at;
            if (at == seen.size())
                return ::testing::AssertionFailure() << "no '" << w << "' in order";
            ++at;
        }
        return ::testing::AssertionSuccess();
    }

    fs::path out_;
};

// The first demo a player meets (scripts/play without a display) is a tour of the whole game,
// and each of its shots shows something new: no two are the same picture.
TEST_F(DemoScriptTest, DemoToursTheGameFromTheSplashIntoTheSpa) {
    auto records = play("demo.run");
    EXPECT_EQ(pick(records, "scene", "layer"), (Strings{"SplashScene", "MainMenu", "Loading",
                                                        "Selection", "Loading", "Makeup", "Spa"}));
    Strings story;
    for (const Json& r : records) {
        if (r["kind"] == "scene") story.push_back(r["layer"].get<std::string>());
        if (r["kind"] == "setting" && r["key"] == "Caharacter") story.push_back("girl picked");
        if (r["kind"] == "setting" && r["key"] == "Scene")
            story.push_back(r["value"].get<std::string>());
        if (r["kind"] == "bridge" && r["method"] == "saveScreenShot") story.push_back("photo");
        if (r["kind"] == "effect" && r["action"] == "play" &&
            r["file"] == "Voice overs/Spa/bubbles.mp3")
            story.push_back("foam");
        if (r["kind"] == "effect" && r["action"] == "play" && r["file"] == "mfx/shower.mp3")
            story.push_back("shower");
    }
    EXPECT_TRUE(inOrder(story, {"Selection", "girl picked", "Makeup", "Makeup", "FinalScene",
                                "photo", "Spa", "Spa", "foam", "shower"}));

    std::vector<fs::path> shots;
    for (const auto& entry : fs::directory_iterator(out_)) {
        if (entry.path().extension() == ".png") shots.push_back(entry.path());
    }
    std::sort(shots.begin(), shots.end());
    EXPECT_GE(shots.size(), 12u);
    std::vector<engine::Image> pictures;
    for (const fs::path& shot : shots) {
        std::ifstream in(shot, std::ios::binary);
        std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
        auto image = engine::decodePng(bytes);
        ASSERT_TRUE(image) << shot;
        pictures.push_back(std::move(*image));
    }
    // Alike: fewer than 0.5 % of the pixels differ by more than a faint flicker (the dirt the
    // shower rinses off her face is about 1 %; two shots of one still screen differ by none).
    auto alike = [](const engine::Image& a, const engine::Image& b) {
        size_t differing = 0;
        for (size_t i = 0; i + 3 < a.pixels.size(); i += 4) {
            int d = 0;
            for (int c = 0; c < 3; ++c)
                d = std::max(d, std::abs(a.pixels[i + c] - b.pixels[i + c]));
            if (d > 24) ++differing;
        }
        return differing * 200 < a.pixels.size() / 4;
    };
    for (size_t i = 0; i < pictures.size(); ++i) {
        for (size_t j = i + 1; j < pictures.size(); ++j) {
            EXPECT_FALSE(alike(pictures[i], pictures[j]))
                << shots[i].filename() << " and " << shots[j].filename() << " show the same";
        }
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

TEST_F(DemoScriptTest, MakeupDemoPlaysTheSceneFromLaunchAndBack) {
    auto records = play("makeup.run");
    EXPECT_EQ(pick(records, "scene", "layer"),
              (Strings{"SplashScene", "MainMenu", "Loading", "Selection", "Loading", "Makeup",
                       "Loading", "MainMenu", "Loading", "Selection", "Loading", "Makeup"}));
    // Bridge messages and analytics events in one list, in the order sent.
    Strings sent;
    for (const Json& r : records) {
        if (r["kind"] != "bridge") continue;
        const Json params = r.contains("params") ? r["params"] : Json();
        sent.push_back(params.is_object() && params.contains("Event Name")
                           ? params["Event Name"].get<std::string>()
                           : r["method"].get<std::string>());
    }
    EXPECT_TRUE(
        inOrder(sent, {"getNetworkStatus", "showAdMobInterstitial", "showBannerAd",
                       "WatchAd Button Clicked", "showAppLovinVideoAd", "HomeDialog Button Clicked",
                       "Back To MainMenu Scene", "getNetworkStatus"}));
    Strings settings;
    for (const Json& r : records) {
        if (r["kind"] == "setting")
            settings.push_back(r["key"].get<std::string>() + "=" + r["value"].dump());
    }
    EXPECT_TRUE(inOrder(
        settings, {"Caharacter=1", "Scene=\"Makeup\"", "Was In GamePlay=true", "Caharacter=3",
                   "Caharacter=2", "MfxOff=true", "MfxOff=false", "SfxOff=true", "SfxOff=false",
                   "Was In GamePlay=false", "Caharacter=2", "Scene=\"Makeup\""}));
    Strings effects = pick(records, "effect", "file");
    EXPECT_GE(std::count(effects.begin(), effects.end(), "mfx/swipe left.mp3"), 12);
    EXPECT_TRUE(inOrder(effects, {"mfx/diapop.mp3", "mfx/diaclose.mp3",   // the offer, no
                                  "mfx/itemapply.mp3", "mfx/diapop.mp3",  // a locked girl
                                  "mfx/itempick.mp3"}));
    ASSERT_FALSE(effects.empty());
    EXPECT_EQ(effects.back(), "mfx/diapop.mp3");  // the back key's main-menu dialog
    for (const char* shot : {"02-page-1.png", "05-girl-2-unlocked.png", "08-foundation.png",
                             "13-hair-tiara.png", "17-main-menu.png", "19-back-key.png"}) {
        EXPECT_TRUE(fs::exists(out_ / shot)) << shot;
    }
}

// The runner's frames show the ad stand-ins the desktop shows: the banner over the game's
// own banner at the top of the menu, the native ad's panel in the loading screen's free band.
TEST_F(DemoScriptTest, FirstScreensShowTheAdStandInsWhereTheDesktopDoes) {
    auto records = play("first-screens.run");
    auto pixel = [&](const char* shot, double rx, double ry) {  // reference units, y up
        std::ifstream in(out_ / shot, std::ios::binary);
        std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), {});
        auto image = engine::decodePng(png);
        EXPECT_TRUE(image) << shot;
        if (!image) return std::array<int, 3>{};
        int x = static_cast<int>(rx * image->width / 640);
        int y = static_cast<int>((960 - ry) * image->height / 960);
        const uint8_t* p = &image->pixels[(size_t(y) * image->width + x) * 4];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    const std::array<int, 3> panel{250, 250, 250};
    EXPECT_EQ(pixel("menu.png", 600, 950), panel);     // the banner's stand-in, top right
    EXPECT_NE(pixel("menu.png", 600, 500), panel);     // the game below it
    EXPECT_EQ(pixel("loading.png", 100, 220), panel);  // the native ad's panel
    EXPECT_NE(pixel("loading.png", 100, 600), panel);  // the loading screen's own art
    EXPECT_NE(pixel("selection.png", 320, 60),
              pixel("selection.png", 40, 130));  // a furnished floor
}

// Dressing and the photo: the dress, the bag, three stickers, page 14's overlay, the final
// screen and its camera; the photo is in the out folder and shows the dressed girl.
TEST_F(DemoScriptTest, DressAndPhotoDemoDressesTheGirlAndPhotographsHer) {
    auto records = play("dress-and-photo.run");
    EXPECT_EQ(pick(records, "scene", "layer"),
              (Strings{"SplashScene", "MainMenu", "Loading", "Selection", "Loading", "Makeup"}));
    Strings effects = pick(records, "effect", "file");
    EXPECT_TRUE(inOrder(
        effects, {"mfx/itemapply.mp3", "mfx/itempick.mp3", "mfx/gem.mp3", "mfx/gem.mp3",
                  "mfx/gem.mp3", "mfx/itempick.mp3", "mfx/undo.mp3", "mfx/btn.mp3", "mfx/chime.mp3",
                  "mfx/camera.mp3", "mfx/btn.mp3", "mfx/swipe right.mp3"}));
    Strings story;
    for (const Json& r : records) {
        if (r["kind"] == "messagebox") story.push_back("messagebox");
        if (r["kind"] == "file") story.push_back("file");
        if (r["kind"] == "bridge" && r["method"] == "saveScreenShot")
            story.push_back("saveScreenShot");
    }
    EXPECT_EQ(story, (Strings{"file", "messagebox", "saveScreenShot"}));
    Strings settings;
    for (const Json& r : records) {
        if (r["kind"] == "setting")
            settings.push_back(r["key"].get<std::string>() + "=" + r["value"].dump());
    }
    EXPECT_TRUE(inOrder(settings, {"Scene=\"Makeup\"", "Scene=\"FinalScene\"", "FinalSceneCount=1",
                                   "Scene=\"Makeup\""}));

    std::ifstream in(out_ / "PhotoKeepsake.jpg", std::ios::binary);
    std::vector<uint8_t> jpeg((std::istreambuf_iterator<char>(in)), {});
    auto photo = engine::decodeJpeg(jpeg);
    ASSERT_TRUE(photo) << "no photo in the out folder";
    ASSERT_EQ(photo->width, 640);
    ASSERT_EQ(photo->height, 960);
    auto pixel = [&](double rx, double ry) {  // reference units, y up
        int x = static_cast<int>(rx * photo->width / 640);
        int y = static_cast<int>((960 - ry) * photo->height / 960);
        const uint8_t* p = &photo->pixels[(size_t(y) * photo->width + x) * 4];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    auto dress = pixel(200, 180);  // the purple dress of variant 3, below the bow
    EXPECT_GT(dress[2], dress[1] + 60) << dress[0] << "," << dress[1] << "," << dress[2];
    auto face = pixel(250, 420);  // her cheek, skin-coloured
    EXPECT_GT(face[0], face[2]) << face[0] << "," << face[1] << "," << face[2];
    auto frame = pixel(320, 8);  // the frame's lilac band, where the bar's background was
    EXPECT_GT(frame[2], 200) << frame[0] << "," << frame[1] << "," << frame[2];
}

// The spa: the makeup scene's final screen, the photo under the return overlay whose preview
// leads to the spa, every page's treatments, the spa's own camera and page 7 back to makeup;
// then the same way in again, the strip laid, and home to the main menu.
TEST_F(DemoScriptTest, SpaDemoReachesTheSpaTreatsTheGirlAndReturnsToMakeup) {
    auto records = play("spa.run");
    EXPECT_EQ(pick(records, "scene", "layer"),
              (Strings{"SplashScene", "MainMenu", "Loading", "Selection", "Loading", "Makeup",
                       "Spa", "Makeup", "Spa", "Loading", "MainMenu"}));
    Strings settings;
    for (const Json& r : records) {
        if (r["kind"] == "setting" && r["key"] == "Scene")
            settings.push_back(r["value"].get<std::string>());
    }
    EXPECT_EQ(settings, (Strings{"Makeup", "FinalScene", "Makeup", "Spa", "Makeup", "FinalScene",
                                 "Makeup", "Spa"}));
    // Both photos, each saved, announced and handed to the Java side in that order; the
    // scene changes put the first before the spa and the second inside it.
    Strings story;
    for (const Json& r : records) {
        if (r["kind"] == "scene") story.push_back(r["layer"].get<std::string>());
        if (r["kind"] == "messagebox") story.push_back("messagebox");
        if (r["kind"] == "file") story.push_back("file");
        if (r["kind"] == "bridge" && r["method"] == "saveScreenShot")
            story.push_back("saveScreenShot");
    }
    EXPECT_TRUE(inOrder(story, {"Makeup", "file", "messagebox", "saveScreenShot", "Spa", "file",
                                "messagebox", "saveScreenShot", "Makeup"}));
    // The spa's treatments, page by page: the rinse's shower, the fruits, the steamer, three
    // pimples and their voice-over, the strip laid and peeled, ten hairs, the massager and the
    // shimmer tool.
    Strings played;
    for (const Json& r : records) {
        if (r["kind"] == "effect" && r["action"] == "play") played.push_back(r["file"]);
    }
    auto spa = std::find(played.begin(), played.end(), "Voice overs/Spa/bubbles.mp3");
    ASSERT_NE(spa, played.end()) << "the foam was never lifted";
    Strings inSpa(spa, played.end());
    EXPECT_TRUE(
        inOrder(inSpa, {"Voice overs/Spa/bubbles.mp3", "mfx/shower.mp3", "Voice overs/Spa/mask.mp3",
                        "mfx/shower.mp3", "mfx/fruits.mp3", "mfx/steam.mp3", "mfx/pimplepop.mp3",
                        "Voice overs/Spa/pimples.mp3", "Voice overs/Spa/blackhead.mp3",
                        "mfx/itemapply.mp3", "Voice overs/10.mp3", "mfx/tweezers.mp3",
                        "mfx/massager.mp3", "mfx/shimmer.mp3", "mfx/camera.mp3"}));
    auto count = [&](const char* file) { return std::count(inSpa.begin(), inSpa.end(), file); };
    EXPECT_EQ(count("mfx/fruits.mp3"), 5);
    EXPECT_EQ(count("mfx/pimplepop.mp3"), 3);
    EXPECT_EQ(count("Voice overs/Spa/pimples.mp3"), 1);
    EXPECT_EQ(count("mfx/tweezers.mp3"), 10);
    for (const char* shot : {"04-spa-page-1.png", "09-fifth-fruit.png", "13-strip-peeled.png",
                             "14-plucked.png", "17-photo.png", "18-back-to-makeup.png",
                             "20-strip-on-bar-still.png", "22-main-menu.png"}) {
        EXPECT_TRUE(fs::exists(out_ / shot)) << shot;
    }

    // The second visit, from its scene on: the bar turned to page 4, the strip tool lifted
    // onto the nose; the swipe after it turns no page (the bar takes no touch while the
    // strip is on); home from the settings menu, yes, the main menu.
    auto second = std::find_if(records.rbegin(), records.rend(), [](const Json& r) {
        return r["kind"] == "scene" && r["layer"] == "Spa";
    });
    ASSERT_NE(second, records.rend());
    Strings visit;
    for (auto r = second.base() - 1; r != records.end(); ++r) {
        if ((*r)["kind"] == "scene") visit.push_back((*r)["layer"].get<std::string>());
        if ((*r)["kind"] == "effect" && (*r)["action"] == "play")
            visit.push_back((*r)["file"].get<std::string>());
        if ((*r)["kind"] == "bridge" && (*r)["method"] == "logEvent")
            visit.push_back((*r)["params"]["Event Name"].get<std::string>());
    }
    EXPECT_TRUE(
        inOrder(visit, {"Spa", "mfx/swipe left.mp3", "mfx/swipe left.mp3", "mfx/swipe left.mp3",
                        "Voice overs/Spa/blackhead.mp3", "HomeDialog Button Clicked",
                        "Back To MainMenu Scene", "Loading", "MainMenu"}));
    auto strip = std::find(visit.begin(), visit.end(), "Voice overs/Spa/blackhead.mp3");
    EXPECT_EQ(std::count(strip, visit.end(), "mfx/swipe left.mp3"), 0);
}

}  // namespace
