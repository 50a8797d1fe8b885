#include "engine/base/HeapPolicy.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/app/Lifecycle.h"
#include "engine/core/Context.h"

namespace {

// A photo's pixels at 1080 x 1920, the size of each block a press and its save ask for.
constexpr size_t kPicture = size_t(1080) * 1920 * 4;
constexpr long kPicturePages = long(kPicture / 4096);

long pageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

long residentKb() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// One photo as the game and its benchmark make it: the capture's texture, its pixels, the
// save's rows and a read-back, each written whole, then all freed (in varying order).
void onePhoto(int round) {
    std::vector<void*> blocks;
    for (int i = 0; i < 4; ++i) {
        void* block = std::malloc(kPicture);
        std::memset(block, round + i, kPicture);
        asm volatile("" : : "r"(block) : "memory");  // written for real, not optimised away
        blocks.push_back(block);
    }
    if (round % 2) std::reverse(blocks.begin(), blocks.end());
    for (void* block : blocks) std::free(block);
}

class NothingToDo : public engine::Application {
public:
    bool onLaunched() override { return true; }
    void onBackground() override {}
    void onForeground() override {}
};

struct PhotoAfterPhoto {
    bool applied = false;  // the allocator took the policy
    long worstFaults = 0;  // the most page faults of a photo after the first two
    long releasedKb = 0;   // what resident memory fell by when the app went to the background
};

// In a child process, so that this process's allocator keeps its own policy (and the test
// program's own, which has freed nothing large, is where each child starts): a context made
// as a host makes it, then photo after photo, then the app sent to the background.
PhotoAfterPhoto photoAfterPhoto(bool keepLargeBlocks) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        PhotoAfterPhoto result;
        {
            engine::Context::Config config;
            config.keepLargeBlocksForReuse = keepLargeBlocks;
            engine::Context context(config);
            for (int round = 0; round < 8; ++round) {
                const long before = pageFaults();
                onePhoto(round);
                if (round >= 2)
                    result.worstFaults = std::max(result.worstFaults, pageFaults() - before);
            }
            // Asked only now, so that the photos show what the context settled (asking again
            // changes nothing where it did).
            result.applied = keepLargeBlocks && engine::keepLargeBlocksForReuse();
            NothingToDo app;
            engine::FixedClock clock;
            engine::Lifecycle lifecycle(app, context, clock);
            const long beforeBackground = residentKb();
            lifecycle.enterBackground();
            result.releasedKb = beforeBackground - residentKb();
        }
        const bool sent = write(pipeEnds[1], &result, sizeof result) == sizeof result;
        _exit(sent ? 0 : 1);
    }
    close(pipeEnds[1]);
    PhotoAfterPhoto result;
    const bool received = read(pipeEnds[0], &result, sizeof result) == sizeof result;
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(received && WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return result;
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GLAM_OWN_ALLOCATOR 1  // the sanitizer's: it maps large blocks afresh whatever is set
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
#define GLAM_OWN_ALLOCATOR 1
#endif

#if defined(GLAM_OWN_ALLOCATOR)
constexpr bool kPolicyTakes = false;
#else
constexpr bool kPolicyTakes = true;
#endif

TEST(HeapPolicyTest, PhotoAfterPhotoLandsOnPagesAlreadyInTheProcess) {
    const PhotoAfterPhoto kept = photoAfterPhoto(true);
    ASSERT_EQ(kept.applied, kPolicyTakes);
    if (!kPolicyTakes) GTEST_SKIP() << "this allocator keeps a policy of its own";
    // Four pictures a photo: fresh pages would be about 8,000 faults.
    EXPECT_LT(kept.worstFaults, 64);
    // What was kept free goes back when the app is sent away: most of the four pictures.
    EXPECT_GT(kept.releasedKb, long(3 * kPicture / 1024));

    // The allocator left to its own rule hands the same photo fresh pages, photo after photo:
    // what the policy is for. (If this fails, the rule changed and the policy may be moot.)
    const PhotoAfterPhoto left = photoAfterPhoto(false);
    EXPECT_GT(left.worstFaults, kPicturePages);
}

}  // namespace
