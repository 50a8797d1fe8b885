#include "hosts/runner/CrashGuard.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using runner::CrashGuard;

TEST(CrashGuard, ACrashEndsTheRunWithItsLine) {
    ::testing::internal::CaptureStderr();
    int status = CrashGuard::run("play.run", [](const CrashGuard::Child& child) {
        child.progress(3);
        child.progress(7);
        std::abort();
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

}  // namespace
