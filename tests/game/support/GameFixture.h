#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudio.h"
#include "engine/base/EventLog.h"
#include "engine/base/Value.h"
#include "engine/core/Context.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Scene.h"

namespace game_test {

// One finger event of a play with several fingers, at a scene point.
struct FingerStep {
    int finger;
    char phase;  // d(own), m(ove), u(p)
    engine::Vec2 at;
};

// A headless engine as a phone would run the game: a 1080 x 1920 window unless told, the
// stand-in art pack, recording audio on the engine's clock, settings in a fresh writable
// folder and every event kept in memory. Time passes in 1/60 s frames; taps and the back key
// are queued the way hosts queue them.
class GameFixture : public ::testing::Test {
protected:
    explicit GameFixture(engine::Size window = {1080, 1920},
                         const std::filesystem::path& assets = artPack());
    ~GameFixture() override;

    static const std::filesystem::path& artPack();

    engine::Context& ctx() { return *context_; }
    engine::RecordingAudio& audio() { return *audio_; }

    // Lets `seconds` of game time pass (rounded to whole frames), at least one frame.
    void wait(double seconds);
    void frame();

    // A tap at reference position (x, y): finger down and up within one frame.
    void tapAt(float x, float y);
    // A tap on the middle of a node, wherever it is on screen.
    void tapOn(const engine::Node* node);
    // Plays `steps` in order, each delivered in a frame of its own; `resolve` turns a step's
    // point into the scene point touched (the point itself when empty).
    void playFingers(const std::vector<FingerStep>& steps,
                     const std::function<engine::Vec2(engine::Vec2)>& resolve = {});
    void pressBack();
    void pressKey(engine::KeyCode key);
    // Whether a finger put down at `scenePoint` is claimed by some listener, as the input
    // dispatcher sees it. The finger is cancelled at once and no game time passes, so a test
    // may ask in the middle of a slide or a gesture (other fingers are left alone).
    bool claimsFinger(engine::Vec2 scenePoint);

    // Runs `scene` as the first scene, as the application does at launch.
    void run(engine::Ref<engine::Scene> scene);
    // The screen layer on show (the running scene's first child); null when none.
    engine::Node* screen() const;
    std::string screenName() const;
    template <class T>
    T* screenAs() const {
        return dynamic_cast<T*>(screen());
    }

    // --- the event log ---
    std::vector<engine::EventLog::Record> records(const char* kind) const;
    // Bridge method names in the order sent, from record `from` on.
    std::vector<std::string> methods(size_t from = 0) const;
    // Params of the last message of that method; null when none was sent.
    engine::EventLog::Record lastParams(const std::string& method) const;
    // Files of the effects started ("effect" play records with an id), in order.
    std::vector<std::string> effectsPlayed() const;
    // Every "effect" play record's file, also those that started nothing.
    std::vector<std::string> effectsAsked() const;
    // Music records' actions, with the file for plays ("play mfx/menu.mp3", "pause").
    std::vector<std::string> musicActions() const;
    // Logged analytics events ("Event Name" of "logEvent"), in order.
    std::vector<std::string> analytics() const;
    // "transition duration" of the newest "scene" record ("fade 0.5", "none 0"); empty when none.
    std::string lastSceneChange() const;
    size_t recordCount() const { return context_->events().records().size(); }
    void clearRecords() { context_->events().clear(); }

    // --- settings (read with the stored names, so a misspelt key shows) ---
    bool storedBool(const char* key) const;
    int storedInt(const char* key) const;
    bool isStored(const char* key) const;
    void store(const char* key, bool value);
    void store(const char* key, int value);

    // Whether a picture node shows the picture at `path` (through the texture cache).
    bool shows(const engine::Node* picture, const std::string& path) const;

private:
    std::filesystem::path writable_;
    std::unique_ptr<engine::Context> context_;
    engine::RecordingAudio* audio_ = nullptr;
};

// An asset root holding nothing.
const std::filesystem::path& emptyArt();

}  // namespace game_test
