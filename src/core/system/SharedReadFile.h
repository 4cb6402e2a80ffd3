#pragma once
// A file opened to be read that never stands in the way of its own replacement. On Windows it is
// opened with every share mode, deletion included, so that a writer may rename a new file over it
// while it is read; elsewhere a read-only descriptor, which no rename waits for.

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace pianta {

class SharedReadFile {
  public:
    explicit SharedReadFile(const std::filesystem::path& file);
    ~SharedReadFile();
    SharedReadFile(const SharedReadFile&) = delete;
    SharedReadFile& operator=(const SharedReadFile&) = delete;

    bool isOpen() const { return handle_ != -1; }
    // Reads up to size bytes into buffer: how many were read, 0 at the end of the file, -1 on an error.
    std::ptrdiff_t read(char* buffer, std::size_t size);

  private:
    // A descriptor, or a HANDLE on Windows; closed by the destructor.
    std::intptr_t handle_ = -1;
};

} // namespace pianta
