#pragma once
// Files in folders the program keeps for itself (the cache folder, the posters' folder), read and written
// without ever following a symbolic link and without blocking on what is no regular file: a link where a
// file of the program's should be is removed, never followed, and a FIFO, a device or a socket is refused.
// On POSIX systems each file is opened relative to its folder (openat with O_NOFOLLOW and O_NONBLOCK,
// then fstat); on Windows, where a link needs privileges to make and FIFOs do not live among files, the
// same checks are made with std::filesystem just before each use.

#include <QByteArray>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pianta {

enum class EntryKind {
    Missing,
    Regular,
    Link,  // a symbolic link, whatever it points to (or nothing)
    Other, // a folder, a FIFO, a device, a socket
};

// What is at path, a link there not followed.
EntryKind entryKind(const std::filesystem::path& path);

struct OwnEntry {
    std::string name;
    EntryKind kind = EntryKind::Missing;
    std::uint64_t bytes = 0;                 // Regular only
    std::filesystem::file_time_type written; // Regular only: the last write
};

// The entries of folder, links not followed; empty when it cannot be read.
std::vector<OwnEntry> listOwnFolder(const std::filesystem::path& folder);

// Makes folder a real folder, with any missing parents: a link in its place is removed first. False when
// it cannot be made, or something else than a folder or a link is there.
bool ensureOwnFolder(const std::filesystem::path& folder);

enum class OwnReadRefusal {
    None,
    Missing,
    Link,       // a link was there; it is removed
    NotRegular, // a folder, a FIFO, a device: left as it is
    TooLarge,   // over maxBytes: not read
    Failed,     // the system refused the read
};

struct OwnRead {
    OwnReadRefusal refusal = OwnReadRefusal::None;
    QByteArray bytes; // refusal None only
};

// Reads the regular file name in folder whole when it holds at most maxBytes. With touch, its
// modification time becomes now (through the file read, never through a link).
OwnRead readOwnFile(const std::filesystem::path& folder, const std::string& name, std::uint64_t maxBytes,
                    bool touch = false);

// Writes bytes as the file name in folder: into a new file beside it ("name." and six characters),
// flushed to the disk, then renamed over name, so that a link there is replaced (its target untouched)
// and an interrupted write leaves the old file or none. 0, or the system's error number (ENOENT when
// the folder is missing, ENOSPC when the disk is full).
int writeOwnFile(const std::filesystem::path& folder, const std::string& name, const QByteArray& bytes);

// Removes the entry name of folder itself (a link, never what it points to).
void removeOwnEntry(const std::filesystem::path& folder, const std::string& name);

// The length of the suffix writeOwnFile gives its new file after the name and a dot.
inline constexpr std::size_t kUnfinishedSuffixLength = 6;

} // namespace pianta
