#include "core/system/FileLock.h"

#include <string_view>
#include <thread>

#include <windows.h>

namespace pianta {
namespace {

// How often a busy lock is tried again: a writer holds it for the few milliseconds of one save.
constexpr std::chrono::milliseconds kRetryInterval{5};

constexpr std::wstring_view kLockFileSuffix = L".lock";

} // namespace

std::filesystem::path lockedFileOf(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::path target = std::filesystem::weakly_canonical(file, error);
    return error ? file : target;
}

FileLock::FileLock(const std::filesystem::path& lockedFile, std::chrono::milliseconds wait) {
    std::filesystem::path lockFile = lockedFileOf(lockedFile);
    lockFile += kLockFileSuffix;
    // Shared for reading, writing and deletion: the lock is the byte range below, not the open. The
    // file is hidden: it is the program's, not one of the user's files beside config.ini.
    const HANDLE file =
        CreateFileW(lockFile.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    // One an earlier version left visible is hidden now.
    if (const DWORD attributes = GetFileAttributesW(lockFile.c_str());
        attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_HIDDEN))
        SetFileAttributesW(lockFile.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN);
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        OVERLAPPED start{};
        if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start)) break;
        const DWORD error = GetLastError();
        if (error != ERROR_LOCK_VIOLATION || std::chrono::steady_clock::now() >= deadline) {
            outcome_ = error == ERROR_LOCK_VIOLATION ? Outcome::Busy : Outcome::Unavailable;
            CloseHandle(file);
            return;
        }
        std::this_thread::sleep_for(kRetryInterval);
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
    outcome_ = Outcome::Acquired;
}

FileLock::~FileLock() {
    // Closing the handle releases the lock.
    if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

} // namespace pianta
