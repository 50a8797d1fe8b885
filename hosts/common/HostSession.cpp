#include "hosts/common/HostSession.h"

#include <cstdio>

#include "engine/app/NativeEntry.h"
#include "engine/base/EventLog.h"
#include "engine/core/Platform.h"
#include "engine/render/RenderSurface.h"
#include "engine/scene/Director.h"

namespace host {
namespace {

engine::Context::Config configFor(const HostSession::Options& options) {
    engine::Context::Config config;
    config.assetRoot = options.assetRoot;
    config.writableDir = options.writableDir;
    config.seed = options.seed;
    config.workerThreads = options.workerThreads;
    return config;
}

}  // namespace

HostSession::HostSession(const Options& options) {
    std::error_code ec;
    if (!options.writableDir.empty()) std::filesystem::create_directories(options.writableDir, ec);
    context_ = std::make_unique<engine::Context>(configFor(options));
    eventFile_ = std::make_unique<EventLogFile>(context_->events(), options.eventLog,
                                                options.appendEventLog);
    logRecorder_ = std::make_unique<LogRecorder>(*context_);
    engine::Director& director = context_->director();
    director.setWindowSize(options.windowSize);
    director.addFrameStartHook([recorder = logRecorder_.get()] { recorder->drain(); });
    // After the settings store's own end hook, so the log shows the flush before the exit.
    // (The engine shutting down at the end of a run also ends the application; by then this
    // session has closed the file, so only an application that ends itself logs its exit.)
    director.addEndHook([&events = context_->events()] { events.record("exit"); });
}

HostSession::~HostSession() {
    lifecycle_.reset();
    logRecorder_.reset();
    eventFile_.reset();
    context_.reset();
}

engine::Application& HostSession::createApplication() {
    app_ = glamNativeInit();
    app_->configureSurface(surface_);
    return *app_;
}

bool HostSession::launch(engine::Clock& clock) {
    if (!app_) createApplication();
    lifecycle_ = std::make_unique<engine::Lifecycle>(*app_, *context_, clock);
    if (!lifecycle_->launch()) {
        std::fprintf(stderr, "the application did not start\n");
        return false;
    }
    engine::Platform& platform = context_->platform();
    if (!platform.hasView() && !platform.createView("")) {
        std::fprintf(stderr, "no view could be made to draw into\n");
        return false;
    }
    return true;
}

// A frame the application ended in is not presented: the host is about to close its view.
HostSession::Step HostSession::stepFrame() {
    engine::Director& director = context_->director();
    const uint64_t before = director.frame();
    Step step;
    step.running = lifecycle_->runFrame();
    step.drawn = step.running && director.frame() != before;
    if (step.drawn) {
        if (engine::RenderSurface* surface = context_->platform().surface()) surface->present();
    }
    return step;
}

}  // namespace host
