/*
 * Lists, reads, writes and removes the entries of a folder, judging each path by its own status
 * and not by that of a link's target. Listing, reading and writing ask entryKind first and turn
 * the wrong kinds away; a link in the place of a file is deleted, not followed.
 */
#include "core/system/OwnFiles.h"

#include "core/config/DataLocation.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <cerrno>
#include <system_error>

namespace pianta {
namespace {

namespace fs = std::filesystem;

QString qtPath(const fs::path& path) {
    return QString::fromStdU16String(path.u16string());
}

// The entry name (UTF-8) of folder.
fs::path childOf(const fs::path& folder, const std::string& name) {
    // The char8_t string makes path read the name as UTF-8; a plain std::string would be read in
    // the system's narrow encoding.
    return folder / fs::path(std::u8string(name.begin(), name.end()));
}

EntryKind kindOf(const fs::file_status& status) {
    if (fs::is_symlink(status)) return EntryKind::Link;
    if (!fs::exists(status)) return EntryKind::Missing;
    if (fs::is_regular_file(status)) return EntryKind::Regular;
    // Directories land here, so the functions below take Other as the kind of a usable folder.
    return EntryKind::Other;
}

} // namespace

EntryKind entryKind(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    // A failure other than absence, such as denied access, counts as Other and not as Missing.
    if (error) return status.type() == fs::file_type::not_found ? EntryKind::Missing : EntryKind::Other;
    return kindOf(status);
}

std::vector<OwnEntry> listOwnFolder(const fs::path& folder) {
    std::vector<OwnEntry> entries;
    if (entryKind(folder) != EntryKind::Other) return entries;
    std::error_code error;
    for (fs::directory_iterator at(folder, error), end; !error && at != end; at.increment(error)) {
        OwnEntry& own = entries.emplace_back();
        const std::u8string utf8 = at->path().filename().u8string();
        own.name.assign(utf8.begin(), utf8.end());
        own.kind = kindOf(at->symlink_status(error));
        if (own.kind == EntryKind::Regular) {
            own.bytes = at->file_size(error);
            own.written = at->last_write_time(error);
        }
        // A failed query on one entry is dropped here: the entry stays in the list and the listing
        // goes on.
        error.clear();
    }
    return entries;
}

bool ensureOwnFolder(const fs::path& folder) {
    std::error_code error;
    const EntryKind kind = entryKind(folder);
    if (kind == EntryKind::Link && !fs::remove(folder, error)) return false;
    if (kind == EntryKind::Regular) return false;
    // The name "entry" only makes folder the parent of the path passed.
    return ensureFolderOf(folder / "entry") && fs::is_directory(fs::symlink_status(folder, error));
}

OwnRead readOwnFile(const fs::path& folder, const std::string& name, std::uint64_t maxBytes, bool touch) {
    const fs::path path = childOf(folder, name);
    switch (entryKind(path)) {
    case EntryKind::Missing:
        return {OwnReadRefusal::Missing, {}};
    case EntryKind::Link:
        removeOwnEntry(folder, name);
        return {OwnReadRefusal::Link, {}};
    case EntryKind::Other:
        return {OwnReadRefusal::NotRegular, {}};
    case EntryKind::Regular:
        break;
    }
    QFile file(qtPath(path));
    if (!file.open(QIODevice::ReadOnly)) return {OwnReadRefusal::Failed, {}};
    if (static_cast<std::uint64_t>(file.size()) > maxBytes) return {OwnReadRefusal::TooLarge, {}};
    // The file may have grown since size() was asked, so one byte more is requested: with maxBytes
    // 100, getting 101 means too large, while exactly 100 passes.
    QByteArray bytes = file.read(static_cast<qint64>(maxBytes) + 1);
    if (static_cast<std::uint64_t>(bytes.size()) > maxBytes) return {OwnReadRefusal::TooLarge, {}};
    file.close();
    if (touch) {
        QFile times(qtPath(path));
        // ReadWrite gives the write access a time change needs without truncating, as WriteOnly
        // alone would. A failure here is ignored and the bytes are still returned.
        if (times.open(QIODevice::ReadWrite))
            times.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
    }
    return {OwnReadRefusal::None, std::move(bytes)};
}

int writeOwnFile(const fs::path& folder, const std::string& name, const QByteArray& bytes) {
    if (entryKind(folder) != EntryKind::Other) return ENOENT;
    const fs::path path = childOf(folder, name);
    // QSaveFile writes through a link: one found is removed first.
    if (entryKind(path) == EntryKind::Link) removeOwnEntry(folder, name);
    // The bytes go to a temporary file that commit() renames into place, so a failed write leaves
    // the old contents.
    QSaveFile file(qtPath(path));
    if (!file.open(QIODevice::WriteOnly)) return EACCES;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return EIO;
    }
    return file.commit() ? 0 : EIO;
}

void removeOwnEntry(const fs::path& folder, const std::string& name) {
    std::error_code error;
    // Deletes a link itself, never its target; a failure is not reported.
    fs::remove(childOf(folder, name), error);
}

} // namespace pianta
