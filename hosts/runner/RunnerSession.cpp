/*
 * Starts one run of the game: it turns a setup into host options, opens the session, installs
 * recording audio, the scripted Java side and the runner's platform on the context, and only then
 * creates and launches the application. A null result means the event log could not be opened or
 * the launch failed. capture() reads back the surface the platform made.
 */
#include "hosts/runner/RunnerSession.h"

#include <cstdio>

#include "engine/audio/RecordingAudio.h"
#include "engine/base/EventLog.h"
#include "engine/bridge/Bridge.h"
#include "engine/core/Context.h"
#include "hosts/runner/RunnerPlatform.h"
#include "hosts/runner/ScriptedJavaSide.h"

namespace runner {

std::unique_ptr<RunnerSession> RunnerSession::launch(const Setup& setup) {
    std::unique_ptr<RunnerSession> self(new RunnerSession());
    host::HostSession::Options options;
    options.windowSize = {static_cast<float>(setup.size.width),
                          static_cast<float>(setup.size.height)};
    options.seed = setup.seed;
    options.assetRoot = setup.assets;
    options.writableDir = setup.out;
    options.eventLog = setup.out / "events.jsonl";
    options.appendEventLog = setup.relaunch;
    options.workerThreads = setup.workerThreads;
    self->session_ = std::make_unique<host::HostSession>(options);
    if (!self->session_->eventLogOpen()) {
        std::fprintf(stderr, "cannot write %s\n", options.eventLog.c_str());
        return nullptr;
    }
    engine::Context& ctx = self->session_->context();
    if (setup.relaunch) ctx.events().record("relaunch");
    ctx.setAudio(std::make_unique<engine::RecordingAudio>());
    auto javaSide = std::make_unique<ScriptedJavaSide>(ctx.bridge());
    // Ownership moves to the bridge just below, so the raw pointer is taken first; the platform
    // then borrows the ads through it.
    self->javaSide_ = javaSide.get();
    ctx.bridge().setTransport(std::move(javaSide));
    auto platform = std::make_unique<RunnerPlatform>(&self->javaSide_->ads());
    self->view_ = platform.get();
    ctx.setPlatform(std::move(platform));
    self->session_->createApplication();
    if (!self->session_->launch(self->clock_)) return nullptr;
    return self;
}

RunnerSession::~RunnerSession() = default;

std::optional<engine::Image> RunnerSession::capture() {
    // No surface exists until createView() has made one, so an earlier capture yields nothing.
    if (!view_->surface()) return std::nullopt;
    return view_->surface()->readPixels();
}

}  // namespace runner
