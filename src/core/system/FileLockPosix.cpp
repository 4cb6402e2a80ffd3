#include "core/system/FileLock.h"

#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace pianta {
namespace {

// How often a busy lock is tried again: a writer holds it for the few milliseconds of one save.
constexpr std::chrono::milliseconds kRetryInterval{5};

} // namespace

std::filesystem::path lockedFileOf(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::path target = std::filesystem::weakly_canonical(file, error);
    return error ? file : target;
}

FileLock::FileLock(const std::filesystem::path& file, std::chrono::milliseconds wait) {
    // The folder, opened for reading only: flock needs no more, so copies run by two users of a shared
    // folder exclude each other too. Close-on-exec: a browser started by this program must not hold it.
    std::filesystem::path folder = lockedFileOf(file).parent_path();
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if ((error != EWOULDBLOCK && error != EINTR) || std::chrono::steady_clock::now() >= deadline) {
            outcome_ = error == EWOULDBLOCK ? Outcome::Busy : Outcome::Unavailable;
            ::close(fd);
            return;
        }
        std::this_thread::sleep_for(kRetryInterval);
    }
    handle_ = fd;
    outcome_ = Outcome::Acquired;
}

FileLock::~FileLock() {
    // Closing the descriptor releases the lock.
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

} // namespace pianta
