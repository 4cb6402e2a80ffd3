/*
 * Reads, writes, lists and removes entries of a folder without following a symbolic link at the
 * folder's own name or at the entry's. These operations first open the folder, then work relative
 * to that descriptor, so replacing the folder's path midway cannot divert them. Reading judges the
 * file by its open descriptor, and writing goes through a temporary file renamed into place. The
 * only state kept between calls is the per-thread random generator for temporary names.
 */
#include "core/system/OwnFiles.h"

#include "core/config/DataLocation.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <random>
#include <system_error>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pianta {
namespace {

namespace fs = std::filesystem;

// A descriptor closed when it goes.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    // Taking the descriptor through release() leaves -1 in the other object, so the same number is
    // not closed twice. When fd_ is -1 no system call runs here, so errno from a failed open
    // survives the assignment in writeOwnFile.
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.release();
        return *this;
    }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

// Expects a call that returns a negative value and sets errno on failure. Only EINTR repeats it;
// other errors reach the caller with errno intact.
template <typename Call> auto retryingInterrupted(Call call) {
    for (;;) {
        const auto result = call();
        if (result >= 0 || errno != EINTR) return result;
    }
}

// The folder itself, never through a link. Close-on-exec throughout: a browser started by this
// program must inherit none of these.
Descriptor openFolder(const fs::path& folder) {
    // O_NOFOLLOW covers the last component only; links among the parent folders are followed.
    return Descriptor(retryingInterrupted(
        [&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); }));
}

EntryKind kindOf(mode_t mode) {
    if (S_ISREG(mode)) return EntryKind::Regular;
    if (S_ISLNK(mode)) return EntryKind::Link;
    return EntryKind::Other;
}

fs::file_time_type writtenAt(const struct stat& status) {
    const auto since =
        std::chrono::seconds(status.st_mtim.tv_sec) + std::chrono::nanoseconds(status.st_mtim.tv_nsec);
    return std::chrono::file_clock::from_sys(std::chrono::sys_time<std::chrono::nanoseconds>(since));
}

bool isFolder(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = retryingInterrupted([&] { return ::write(fd, data, size); });
        if (written <= 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

std::string unfinishedName(const std::string& name) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    // The range is inclusive: 62 characters and the terminating NUL make 63 bytes, so the last
    // index is 61.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string unfinished = name + '.';
    for (std::size_t i = 0; i < kUnfinishedSuffixLength; ++i)
        unfinished.push_back(kLetters[pick(random)]);
    return unfinished;
}

// Attempts at a free name for the new file before giving up.
constexpr int kUnfinishedNameAttempts = 16;

} // namespace

EntryKind entryKind(const fs::path& path) {
    struct stat status {};
    // With ENOTDIR a parent is no folder, so nothing can be at path; other errors, such as missing
    // permission, give Other.
    if (::lstat(path.c_str(), &status) != 0)
        return errno == ENOENT || errno == ENOTDIR ? EntryKind::Missing : EntryKind::Other;
    return kindOf(status.st_mode);
}

std::vector<OwnEntry> listOwnFolder(const fs::path& folder) {
    std::vector<OwnEntry> entries;
    Descriptor dir = openFolder(folder);
    if (!dir.valid()) return entries;
    // closedir also closes the descriptor given to fdopendir, so the stream gets a duplicate and
    // dir stays open for fstatat.
    const int listed = ::dup(dir.get());
    DIR* stream = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!stream) {
        if (listed >= 0) ::close(listed);
        return entries;
    }
    while (const dirent* entry = ::readdir(stream)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat status {};
        if (::fstatat(dir.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
        OwnEntry& own = entries.emplace_back();
        own.name = name;
        own.kind = kindOf(status.st_mode);
        if (own.kind == EntryKind::Regular) {
            own.bytes = static_cast<std::uint64_t>(status.st_size);
            own.written = writtenAt(status);
        }
    }
    ::closedir(stream);
    return entries;
}

bool ensureOwnFolder(const fs::path& folder) {
    struct stat status {};
    if (::lstat(folder.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) return true;
        if (!S_ISLNK(status.st_mode) || ::unlink(folder.c_str()) != 0) return false;
    }
    // isFolder looks again without following a link, so true means a real folder was found there.
    return ensureFolderOf(folder / "entry") && isFolder(folder);
}

OwnRead readOwnFile(const fs::path& folder, const std::string& name, std::uint64_t maxBytes, bool touch) {
    Descriptor dir = openFolder(folder);
    if (!dir.valid()) return {errno == ENOENT ? OwnReadRefusal::Missing : OwnReadRefusal::Failed, {}};
    // Not blocking: a FIFO opens at once, and is refused by its kind below.
    Descriptor file(retryingInterrupted(
        [&] { return ::openat(dir.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC); }));
    if (!file.valid()) {
        if (errno == ENOENT) return {OwnReadRefusal::Missing, {}};
        struct stat status {};
        if (::fstatat(dir.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(status.st_mode)) {
            ::unlinkat(dir.get(), name.c_str(), 0);
            return {OwnReadRefusal::Link, {}};
        }
        return {OwnReadRefusal::Failed, {}};
    }
    struct stat status {};
    // Asked of the open descriptor, so kind and size belong to the file being read even if its
    // name is replaced meanwhile.
    if (::fstat(file.get(), &status) != 0) return {OwnReadRefusal::Failed, {}};
    if (!S_ISREG(status.st_mode)) return {OwnReadRefusal::NotRegular, {}};
    if (static_cast<std::uint64_t>(status.st_size) > maxBytes) return {OwnReadRefusal::TooLarge, {}};
    // What the file holds now, up to one byte past the bound: it may have grown since fstat.
    QByteArray bytes(static_cast<qsizetype>(status.st_size), Qt::Uninitialized);
    qsizetype filled = 0;
    std::array<char, 1> past{};
    for (;;) {
        // With a size of 10, reads fill those 10 bytes and then ask for one more into past: a
        // count of 0 is the end, while a byte there means the file has grown and gives TooLarge.
        char* into = filled < bytes.size() ? bytes.data() + filled : past.data();
        const std::size_t room = filled < bytes.size() ? static_cast<std::size_t>(bytes.size() - filled) : 1;
        const ssize_t count = retryingInterrupted([&] { return ::read(file.get(), into, room); });
        if (count < 0) return {OwnReadRefusal::Failed, {}};
        if (count == 0) break;
        if (filled >= bytes.size()) return {OwnReadRefusal::TooLarge, {}};
        filled += count;
    }
    // A file that shrank after fstat ends early; this cuts off the uninitialised tail.
    bytes.truncate(filled);
    if (touch) ::futimens(file.get(), nullptr);
    return {OwnReadRefusal::None, std::move(bytes)};
}

int writeOwnFile(const fs::path& folder, const std::string& name, const QByteArray& bytes) {
    Descriptor dir = openFolder(folder);
    if (!dir.valid()) return errno;
    std::string unfinished;
    Descriptor file;
    for (int attempt = 0; attempt < kUnfinishedNameAttempts && !file.valid(); ++attempt) {
        unfinished = unfinishedName(name);
        // O_EXCL makes a taken name fail with EEXIST, which alone leads to another random name;
        // other errors return at once.
        file = Descriptor(retryingInterrupted([&] {
            return ::openat(dir.get(), unfinished.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        }));
        if (!file.valid() && errno != EEXIST) return errno;
    }
    if (!file.valid()) return EEXIST;
    int error = 0;
    // The data is flushed before the rename, so name is not switched to content still waiting to
    // reach the disk. EIO replaces an errno of 0, because 0 would report success.
    if (!writeAll(file.get(), bytes.constData(), static_cast<std::size_t>(bytes.size())) ||
        ::fdatasync(file.get()) != 0)
        error = errno != 0 ? errno : EIO;
    // close can report a late write error, so it comes before the rename; release() keeps the
    // destructor from closing the number again.
    if (::close(file.release()) != 0 && error == 0) error = errno;
    if (error == 0 && ::renameat(dir.get(), unfinished.c_str(), dir.get(), name.c_str()) != 0) error = errno;
    if (error != 0) ::unlinkat(dir.get(), unfinished.c_str(), 0);
    return error;
}

void removeOwnEntry(const fs::path& folder, const std::string& name) {
    Descriptor dir = openFolder(folder);
    // Without AT_REMOVEDIR a subfolder is not removed. Failures are ignored, so an entry already
    // gone is no error.
    if (dir.valid()) ::unlinkat(dir.get(), name.c_str(), 0);
}

} // namespace pianta
