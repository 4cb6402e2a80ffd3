#include "core/system/StartupResources.h"

#include <QtGlobal>

#include <algorithm>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace pianta {
namespace {

#ifndef Q_OS_WIN

// Raises the soft descriptor limit to at least what is needed when the hard one allows it.
void raiseDescriptorLimit() {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
    // Descriptors already open count against the limit too; a generous target covers them.
    const rlim_t wanted = 4 * static_cast<rlim_t>(kNeededDescriptors);
    // The limit is only ever raised; the hard limit caps it, as an unprivileged process cannot go
    // beyond that.
    if (limit.rlim_cur >= wanted) return;
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

// Holds the descriptors all at once, since opening and closing them one by one would never meet
// the limit. The count stops at kNeededDescriptors.
int freeDescriptors() {
    raiseDescriptorLimit();
    std::vector<int> taken;
    while (static_cast<int>(taken.size()) < kNeededDescriptors) {
        const int descriptor = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        if (descriptor < 0) {
            // No standard error to copy: any descriptor will do.
            const int opened = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            // Neither way gives another descriptor: what was taken so far is the answer.
            if (opened < 0) break;
            taken.push_back(opened);
            continue;
        }
        taken.push_back(descriptor);
    }
    for (const int descriptor : taken)
        ::close(descriptor);
    return static_cast<int>(taken.size());
}

#else

int freeDescriptors() {
    return kNeededDescriptors;
}

#endif

#ifndef Q_OS_WIN

// Where the threads of the count wait until all of them have started.
struct StartGate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
};

void* waitAtGate(void* gate) {
    auto& waiting = *static_cast<StartGate*>(gate);
    std::unique_lock lock(waiting.mutex);
    waiting.opened.wait(lock, [&waiting] { return waiting.open; });
    return nullptr;
}

// Threads that all run at once, so that each counts against the limit. POSIX threads: a starved start
// must be told, also in a build with the sanitizers, whose check of a std::thread's state object needs a
// descriptor (a pipe) that a process out of descriptors does not have.
int freeThreads() {
    StartGate gate;
    std::vector<pthread_t> started;
    started.reserve(kNeededThreads);
    for (int i = 0; i < kNeededThreads; ++i) {
        pthread_t thread{};
        if (::pthread_create(&thread, nullptr, &waitAtGate, &gate) != 0) break;
        started.push_back(thread);
    }
    {
        const std::lock_guard lock(gate.mutex);
        gate.open = true;
    }
    gate.opened.notify_all();
    for (const pthread_t thread : started)
        ::pthread_join(thread, nullptr);
    return static_cast<int>(started.size());
}

#else

// Threads that all run at once, so that each counts against the limit.
int freeThreads() {
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::vector<std::thread> started;
    for (int i = 0; i < kNeededThreads; ++i) {
        try {
            started.emplace_back([released] { released.wait(); });
        } catch (const std::system_error&) {
            break;
        }
    }
    release.set_value();
    for (std::thread& thread : started)
        thread.join();
    return static_cast<int>(started.size());
}

#endif

} // namespace

StartupResources probeStartupResources() {
    // Braces evaluate left to right, so the descriptors are closed again before the first thread
    // starts.
    return {freeDescriptors(), freeThreads()};
}

StartupVerdict startupVerdict(const StartupResources& resources) {
    if (resources.freeDescriptors >= kNeededDescriptors && resources.freeThreads >= kNeededThreads)
        return StartupVerdict::Run;
    // Too little for a normal run, but enough for the lower window limits; both must hold.
    if (resources.freeDescriptors >= kWindowDescriptors && resources.freeThreads >= kWindowThreads)
        return StartupVerdict::TellInABox;
    return StartupVerdict::TellOnStderr;
}

std::string startupShortageText(const StartupResources& resources) {
    std::string text = "系统资源不足，青鸾片台无法启动：";
    if (resources.freeDescriptors < kNeededDescriptors)
        text += "还能打开的文件只有 " + std::to_string(resources.freeDescriptors) + " 个（至少需要 " +
                std::to_string(kNeededDescriptors) + " 个，见 ulimit -n）；";
    if (resources.freeThreads < kNeededThreads)
        text += "还能创建的线程只有 " + std::to_string(resources.freeThreads) + " 个（至少需要 " +
                std::to_string(kNeededThreads) + " 个，见 ulimit -u）；";
    constexpr std::string_view kSeparator = "；";
    // Each clause ends with the separator, so the last one is cut before the full stop. It takes
    // several bytes in UTF-8, hence its size and not one character.
    if (text.ends_with(kSeparator)) text.erase(text.size() - kSeparator.size());
    return text + "。请放宽限制后再启动。";
}

} // namespace pianta
