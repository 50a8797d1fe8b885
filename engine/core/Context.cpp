#include "engine/core/Context.h"

#include <cassert>

#include "engine/audio/Audio.h"
#include "engine/base/EventLog.h"
#include "engine/base/HeapPolicy.h"
#include "engine/base/LiveCounts.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/bridge/Bridge.h"
#include "engine/core/Platform.h"
#include "engine/files/FileSystem.h"
#include "engine/files/SettingsStore.h"
#include "engine/input/InputDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

Context* gCurrent = nullptr;  // the one swappable pointer to the running engine

}  // namespace

Context::Context() : Context(Config{}) {}

Context::Context(Config config)
    : config_(std::move(config)), liveCounts_(std::make_shared<LiveCounts>()) {
    // Before the services' first large blocks: the screens' pictures come soon after.
    if (config_.keepLargeBlocksForReuse) keepLargeBlocksForReuse();
    previous_ = gCurrent;
    makeCurrent();
    log_ = std::make_unique<Log>();
    random_ = std::make_unique<Random>(config_.seed);
    events_ = std::make_unique<EventLog>();
    scheduler_ = std::make_unique<Scheduler>();
    files_ = std::make_unique<FileSystem>(config_.assetRoot, config_.writableDir);
    settings_ = std::make_unique<SettingsStore>(config_.writableDir.empty()
                                                    ? std::filesystem::path()
                                                    : config_.writableDir / "settings.plist");
    platform_ = createDefaultPlatform();
    setAudio(createNullAudio());
    bridge_ = std::make_unique<Bridge>(*events_);
    input_ = std::make_unique<InputDispatcher>();
    textures_ = std::make_unique<TextureCache>(*log_, *files_, config_.workerThreads);
    director_ = std::make_unique<Director>(*events_, *scheduler_);
    director_->addSceneReleasedHook([this] { textures_->removeUnused(); });
    director_->setInput(*input_);
    director_->addEndHook([this] { settings_->flush(); });
    // Replies first: what arrived before this frame started. A reply that an input handler
    // provokes in this frame then waits for the next one, as every reply does.
    director_->addFrameStartHook([this] { bridge_->deliverReplies(); });
    director_->addFrameStartHook([this] { input_->dispatchQueued(*director_); });
    addNodeCleanupHook([this](Node* node) { input_->forgetNode(node); });
    addNodeCleanupHook([this](Node* node) {
        if (bridge_) bridge_->forgetTarget(node);
    });
}

int64_t Context::liveNodes() const {
    return liveCounts_->nodes.load();
}

int64_t Context::liveTextures() const {
    return liveCounts_->textures.load();
}

Context::~Context() {
    // Scenes first, while every service they may call is still there; then the scheduler's
    // actions (which may hold nodes), then the rest in reverse order of creation.
    director_->shutdown();
    scheduler_->clear();
    director_.reset();
    textures_.reset();
    renderer_.reset();
    input_.reset();
    bridge_.reset();
    audio_.reset();
    platform_.reset();
    settings_.reset();
    files_.reset();
    scheduler_.reset();
    events_.reset();
    if (gCurrent == this) {
        gCurrent = previous_;
        if (previous_) {
            previous_->makeCurrent();
        } else {
            countNewObjectsIn(nullptr);
            setNodeCleanupListener(nullptr);
        }
    }
}

Context& Context::current() {
    assert(gCurrent && "no engine context: create an engine::Context first");
    return *gCurrent;
}

Context* Context::currentOrNull() {
    return gCurrent;
}

void Context::makeCurrent() {
    gCurrent = this;
    // What is made from now on is counted here, and the nodes cleaned up from now on are
    // forgotten by these services.
    countNewObjectsIn(liveCounts_);
    setNodeCleanupListener([this](Node* node) { nodeCleanedUp(node); });
}

void Context::setAudio(std::unique_ptr<Audio> audio) {
    if (audio) audio->install({*events_, *files_, *log_, *scheduler_});
    audio_ = std::move(audio);
}
void Context::setPlatform(std::unique_ptr<Platform> platform) {
    platform_ = std::move(platform);
}
void Context::setRenderer(std::unique_ptr<Renderer> renderer) {
    renderer_ = std::move(renderer);
    // Pictures loaded from now on are uploaded where this renderer draws.
    textures_->setDevice(renderer_ ? renderer_->device() : nullptr);
}
void Context::setSettings(std::unique_ptr<SettingsStore> settings) {
    settings_ = std::move(settings);
}

void Context::addNodeCleanupHook(NodeHook hook) {
    nodeHooks_.push_back(std::move(hook));
}

// Hooks run in the order they were added, input before bridge. A hook must not add another one,
// since growing the vector would invalidate this loop.
void Context::nodeCleanedUp(Node* node) {
    for (auto& hook : nodeHooks_) hook(node);
}

}  // namespace engine
