// Worker threads under a real resource limit, in a child process: a thread the system cannot start
// fails the one job that needed it, and the process goes on to run the next job once it can.

#include "core/async/WorkerThreads.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

namespace pianta {
namespace {

using namespace std::chrono_literals;

// Runs body in a child process; its exit status, or 128 + the signal that ended it.
int inChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The address space this process has mapped, in bytes (0 when unknown).
rlim_t mappedBytes() {
    std::ifstream statm("/proc/self/statm");
    unsigned long pages = 0;
    statm >> pages;
    return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

// Less room than one thread stack takes.
constexpr rlim_t kRoomLeft = 1024 * 1024;
// The stack new threads of the child ask for: larger than any stack that threads of earlier tests
// left in glibc's cache, so the next thread needs a fresh mapping, which the limit refuses.
constexpr size_t kFreshStack = 16 * 1024 * 1024;

TEST(ThreadLimitTest, AThreadTheSystemCannotStartFailsItsJobAndTheProcessGoesOn) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "sanitizers reserve address space of their own";
#endif
    const int status = inChild([] {
        pthread_attr_t fresh;
        if (pthread_attr_init(&fresh) != 0 || pthread_attr_setstacksize(&fresh, kFreshStack) != 0 ||
            pthread_setattr_default_np(&fresh) != 0)
            return 9;
        WorkerThreads runner;
        rlimit normal{};
        if (getrlimit(RLIMIT_AS, &normal) != 0 || mappedBytes() == 0) return 10;
        rlimit tight = normal;
        tight.rlim_cur = mappedBytes() + kRoomLeft;
        if (setrlimit(RLIMIT_AS, &tight) != 0) return 11;
        if (runner.post([](std::stop_token) {})) return 12; // no thread could start: refused, no abort
        if (runner.threadCount() != 0) return 13;

        if (setrlimit(RLIMIT_AS, &normal) != 0) return 14;
        std::atomic<bool> ran = false;
        if (!runner.post([&ran](std::stop_token) { ran = true; })) return 15;
        for (int i = 0; i < 500 && !ran; ++i)
            std::this_thread::sleep_for(10ms);
        return ran ? 0 : 16;
    });
    EXPECT_EQ(status, 0) << "9..16: the step that failed; above 128: ended by a signal";
}

} // namespace
} // namespace pianta
