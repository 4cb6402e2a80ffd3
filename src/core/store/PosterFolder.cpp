/*
 * Keeps each poster as a file and an index of sizes and last uses in memory. The first read, write
 * or clear fills the index from the folder; after that the index decides what is a hit.
 * totalBytes_ is the sum of the entries' sizes and has to change with them, because trim() goes by
 * it alone. A hit or a write renews the time of use in the index and on the file, which carries
 * the order of removal into the next run.
 */
#include "core/store/PosterFolder.h"

#include "core/config/DataLocation.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <algorithm>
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

// A poster being written: QSaveFile's temporary file, left behind only when the writer was killed.
bool isUnfinishedPoster(const std::string& name) {
    // QSaveFile adds a dot and random characters to the final name. The length test comes first so
    // that the index is within the name.
    return name.size() > kPosterNameLength && name[kPosterNameLength] == '.' &&
           isPosterName(name.substr(0, kPosterNameLength));
}

QString qtPath(const fs::path& path) {
    return QString::fromStdU16String(path.u16string());
}

} // namespace

std::string posterFileName(const std::string& url) {
    return QCryptographicHash::hash(QByteArray::fromStdString(url), QCryptographicHash::Sha1)
        .toHex()
        .toStdString();
}

PosterFolder::PosterFolder(fs::path folder, std::uint64_t maxBytes)
    : folder_(std::move(folder)), maxBytes_(maxBytes) {}

void PosterFolder::scanOnce() {
    if (scanned_) return;
    // Set even when the folder cannot be read: the index then starts empty and write() fills it.
    scanned_ = true;
    std::error_code error;
    for (fs::directory_iterator at(folder_, error), end; !error && at != end; at.increment(error)) {
        const std::string name = at->path().filename().string();
        if (isUnfinishedPoster(name)) {
            fs::remove(at->path(), error);
            error.clear();
            continue;
        }
        if (!isPosterName(name) || !at->is_regular_file(error)) continue;
        Entry entry;
        entry.bytes = at->file_size(error);
        entry.lastUse = at->last_write_time(error);
        if (error) {
            error.clear();
            continue;
        }
        totalBytes_ += entry.bytes;
        entries_[name] = entry;
    }
}

void PosterFolder::use(const std::string& name, Entry& entry) {
    entry.lastUse = fs::file_time_type::clock::now();
    // Scanned files keep order 0 and uses count from 1, so among equal times the one used longest
    // ago goes first.
    entry.order = ++nextOrder_;
    // The time of use outlives this run as the file's time.
    std::error_code error;
    fs::last_write_time(folder_ / name, entry.lastUse, error);
}

// The entry goes even when its file cannot be removed; otherwise the loops in trim() and clear()
// would never end.
void PosterFolder::remove(const std::string& name) {
    const auto found = entries_.find(name);
    if (found == entries_.end()) return;
    std::error_code error;
    fs::remove(folder_ / name, error);
    totalBytes_ -= found->second.bytes;
    // Erasing comes last: name may refer to the key inside this very entry, as it does when trim()
    // or clear() calls.
    entries_.erase(found);
}

std::optional<QByteArray> PosterFolder::read(const std::string& url) {
    scanOnce();
    const std::string name = posterFileName(url);
    const auto found = entries_.find(name);
    if (found == entries_.end()) return std::nullopt;
    QFile file(qtPath(folder_ / name));
    if (!file.open(QIODevice::ReadOnly)) {
        // Deleted by the user since: a miss.
        totalBytes_ -= found->second.bytes;
        entries_.erase(found);
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    file.close();
    use(name, found->second);
    return bytes;
}

std::optional<StoreFault> PosterFolder::write(const std::string& url, const QByteArray& bytes) {
    // A poster larger than the whole cache would only empty it.
    if (static_cast<std::uint64_t>(bytes.size()) > maxBytes_) return std::nullopt;
    std::error_code error;
    if (!fs::is_directory(folder_, error)) {
        // The user deleted the folder: what was in it is gone.
        entries_.clear();
        totalBytes_ = 0;
        if (!ensureFolderOf(folder_ / "poster")) return StoreFault::Unavailable;
    }
    scanOnce();
    const std::string name = posterFileName(url);
    QSaveFile file(qtPath(folder_ / name));
    if (!file.open(QIODevice::WriteOnly)) return StoreFault::ReadOnly;
    // The bytes reach the final name only at commit(), so a failed write leaves an earlier poster
    // of this address whole, and its index entry is still untouched.
    const bool written = file.write(bytes) == bytes.size() && file.commit();
    if (!written) {
        file.cancelWriting();
        const fs::space_info space = fs::space(folder_, error);
        const bool full = !error && space.available < static_cast<std::uintmax_t>(bytes.size());
        return full ? StoreFault::DiskFull : StoreFault::WriteFailed;
    }
    // A new name starts with 0 bytes, so one sum serves both cases: with a total of 500, replacing
    // 80 bytes by 100 gives 520, and adding 100 gives 600.
    Entry& entry = entries_[name];
    totalBytes_ = totalBytes_ - entry.bytes + static_cast<std::uint64_t>(bytes.size());
    entry.bytes = static_cast<std::uint64_t>(bytes.size());
    use(name, entry);
    // Runs after use(), so that the new poster counts as the latest and older ones go before it.
    trim();
    return std::nullopt;
}

void PosterFolder::trim() {
    const auto older = [](const auto& a, const auto& b) {
        return std::tie(a.second.lastUse, a.second.order) < std::tie(b.second.lastUse, b.second.order);
    };
    while (totalBytes_ > maxBytes_ && !entries_.empty())
        remove(std::min_element(entries_.begin(), entries_.end(), older)->first);
}

void PosterFolder::clear() {
    scanOnce();
    while (!entries_.empty())
        remove(entries_.begin()->first);
}

} // namespace pianta
