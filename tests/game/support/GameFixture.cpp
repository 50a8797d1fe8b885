/*
 * Runs a whole game context without a real player: time moves only when a test steps it, input is
 * queued by hand, and sound goes to a recorder. Each fixture owns its context and its own writable
 * folder. Taps, keys and finger steps are queued in view coordinates and take effect in the frame
 * stepped right after. What the game did is then read from the event log kept in memory, from the
 * settings, or from the running scene.
 */
#include "tests/game/support/GameFixture.h"

#include <unistd.h>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/files/SettingsStore.h"
#include "engine/input/InputDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "game/services/MultiRes.h"
#include "tests/game/support/ArtPack.h"

namespace game_test {
namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60.0;

// The process id keeps test programs running side by side apart, and the counter separates
// fixtures within one program. The folder is cleared first because an earlier process with the
// same id may have left one behind.
fs::path freshWritableDir() {
    static int count = 0;
    fs::path dir = fs::temp_directory_path() /
                   ("glam-game-test-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

}  // namespace

const fs::path& GameFixture::artPack() {
    return artPackRoot();
}
const fs::path& emptyArt() {
    return emptyAssetRoot();
}

GameFixture::GameFixture(engine::Size window, const fs::path& assets)
    : writable_(freshWritableDir()) {
    engine::Context::Config config;
    config.assetRoot = assets;
    config.writableDir = writable_;
    context_ = std::make_unique<engine::Context>(config);
    context_->log().setStderrEnabled(false);
    // The record readers below, from records to lastSceneChange, take their answers from this
    // in-memory log.
    context_->events().setKeepInMemory(true);
    context_->director().setWindowSize(window);
    auto audio = std::make_unique<engine::RecordingAudio>();
    // The plain pointer is taken before the move, since the context owns the recorder afterwards;
    // it is valid only as long as the context.
    audio_ = audio.get();
    context_->setAudio(std::move(audio));
}

GameFixture::~GameFixture() {
    // The context goes first, so nothing in it still uses the folder when that is removed. The
    // error code form keeps a failed removal from throwing out of the destructor.
    context_.reset();
    std::error_code ignored;
    fs::remove_all(writable_, ignored);
}

void GameFixture::frame() {
    context_->director().step(kFrame);
}

void GameFixture::wait(double seconds) {
    // Rounds to the nearest whole frame, so 1.05 seconds is 63 frames and 0.35 is 21. At least one
    // frame runs, even for zero seconds.
    int frames = std::max(1, static_cast<int>(std::lround(seconds / kFrame)));
    for (int i = 0; i < frames; ++i) frame();
}

// Takes design coordinates, which are stretched to the scene and then turned into view
// coordinates. Press and release are queued together, so both arrive within one frame.
void GameFixture::tapAt(float x, float y) {
    engine::Director& d = context_->director();
    engine::Vec2 view = d.sceneToView(MultiRes::getMultiResStretch(x, y));
    context_->input().queueTouchBegan(1, view);
    context_->input().queueTouchEnded(1, view);
    frame();
}

void GameFixture::tapOn(const engine::Node* node) {
    // A fatal assertion leaves only this function; the calling test is marked failed but carries
    // on.
    ASSERT_NE(node, nullptr) << "nothing to tap";
    engine::Size s = node->contentSize();
    // The middle is taken in the node's own space and then converted, so the position and scale of
    // the node and its parents are counted in.
    engine::Vec2 world = node->convertToWorldSpace({s.width / 2, s.height / 2});
    engine::Vec2 view = context_->director().sceneToView(world);
    context_->input().queueTouchBegan(1, view);
    context_->input().queueTouchEnded(1, view);
    frame();
}

void GameFixture::pressKey(engine::KeyCode key) {
    context_->input().queueKey(key, true);
    context_->input().queueKey(key, false);
    frame();
}

// Plays one step a frame: 'd' puts a finger down, 'm' moves it and 'u' lifts it. A step with
// another phase queues nothing but still costs a frame. Without resolve the points are taken as
// scene points.
void GameFixture::playFingers(const std::vector<FingerStep>& steps,
                              const std::function<engine::Vec2(engine::Vec2)>& resolve) {
    engine::InputDispatcher& input = context_->input();
    for (const FingerStep& step : steps) {
        engine::Vec2 view = context_->director().sceneToView(resolve ? resolve(step.at) : step.at);
        if (step.phase == 'd') input.queueTouchBegan(step.finger, view);
        if (step.phase == 'm') input.queueTouchMoved(step.finger, view);
        if (step.phase == 'u') input.queueTouchEnded(step.finger, view);
        frame();
    }
}

bool GameFixture::claimsFinger(engine::Vec2 scenePoint) {
    // A finger no test plays, delivered outside a frame: the scene's clock does not move.
    constexpr int kProbeFinger = 99;
    engine::InputDispatcher& input = context_->input();
    engine::Director& director = context_->director();
    engine::Vec2 view = director.sceneToView(scenePoint);
    // Comparing with the count beforehand keeps fingers that are already down from being mistaken
    // for the probe.
    size_t before = input.activeTouchCount();
    input.queueTouchBegan(kProbeFinger, view);
    input.dispatchQueued(director);
    bool claimed = input.activeTouchCount() > before;
    // The probe is cancelled rather than ended, so it does not count as a finished tap and leaves
    // no touch behind for the test.
    input.queueTouchCancelled(kProbeFinger, view);
    input.dispatchQueued(director);
    return claimed;
}

void GameFixture::pressBack() {
    pressKey(engine::KeyCode::Back);
}

void GameFixture::run(engine::Ref<engine::Scene> scene) {
    context_->director().runWithScene(std::move(scene));
}

engine::Node* GameFixture::screen() const {
    engine::Scene* running = context_->director().runningScene();
    // While a transition runs, the screen on its way in is the one that came.
    if (auto* stage = dynamic_cast<engine::SceneStage*>(running)) running = stage->incomingScene();
    if (!running || running->children().empty()) return nullptr;
    // The scene's first child is taken as the screen, so anything added after it does not change
    // the answer.
    return running->children().front().get();
}

std::string GameFixture::screenName() const {
    engine::Node* s = screen();
    return s ? s->name() : std::string("(none)");
}

std::vector<engine::EventLog::Record> GameFixture::records(const char* kind) const {
    return context_->events().recordsOfKind(kind);
}

// The start index counts records of every kind, not just bridge calls. A test can note the log's
// length, act, and then ask only for the calls made since.
std::vector<std::string> GameFixture::methods(size_t from) const {
    std::vector<std::string> out;
    const auto& all = context_->events().records();
    for (size_t i = from; i < all.size(); ++i) {
        if (all[i]["kind"] == "bridge") out.push_back(all[i]["method"].get<std::string>());
    }
    return out;
}

// Later calls overwrite earlier ones, so the newest wins; a method that was never called gives a
// default record.
engine::EventLog::Record GameFixture::lastParams(const std::string& method) const {
    engine::EventLog::Record found;
    for (const auto& r : records("bridge")) {
        if (r["method"] == method) found = r["params"];
    }
    return found;
}

std::vector<std::string> GameFixture::effectsPlayed() const {
    std::vector<std::string> out;
    for (const auto& r : records("effect")) {
        // A play request recorded with id 0 is left out here, while effectsAsked keeps it;
        // comparing the two lists shows the sounds that were asked for but got no id.
        if (r["action"] == "play" && r["id"].get<unsigned>() != 0)
            out.push_back(r["file"].get<std::string>());
    }
    return out;
}

std::vector<std::string> GameFixture::effectsAsked() const {
    std::vector<std::string> out;
    for (const auto& r : records("effect")) {
        if (r["action"] == "play") out.push_back(r["file"].get<std::string>());
    }
    return out;
}

// Play and volume carry their file or value after a space; other actions stand as the bare word.
std::vector<std::string> GameFixture::musicActions() const {
    std::vector<std::string> out;
    for (const auto& r : records("music")) {
        std::string action = r["action"].get<std::string>();
        if (action == "play") action += " " + r["file"].get<std::string>();
        if (action == "volume") action += " " + engine::str(r["value"].get<double>());
        out.push_back(action);
    }
    return out;
}

std::vector<std::string> GameFixture::analytics() const {
    std::vector<std::string> out;
    for (const auto& r : records("bridge")) {
        if (r["method"] == "logEvent") out.push_back(r["params"]["Event Name"].get<std::string>());
    }
    return out;
}

// Gives transition, duration and layer separated by spaces, or an empty string if no scene change
// was recorded.
std::string GameFixture::lastSceneChange() const {
    auto scenes = records("scene");
    if (scenes.empty()) return {};
    const auto& r = scenes.back();
    return r["transition"].get<std::string>() + " " + engine::str(r["duration"].get<double>()) +
           " " + r["layer"].get<std::string>();
}

bool GameFixture::storedBool(const char* key) const {
    return context_->settings().getBool(key);
}
int GameFixture::storedInt(const char* key) const {
    return context_->settings().getInt(key);
}
bool GameFixture::isStored(const char* key) const {
    return context_->settings().contains(key);
}
void GameFixture::store(const char* key, bool value) {
    context_->settings().setBool(key, value);
}
void GameFixture::store(const char* key, int value) {
    context_->settings().setInt(key, value);
}

bool GameFixture::shows(const engine::Node* picture, const std::string& path) const {
    auto* sprite = dynamic_cast<const engine::Sprite*>(picture);
    // Pictures are compared by texture identity, not by pixels. The middle check keeps a sprite
    // with no texture from matching a path that the cache does not hold.
    return sprite && sprite->texture() && sprite->texture() == context_->textures().find(path);
}

}  // namespace game_test
