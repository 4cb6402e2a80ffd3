#include "core/store/PosterFolder.h"

#include "core/system/OwnFiles.h"

#include <QCryptographicHash>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace pianta {
namespace {

namespace fs = std::filesystem;

// Hexadecimal SHA-1.
constexpr std::size_t kPosterNameLength = 40;

// Lower case only, as toHex() writes it. Files with other names are neither counted nor removed as
// posters.
bool isPosterName(const std::string& name) {
    return name.size() == kPosterNameLength && std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// A poster being written (writeOwnFile's new file), left behind only when the writer was killed.
bool isUnfinishedPoster(const std::string& name) {
    // QSaveFile adds a dot and random characters to the final name. The length test comes first so
    // that the index is within the name.
    return name.size() > kPosterNameLength && name[kPosterNameLength] == '.' &&
           isPosterName(name.substr(0, kPosterNameLength));
}

} // namespace

std::string posterFileName(const std::string& url) {
    return QCryptographicHash::hash(QByteArray::fromStdString(url), QCryptographicHash::Sha1)
        .toHex()
        .toStdString();
}

PosterFolder::PosterFolder(fs::path folder, std::uint64_t maxBytes, std::uint64_t largestPoster)
    : folder_(std::move(folder)), maxBytes_(maxBytes), largestPoster_(largestPoster) {}

void PosterFolder::scanOnce() {
    if (scanned_) return;
    scanned_ = true;
    for (const OwnEntry& entry : listOwnFolder(folder_)) {
        const bool poster = isPosterName(entry.name);
        if (!poster && !isUnfinishedPoster(entry.name)) continue;
        // What the program never leaves here under a poster's name: a write cut short, a link, a FIFO,
        // a file no poster is as large as (removing a folder of that name fails, and it stays).
        const bool keepable = poster && entry.kind == EntryKind::Regular && entry.bytes <= largestPoster_;
        if (!keepable) {
            removeOwnEntry(folder_, entry.name);
            continue;
        }
        keep(entry.name, entry.bytes, entry.written);
    }
}

void PosterFolder::keep(const std::string& name, std::uint64_t bytes, fs::file_time_type lastUse) {
    forget(name);
    Entry& entry = entries_[name];
    entry.bytes = bytes;
    entry.lastUse = {lastUse, ++nextOrder_};
    byUse_.emplace(entry.lastUse, name);
    totalBytes_ += bytes;
}

void PosterFolder::use(const std::string& name, Entry& entry) {
    byUse_.erase(entry.lastUse);
    entry.lastUse = {fs::file_time_type::clock::now(), ++nextOrder_};
    byUse_.emplace(entry.lastUse, name);
}

void PosterFolder::forget(const std::string& name) {
    const auto found = entries_.find(name);
    if (found == entries_.end()) return;
    byUse_.erase(found->second.lastUse);
    totalBytes_ -= found->second.bytes;
    entries_.erase(found);
}

void PosterFolder::remove(const std::string& name) {
    removeOwnEntry(folder_, name);
    forget(name);
}

std::optional<QByteArray> PosterFolder::read(const std::string& url) {
    scanOnce();
    const std::string name = posterFileName(url);
    const auto found = entries_.find(name);
    if (found == entries_.end()) return std::nullopt;
    // The time of use outlives this run as the file's time.
    OwnRead file = readOwnFile(folder_, name, largestPoster_, /*touch=*/true);
    switch (file.refusal) {
    case OwnReadRefusal::None:
        use(name, found->second);
        return std::move(file.bytes);
    case OwnReadRefusal::TooLarge:
        // It grew past any poster since the scan: dropped unread.
        remove(name);
        return std::nullopt;
    default:
        // Deleted by the user since, or a link put in its place (removed): a miss.
        forget(name);
        return std::nullopt;
    }
}

std::optional<StoreFault> PosterFolder::write(const std::string& url, const QByteArray& bytes) {
    const auto size = static_cast<std::uint64_t>(bytes.size());
    // A poster larger than the whole cache would only empty it.
    if (size > maxBytes_ || size > largestPoster_) return std::nullopt;
    if (entryKind(folder_) != EntryKind::Other) {
        // The user deleted the folder (or something put a link in its place): what was in it is gone.
        entries_.clear();
        byUse_.clear();
        totalBytes_ = 0;
        if (!ensureOwnFolder(folder_)) return StoreFault::Unavailable;
    }
    scanOnce();
    const std::string name = posterFileName(url);
    if (const int error = writeOwnFile(folder_, name, bytes); error != 0) {
        if (error == EACCES || error == EPERM || error == EROFS) return StoreFault::ReadOnly;
        std::error_code spaceError;
        const fs::space_info space = fs::space(folder_, spaceError);
        const bool full = error == ENOSPC || (!spaceError && space.available < size);
        return full ? StoreFault::DiskFull : StoreFault::WriteFailed;
    }
    keep(name, size, fs::file_time_type::clock::now());
    trim();
    return std::nullopt;
}

void PosterFolder::trim() {
    while (totalBytes_ > maxBytes_ && !byUse_.empty()) {
        const std::string oldest = byUse_.begin()->second; // a copy: removing frees the entry
        remove(oldest);
    }
}

void PosterFolder::clear() {
    scanOnce();
    while (!entries_.empty()) {
        const std::string name = entries_.begin()->first;
        remove(name);
    }
}

} // namespace pianta
