// A phone kills a backgrounded application without ending it: whatever was set before it
// went to the background must be on the disk by then. The application here runs in a child
// process that is killed (SIGKILL, nothing runs after it) while in the background; the
// settings are then read back from its file.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/app/Lifecycle.h"
#include "engine/core/Context.h"
#include "engine/core/Platform.h"
#include "engine/files/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/StillApplication.h"

namespace {

using glamtest::StillApplication;

// The child: plays a few frames, sets the first settings, goes to the background and back,
// sets the rest, goes to the background again, tells the parent and waits to be killed.
[[noreturn]] void playUntilKilled(const std::filesystem::path& folder, int ready) {
    engine::Context::Config config;
    config.writableDir = folder;
    engine::Context ctx(config);
    StillApplication app;
    engine::FixedClock clock;
    engine::Lifecycle life(app, ctx, clock);
    if (!life.launch()) _exit(3);
    engine::SettingsStore& settings = ctx.settings();
    life.runFrame();
    settings.setBool("Rate us", true);
    settings.setBool("FBLike", true);
    settings.setInt("MM Dialog", 3);
    life.enterBackground();
    life.enterForeground();
    life.runFrame();
    settings.setInt("Caharacter", 2);
    settings.setBool("2nd Session", true);
    settings.setInt("MM Dialog", 4);  // a later write of a key flushed before
    life.enterBackground();
    char byte = 1;
    if (::write(ready, &byte, 1) != 1) _exit(4);
    for (;;) ::pause();
}

TEST(BackgroundKill, EverySettingWrittenBeforeTheBackgroundSurvivesAKill) {
    glamtest::ScratchDir scratch;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        playUntilKilled(scratch.path(), fds[1]);
    }
    ::close(fds[1]);
    char byte = 0;
    ASSERT_EQ(::read(fds[0], &byte, 1), 1) << "the child ended before reaching the background";
    ::close(fds[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    engine::SettingsStore settings(scratch / "settings.plist");
    EXPECT_TRUE(settings.getBool("Rate us"));
    EXPECT_TRUE(settings.getBool("FBLike"));
    EXPECT_EQ(settings.getInt("MM Dialog"), 4);
    EXPECT_EQ(settings.getInt("Caharacter"), 2);
    EXPECT_TRUE(settings.getBool("2nd Session"));
}

}  // namespace
