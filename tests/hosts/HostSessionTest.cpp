#include "hosts/common/HostSession.h"

#include <gtest/gtest.h>

#include "engine/core/Platform.h"
#include "engine/render/RenderSurface.h"
#include "engine/scene/Director.h"

namespace host {
namespace {

// A view whose frames are only counted: what the session presents, and when.
class CountingSurface final : public engine::RenderSurface {
public:
    engine::Size pixelSize() const override { return {90, 160}; }
    void present() override { ++presents; }
    engine::Image readPixels() override { return {}; }
    std::shared_ptr<engine::GlDevice> device() const override { return nullptr; }
    std::shared_ptr<engine::RenderTarget> windowTarget() const override { return nullptr; }
    int presents = 0;
};

class CountingPlatform final : public engine::Platform {
public:
    explicit CountingPlatform(CountingSurface& surface) : surface_(surface) {}
    engine::RenderSurface* surface() const override { return &surface_; }

private:
    CountingSurface& surface_;
};

// One step is one frame, presented when drawn; held still in the background it draws and
// presents nothing yet keeps running; once the application has ended, stepping says so and
// presents nothing more. A callback-driven host relies on exactly this.
TEST(HostSessionTest, EachStepRunsOneFrameAndPresentsWhatItDrew) {
    HostSession::Options options;
    options.windowSize = {90, 160};
    HostSession session(options);
    CountingSurface surface;
    session.context().setPlatform(std::make_unique<CountingPlatform>(surface));
    session.createApplication();
    engine::FixedClock clock;
    ASSERT_TRUE(session.launch(clock));
    engine::Director& director = session.context().director();

    struct Expect {
        const char* what;
        bool running, drawn;
        uint64_t frame;
        int presents;
    };
    auto expectStep = [&](const Expect& e) {
        SCOPED_TRACE(e.what);
        HostSession::Step step = session.stepFrame();
        EXPECT_EQ(step.running, e.running);
        EXPECT_EQ(step.drawn, e.drawn);
        EXPECT_EQ(director.frame(), e.frame);
        EXPECT_EQ(surface.presents, e.presents);
    };
    expectStep({"first frame", true, true, 1, 1});
    expectStep({"second frame", true, true, 2, 2});
    session.lifecycle().enterBackground();
    expectStep({"in the background", true, false, 2, 2});
    expectStep({"still in the background", true, false, 2, 2});
    session.lifecycle().enterForeground();
    expectStep({"back in front", true, true, 3, 3});
    director.end();
    expectStep({"ended", false, false, 3, 3});
}

}  // namespace
}  // namespace host
