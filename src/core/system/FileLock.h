#pragma once
// An advisory lock that copies of this program, in any session, take before they change a shared file.
// On POSIX systems it is flock on the folder that holds the file: no file of its own, and anyone who
// may read the folder can take it. On Windows, which locks no folders, it is LockFileEx on a small
// hidden lock file beside the file ("config.ini.lock"), which stays: removing it while another copy
// waits would let two in.

#include <chrono>
#include <cstdint>
#include <filesystem>

namespace pianta {

class FileLock {
  public:
    enum class Outcome {
        Acquired,
        Busy,        // another process held it for the whole wait
        Unavailable, // no lock can be had (the folder cannot be opened, the file system has no locks)
    };

    // Takes the lock for file (which need not exist; a symbolic link counts as the file it names),
    // trying again until wait has passed.
    FileLock(const std::filesystem::path& file, std::chrono::milliseconds wait);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    Outcome outcome() const { return outcome_; }

  private:
    Outcome outcome_ = Outcome::Unavailable;
    // The open folder or lock file: a descriptor, or a HANDLE on Windows; released by the destructor.
    std::intptr_t handle_ = -1;
};

// The file a symbolic link names, as that is the file replaced; file itself when it cannot be told.
std::filesystem::path lockedFileOf(const std::filesystem::path& file);

} // namespace pianta
