/*
 * Holds one read handle from constructor to destructor. A failed open keeps handle_ at its initial
 * -1, so read reports an error and nothing is closed.
 */
#include "core/system/SharedReadFile.h"

#include <algorithm>
#include <limits>

#include <windows.h>

namespace pianta {

SharedReadFile::SharedReadFile(const std::filesystem::path& file) {
    const HANDLE opened =
        CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened != INVALID_HANDLE_VALUE) handle_ = reinterpret_cast<std::intptr_t>(opened);
}

SharedReadFile::~SharedReadFile() {
    if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

std::ptrdiff_t SharedReadFile::read(char* buffer, std::size_t size) {
    if (handle_ == -1) return -1;
    // ReadFile counts in a DWORD; a larger size is capped, not wrapped, and the caller gets a
    // shorter read.
    const auto asked = static_cast<DWORD>(std::min<std::size_t>(size, std::numeric_limits<DWORD>::max()));
    DWORD count = 0;
    if (!ReadFile(reinterpret_cast<HANDLE>(handle_), buffer, asked, &count, nullptr)) return -1;
    return static_cast<std::ptrdiff_t>(count);
}

} // namespace pianta
