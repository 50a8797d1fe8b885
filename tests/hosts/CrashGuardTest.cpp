/*
 * Checks that a guarded run is reported and ended properly when it crashes, fails or loses its
 * runner. The first two tests capture standard error around CrashGuard::run and compare the
 * returned status and the added message. The last one forks a runner, learns the guarded process's
 * id through a pipe, kills the runner and polls until that process is gone.
 */
#include "hosts/runner/CrashGuard.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

using runner::CrashGuard;

TEST(CrashGuard, ACrashEndsTheRunWithItsLine) {
    ::testing::internal::CaptureStderr();
    int status = CrashGuard::run("play.run", [](const CrashGuard::Child& child) {
        child.progress(3);
        child.progress(7);
        std::abort();
        // Never reached, but it gives the lambda its int result.
        return 0;
    });
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(status, 0);
    EXPECT_NE(err.find("play.run:7: crashed"), std::string::npos) << err;
}

TEST(CrashGuard, StatusPassesThroughAndOnlyUnexplainedFailuresAreReported) {
    struct Case {
        int exitStatus;
        bool reported;
        const char* message;  // what the guard adds; empty for nothing
    };
    for (const Case& c : {Case{0, false, ""}, Case{1, true, ""},
                          Case{1, false, "play.run:2: the run failed (exit status 1)"}}) {
        ::testing::internal::CaptureStderr();
        int status = CrashGuard::run("play.run", [&c](const CrashGuard::Child& child) {
            child.progress(2);
            if (c.reported) child.reported();
            return c.exitStatus;
        });
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.exitStatus);
        if (*c.message) {
            EXPECT_NE(err.find(c.message), std::string::npos) << err;
        } else {
            EXPECT_EQ(err, "");
        }
    }
}

// Running or sleeping; a zombie (ended, waiting for a parent to reap it) counts as ended.
bool alive(pid_t pid) {
    std::ostringstream read;
    read << std::ifstream("/proc/" + std::to_string(pid) + "/stat").rdbuf();
    std::string text = read.str();
    // The state letter follows the process name, which may itself contain brackets, so the last
    // one is searched for. In "4321 (play) S 1" it is at index 10 and the state at 12. A process
    // that no longer exists leaves the text empty and counts as ended.
    size_t close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z';
}

TEST(CrashGuard, KillingTheRunnerEndsItsRun) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t runner = ::fork();
    ASSERT_GE(runner, 0);
    if (runner == 0) {  // the runner: its guarded child reports its pid, then plays forever
        CrashGuard::run("play.run", [&](const CrashGuard::Child&) {
            pid_t self = ::getpid();
            if (::write(pipeFds[1], &self, sizeof self) != sizeof self) return 1;
            for (;;) ::pause();
        });
        ::_exit(0);
    }
    // Waiting for the id ensures that the guarded process is running before its runner is killed.
    pid_t play = 0;
    ASSERT_EQ(::read(pipeFds[0], &play, sizeof play), static_cast<ssize_t>(sizeof play));
    ::kill(runner, SIGKILL);
    ::waitpid(runner, nullptr, 0);
    bool gone = false;
    // The run is not this process's child, so waitpid cannot wait for it. Polling allows about 2
    // seconds: 200 tries, 10 ms apart.
    for (int i = 0; i < 200 && !gone; ++i) {
        gone = !alive(play);
        if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(gone) << "the run outlived the runner";
    if (!gone) ::kill(play, SIGKILL);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
}

}  // namespace
