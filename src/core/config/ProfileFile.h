#pragma once
// Reading and writing one key of a profile (INI) file on disk, the way GetPrivateProfileString and
// WritePrivateProfileString do it (format: ProfileText.h).

#include "core/config/SaveResult.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pianta {

// A settings file is a few hundred bytes. A larger file than this is not one this program wrote: its
// keys read as missing and a write refuses to rewrite it, so a stray huge file is neither held in
// memory on every read nor replaced.
inline constexpr std::uintmax_t kMaxProfileFileBytes = 16u * 1024 * 1024;

// The value of key in section of the file, or defaultValue when the file, the section or the key is
// missing, or the file cannot be read (not a regular file, no permission, over kMaxProfileFileBytes).
// Opens the file anew on every call and keeps no state, so reads from several threads need no lock.
std::string readProfileString(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view defaultValue = {});

// Sets key in section of the file, creating the file, the section or the key when missing; every
// other byte of the file stays as it was. The new file replaces the old one atomically (a temporary
// file in the same directory, flushed to disk, renamed over it), so a crash or a full disk leaves the
// old file whole. A file that is a symbolic link is written through it. False when nothing was
// written: the existing file cannot be read whole (see readProfileString), the edit is refused (see
// withProfileValue), the result would exceed kMaxProfileFileBytes or the process's file-size limit,
// the file is marked read-only (its owner may not write it; this holds for root too), or the
// directory or the disk refuses the new file, or another process held the lock for more than three
// seconds; the result then says which. Each read-modify-write holds FileLock, so saves of several
// processes into one file never drop each other's keys. A write that replaced the file removes the
// temporary files that writers killed in the middle of an earlier write left beside it.
SaveResult writeProfileString(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view value);

// The whole file, for reading several keys from one read; nullopt when it is missing or cannot be
// read (see readProfileString).
std::optional<std::string> readProfileFile(const std::filesystem::path& file);

// Several keys set in one replacement of the file, in order, as one writeProfileString each would
// leave it; all or nothing.
struct ProfileEdit {
    std::string_view section;
    std::string_view key;
    std::string_view value;
};
SaveResult writeProfileStrings(const std::filesystem::path& file, std::span<const ProfileEdit> edits);
// The same for a file expected to hold the sections knownSections (UTF-8 names): a file without BOM is
// edited in the encoding profileEncodingOf tells from the bytes read, so that a UTF-8 file stays UTF-8.
SaveResult writeProfileStrings(const std::filesystem::path& file, std::span<const ProfileEdit> edits,
                               std::span<const std::string_view> knownSections);

} // namespace pianta
