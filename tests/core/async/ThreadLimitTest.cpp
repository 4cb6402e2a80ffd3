// Worker threads under a real resource limit, in a child process: a thread the system cannot start
// fails the one job that needed it, and the process goes on to run the next job once it can.

#include "core/async/TaskRunner.h"

#include <gtest/gtest.h>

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

// Less room than one thread stack takes (glibc gives a thread 2 MiB at the least).
constexpr rlim_t kRoomLeft = 1024 * 1024;

TEST(ThreadLimitTest, AThreadTheSystemCannotStartFailsItsJobAndTheProcessGoesOn) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "sanitizers reserve address space of their own";
#endif
    const int status = inChild([] {
        TaskRunner runner;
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
    EXPECT_EQ(status, 0) << "10..16: the step that failed; above 128: ended by a signal";
}

} // namespace
} // namespace pianta
