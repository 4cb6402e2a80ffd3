/*
 * Opens the file once, in the constructor, and reads on from there through the one descriptor. A
 * failed open leaves -1, which read answers with -1 and the destructor skips.
 */
#include "core/system/SharedReadFile.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace pianta {

SharedReadFile::SharedReadFile(const std::filesystem::path& file) {
    // Close-on-exec: a browser started by this program must not inherit it.
    int fd = -1;
    do {
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    handle_ = fd;
}

SharedReadFile::~SharedReadFile() {
    if (handle_ != -1) ::close(static_cast<int>(handle_));
}

std::ptrdiff_t SharedReadFile::read(char* buffer, std::size_t size) {
    if (handle_ == -1) return -1;
    for (;;) {
        const ssize_t count = ::read(static_cast<int>(handle_), buffer, size);
        // A signal that arrives before any byte was read is no error; the read is repeated.
        if (count >= 0 || errno != EINTR) return count;
    }
}

} // namespace pianta
