#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "FilesTestSupport.h"
#include "engine/files/FileIo.h"
#include "engine/files/Plist.h"
#include "engine/files/SettingsStore.h"

namespace engine {
namespace {

using testing_files::ScratchDir;

// Large enough that a write takes a while, and different for every round, so that a file
// mixing two rounds (or cut short) cannot pass for either.
std::string payloadFor(int round) {
    std::string text;
    std::string piece = str("round ", round, "; ");
    while (text.size() < 16 * 1024) text += piece;
    return text;
}

// The child: set and flush round after round, and report each flushed round on `out`,
// until it is killed.
[[noreturn]] void runChild(const std::filesystem::path& file, int out) {
    SettingsStore store(file);
    int round = store.getInt("round");
    for (;;) {
        ++round;
        store.setInt("round", round);
        store.setString("payload", payloadFor(round));
        if (!store.flush()) _exit(3);
        if (::write(out, &round, sizeof round) != sizeof round) _exit(4);
    }
}

// The rounds the child reported as flushed, the last one.
int lastReported(int in, int previous) {
    int round = 0;
    while (::read(in, &round, sizeof round) == sizeof round) previous = std::max(previous, round);
    return previous;
}

TEST(SettingsCrash, AFlushedStateSurvivesAKillAtAnyMoment) {
    ScratchDir scratch;
    const std::filesystem::path file = scratch / "settings.plist";
    std::mt19937 random(7);  // fixed, so that a failure repeats
    std::uniform_int_distribution<int> delayUs(0, 20000);
    int flushed = 0;  // the last round any child reported flushed

    for (int kill = 0; kill < 40; ++kill) {
        SCOPED_TRACE(str("kill ", kill, ", last flushed round ", flushed));
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            runChild(file, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped by itself with status " << status;
        flushed = lastReported(pipeFds[0], flushed);
        ::close(pipeFds[0]);

        // Read the file directly, so that this check never moves it aside.
        ReadError readError;
        auto bytes = readWholeFile(file, kMaxPlistBytes, &readError);
        if (!bytes) {
            ASSERT_TRUE(readError.missing && flushed == 0) << readError.message;
            continue;
        }
        PlistError parseError;
        auto value = parsePlist(*bytes, "settings.plist", &parseError);
        ASSERT_TRUE(value) << "torn file: " << parseError.describe();
        int round = value->intAt("round");
        // Old or new: the round reported last, or the next one if the kill fell between its
        // rename and its report.
        EXPECT_GE(round, flushed);
        EXPECT_LE(round, flushed + 1);
        EXPECT_EQ(value->stringAt("payload"), payloadFor(round));
        flushed = std::max(flushed, round);
    }
    EXPECT_GT(flushed, 0) << "no child ever flushed: the test checked nothing";
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path())) {
        EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
    }
}

}  // namespace
}  // namespace engine
