#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Audio;
class Bridge;
class Director;
class EventLog;
class FileSystem;
class InputDispatcher;
class Log;
struct LiveCounts;
class Node;
class Platform;
class Random;
class Renderer;
class Scheduler;
class SettingsStore;
class TextureCache;

// The running engine: every service the game and the hosts use, held in one explicit object.
// It makes each service with the services that one uses. One context is current at a time;
// the game's static helpers and the engine's app module reach the services through
// Context::current(). Code below it, which must not know it, gets what it needs installed as
// the context becomes current: the live counts new nodes and textures add to, and the listener
// told of nodes cleaned up. Tests make
// their own context, replace what they need (audio backend, bridge transport, renderer) and
// drop it.
class Context {
public:
    // For Config::workerThreads: as many as the machine's cores make worth it.
    static constexpr int kThreadsAsMachineAllows = -1;

    struct Config {
        std::filesystem::path assetRoot = ".";
        // Where settings and saved files go; empty keeps settings in memory only.
        std::filesystem::path writableDir;
        uint32_t seed = 1;
        // Threads the engine may start besides the calling one, to decode a screen's pictures
        // ahead of it (TextureCache::preload) and to encode saved photos
        // (RenderTexture::saveToJpeg). 0 does both inline on the calling thread, for a host
        // without threads (a browser page): the same pixels and the same event log, only the
        // work is no longer hidden behind other work.
        int workerThreads = kThreadsAsMachineAllows;
        // Large blocks freed (pictures, a photo's pixels) kept in the process for the next,
        // not handed back to the system and faulted in afresh: the allocator's policy for the
        // whole process (keepLargeBlocksForReuse), settled by the first context that asks.
        // Off leaves the allocator as it is.
        bool keepLargeBlocksForReuse = true;
    };

    Context();
    explicit Context(Config config);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // The current context; asserts that there is one.
    static Context& current();
    static Context* currentOrNull();
    // Makes this context current (the constructor does so too); the destructor clears it.
    void makeCurrent();

    const Config& config() const { return config_; }

    Log& log() { return *log_; }
    Random& random() { return *random_; }
    Scheduler& scheduler() { return *scheduler_; }
    Director& director() { return *director_; }
    FileSystem& files() { return *files_; }
    SettingsStore& settings() { return *settings_; }
    TextureCache& textures() { return *textures_; }
    InputDispatcher& input() { return *input_; }
    Audio& audio() { return *audio_; }
    Bridge& bridge() { return *bridge_; }
    EventLog& events() { return *events_; }
    Platform& platform() { return *platform_; }
    // Null until a host (or test) has made a GL context and installed a renderer.
    Renderer* renderer() { return renderer_.get(); }

    void setAudio(std::unique_ptr<Audio> audio);
    void setPlatform(std::unique_ptr<Platform> platform);
    void setRenderer(std::unique_ptr<Renderer> renderer);
    void setSettings(std::unique_ptr<SettingsStore> settings);

    // Services that keep state per node (input listeners, bridge targets) register here to
    // hear when a node is cleaned up or destroyed (the listener the context installs as it
    // becomes current, setNodeCleanupListener).
    using NodeHook = std::function<void(Node*)>;
    void addNodeCleanupHook(NodeHook hook);

    // Live nodes and textures made while this context was current (it installs these counts
    // as it becomes current, engine/base/LiveCounts.h).
    const std::shared_ptr<LiveCounts>& liveCounts() const { return liveCounts_; }
    int64_t liveNodes() const;
    int64_t liveTextures() const;
    void nodeCleanedUp(Node* node);

private:
    Config config_;
    // First, so that it outlives every service that holds counted objects.
    std::shared_ptr<LiveCounts> liveCounts_;
    std::unique_ptr<Log> log_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<EventLog> events_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<FileSystem> files_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Bridge> bridge_;
    std::unique_ptr<InputDispatcher> input_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<Director> director_;
    std::vector<NodeHook> nodeHooks_;
    Context* previous_ = nullptr;
};

}  // namespace engine
