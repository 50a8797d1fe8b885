#include "hosts/runner/CrashGuard.h"

#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace runner {
namespace {

struct Shared {
    std::atomic<int> line{0};
    std::atomic<bool> reported{false};
};

}  // namespace

int CrashGuard::run(const std::string& scriptName, const std::function<int(const Child&)>& play) {
    void* memory =
        mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {  // no guard possible: play in this process
        return play({[](int) {}, [] {}});
    }
    auto* shared = new (memory) Shared;
    std::fflush(nullptr);
    pid_t parent = getpid();
    pid_t child = fork();
    if (child == 0) {
        // A run outlives nobody: when the parent ends (killed, or its terminal closed), the
        // kernel ends the child too. A parent that is gone already is caught by the check.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(1);
        int status = play(
            {[shared](int line) { shared->line = line; }, [shared] { shared->reported = true; }});
        std::fflush(nullptr);
        std::exit(status);
    }
    int status = 0;
    bool waited = child > 0 && waitpid(child, &status, 0) == child;
    int line = shared->line;
    bool reported = shared->reported;
    shared->~Shared();
    munmap(memory, sizeof(Shared));
    if (!waited) {
        std::fprintf(stderr, "%s: cannot start the run\n", scriptName.c_str());
        return 1;
    }
    if (WIFEXITED(status) && (WEXITSTATUS(status) == 0 || reported)) return WEXITSTATUS(status);
    std::string where = line > 0 ? std::to_string(line) : std::string("start-up");
    if (WIFSIGNALED(status)) {
        std::fprintf(stderr, "%s:%s: crashed (%s)\n", scriptName.c_str(), where.c_str(),
                     strsignal(WTERMSIG(status)));
        return 128 + WTERMSIG(status);
    }
    std::fprintf(stderr, "%s:%s: the run failed (exit status %d)\n", scriptName.c_str(),
                 where.c_str(), WEXITSTATUS(status));
    return WEXITSTATUS(status);
}

}  // namespace runner
