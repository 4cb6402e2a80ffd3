#include "core/system/InstanceMarker.h"

#include <QStandardPaths>
#include <QString>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdio>

namespace pianta {

namespace {

// name with "/", "%" and control characters percent-encoded.
std::string escapedName(const std::string& name) {
    std::string file;
    for (unsigned char c : name) {
        if (c == '/' || c == '%' || c < 0x20 || c == 0x7F) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            file += escaped;
        } else {
            file += static_cast<char>(c);
        }
    }
    return file;
}

} // namespace

std::string instanceMarkerFileName(const std::string& name) {
    return escapedName(name) + ".lock";
}

#ifdef Q_OS_WIN

std::string instanceChannelName(const std::string& name) {
    // A pipe name may hold any character but the backslash.
    std::string pipe = "pianta-";
    for (const char c : escapedName(name)) {
        if (c == '\\')
            pipe += "%5C";
        else
            pipe += c;
    }
    return pipe;
}

struct InstanceMarker::Handle {
    HANDLE event = nullptr;
    ~Handle() {
        if (event) CloseHandle(event);
    }
};

std::unique_ptr<InstanceMarker> InstanceMarker::acquire(const std::string& name, Outcome& outcome) {
    // A backslash would name a kernel object namespace; it and the escape character are escaped.
    std::string objectName;
    for (const char c : name) {
        if (c == '\\')
            objectName += "%5C";
        else if (c == '%')
            objectName += "%25";
        else
            objectName += c;
    }
    const std::wstring wideName = QString::fromStdString(objectName).toStdWString();
    // Auto-reset, not signalled; it is never signalled or waited on, only its existence counts.
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, wideName.c_str());
    if (!event) {
        // An object of that name that this process may not open: run unguarded rather than refuse.
        outcome = Outcome::Unavailable;
        return nullptr;
    }
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(event);
        outcome = Outcome::HeldElsewhere;
        return nullptr;
    }
    auto handle = std::make_unique<Handle>();
    handle->event = event;
    outcome = Outcome::Acquired;
    return std::unique_ptr<InstanceMarker>(new InstanceMarker(std::move(handle)));
}

#else

std::string instanceChannelName(const std::string& name) {
    const QString directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (directory.isEmpty()) return {};
    return directory.toStdString() + "/" + escapedName(name) + ".socket";
}

struct InstanceMarker::Handle {
    int fd = -1;
    std::string path;
    ~Handle() {
        // Removed while still locked, then unlocked by closing: a copy that opened the file just
        // before finds, once it has the lock, that the path no longer names its file, and tries again.
        ::unlink(path.c_str());
        ::close(fd);
    }
};

namespace {

// Opening and locking is retried when the file was removed (by a holder that was ending) between the
// two steps; more retries than this mean the directory is being tampered with.
constexpr int kLockAttempts = 8;

bool SameFile(int fd, const std::string& path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

} // namespace

std::unique_ptr<InstanceMarker> InstanceMarker::acquire(const std::string& name, Outcome& outcome) {
    outcome = Outcome::Unavailable;
    // XDG_RUNTIME_DIR, or a per-user directory that only the user may enter (Qt creates it 0700).
    const QString directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (directory.isEmpty()) return nullptr;
    const std::string path = directory.toStdString() + "/" + instanceMarkerFileName(name);
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        // Close-on-exec: a browser started through this program must not keep the lock after it ends.
        constexpr mode_t kOwnerOnly = 0600;
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kOwnerOnly);
        if (fd < 0) return nullptr;
        // flock belongs to the open file: a second open in this same process is refused as well.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK) outcome = Outcome::HeldElsewhere;
            return nullptr;
        }
        if (!SameFile(fd, path)) {
            ::close(fd);
            continue;
        }
        auto handle = std::make_unique<Handle>();
        handle->fd = fd;
        handle->path = path;
        outcome = Outcome::Acquired;
        return std::unique_ptr<InstanceMarker>(new InstanceMarker(std::move(handle)));
    }
    return nullptr;
}

#endif

InstanceMarker::InstanceMarker(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
InstanceMarker::~InstanceMarker() = default;

} // namespace pianta
