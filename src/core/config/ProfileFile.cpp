#include "core/config/ProfileFile.h"

#include "core/config/ProfileText.h"
#include "core/system/FileLock.h"
#include "core/system/SharedReadFile.h"

#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

#ifndef Q_OS_WIN
#include <sys/resource.h>
#endif

namespace pianta {
namespace {

// Read in pieces so that a file that grows past the limit while it is read is still cut off there.
constexpr std::size_t kReadChunkBytes = 64 * 1024;

enum class FileState { Missing, Read, TooLarge, Unusable };

struct FileBytes {
    FileState state = FileState::Missing;
    std::string bytes;
};

// The whole file, bounded by kMaxProfileFileBytes. Anything but a regular file (a directory, a FIFO
// that would block the open, a device) is unusable, and so is a file that cannot be read whole.
FileBytes readBounded(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found) return {FileState::Missing, {}};
    if (status.type() != std::filesystem::file_type::regular) return {FileState::Unusable, {}};
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return {FileState::Unusable, {}};
    if (size > kMaxProfileFileBytes) return {FileState::TooLarge, {}};

    // Opened so that a save of another thread or copy may replace the file while it is read here.
    SharedReadFile in(file);
    if (!in.isOpen()) return {FileState::Unusable, {}};
    FileBytes result{FileState::Read, {}};
    result.bytes.reserve(static_cast<std::size_t>(size));
    char chunk[kReadChunkBytes];
    for (;;) {
        const std::ptrdiff_t count = in.read(chunk, sizeof chunk);
        if (count < 0) return {FileState::Unusable, {}};
        if (count == 0) return result;
        result.bytes.append(chunk, static_cast<std::size_t>(count));
        if (result.bytes.size() > kMaxProfileFileBytes) return {FileState::TooLarge, {}};
    }
}

// A file whose owner may not write it is one the user marked read-only (chmod a-w, a file manager's
// "read-only", the read-only attribute on Windows). Root, whom the system lets replace any file, and a
// user who may write the file through its group or others bits are refused as its owner would be. The
// mode of the file a symbolic link names decides, as that is the file written.
bool markedReadOnly(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    return !error && status.type() == std::filesystem::file_type::regular &&
           (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
}

// Under a file-size limit (ulimit -f) the kernel ends a process whose write passes the limit with
// SIGXFSZ unless the process ignores that signal, and the program would end with every unsaved thing.
// A new file larger than the limit is refused before a byte of it is written; the temporary file is
// new, so its size is all that counts.
bool overFileSizeLimit(std::size_t bytes) {
#ifdef Q_OS_WIN
    (void)bytes;
    return false;
#else
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return false;
    return bytes > limit.rlim_cur;
#endif
}

// Another copy of the program holds the lock for one save, a few milliseconds, a few hundred at the
// size limit on a slow disk; one that holds it longer than this is stuck, and the save is refused.
constexpr std::chrono::milliseconds kLockWait{3000};

// QSaveFile names its temporary file after the file it replaces, with "." and six random ASCII letters
// added (Qt's temporary naming, the template "<name>.XXXXXX"), beside the file a symbolic link names.
// A writer killed after that file got its name and before the rename leaves it behind.
constexpr std::string_view kTemporaryNameSeparator = ".";
constexpr std::size_t kTemporaryNameLetters = 6;
// A name that holds this is a template of its own to Qt: the letters then replace it instead.
constexpr std::string_view kTemporaryNamePlaceholder = "XXXXXX";

bool isAsciiLetter(std::uint32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isTemporaryNameOf(const std::filesystem::path::string_type& name,
                       const std::filesystem::path::string_type& savedName) {
    const std::size_t prefix = savedName.size() + kTemporaryNameSeparator.size();
    if (name.size() != prefix + kTemporaryNameLetters || !name.starts_with(savedName) ||
        name[savedName.size()] != kTemporaryNameSeparator.front())
        return false;
    // Through unsigned: a byte over 0x7F of a signed char is no letter either.
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix), name.end(),
                       [](auto c) { return isAsciiLetter(static_cast<std::uint32_t>(c)); });
}

// Removes the temporary files earlier saves of file left behind: regular files of exactly that naming
// beside the file saved, nothing else. Called after a save, when the directory took a new file.
void removeLeftoverTemporaryFiles(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::path saved = std::filesystem::canonical(file, error); // through links
    if (error) return;
    const std::filesystem::path::string_type savedName = saved.filename().native();
    const std::filesystem::path placeholder(kTemporaryNamePlaceholder);
    if (savedName.find(placeholder.native()) != savedName.npos) return;
    std::filesystem::directory_iterator entries(saved.parent_path(), error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::filesystem::directory_entry& entry = *entries;
        std::error_code entryError;
        if (isTemporaryNameOf(entry.path().filename().native(), savedName) &&
            entry.symlink_status(entryError).type() == std::filesystem::file_type::regular)
            std::filesystem::remove(entry.path(), entryError);
    }
}

std::optional<QString> qtFileName(const std::filesystem::path& file) {
    try {
        return QString::fromStdU16String(file.u16string());
    } catch (const std::exception&) { // a name that is not valid in the system's encoding
        return std::nullopt;
    }
}

// Windows may refuse to rename a file over one that is open: always where the reader did not share it
// for deletion, and on older systems and under Wine even where it did. A reader in this program holds
// config.ini for a moment, another program (a virus scanner, an editor's preview) a little longer;
// the replacement is tried again for this long before the save is refused. Elsewhere a rename never
// waits for readers.
#ifdef Q_OS_WIN
constexpr std::chrono::milliseconds kReplaceHeldFileWait{3000};
#else
constexpr std::chrono::milliseconds kReplaceHeldFileWait{0};
#endif
constexpr std::chrono::milliseconds kReplaceRetryInterval{1};

enum class ReplaceAttempt { Replaced, RenameRefused, Failed };

// QSaveFile writes a temporary file beside the target, flushes it to disk and renames it over the
// target on commit; on any failure the temporary file is removed and the target is untouched. It
// keeps the permissions of an existing file. It refuses to write in place when the directory does
// not allow the temporary file (direct-write fallback stays off), since that would not be atomic.
ReplaceAttempt writeAndRename(const QString& name, std::string_view bytes) {
    QSaveFile out(name);
    if (!out.open(QIODevice::WriteOnly)) return ReplaceAttempt::Failed;
    const auto size = static_cast<qint64>(bytes.size());
    // Flush before commit: Qt 6.4's commit() does not look at the result of its own final flush and
    // would rename a truncated file over the old one when the disk refuses the last bytes.
    if (out.write(bytes.data(), size) != size || !out.flush()) {
        out.cancelWriting();
        return ReplaceAttempt::Failed;
    }
    if (out.commit()) return ReplaceAttempt::Replaced;
    return out.error() == QFileDevice::RenameError ? ReplaceAttempt::RenameRefused : ReplaceAttempt::Failed;
}

SaveResult replaceFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    const auto name = qtFileName(file);
    if (!name) return SaveFailure::NotWritten;
    if (markedReadOnly(file)) return SaveFailure::ReadOnly;
    if (overFileSizeLimit(bytes.size())) return SaveFailure::OverFileSizeLimit;
    const auto deadline = std::chrono::steady_clock::now() + kReplaceHeldFileWait;
    for (;;) {
        const ReplaceAttempt attempt = writeAndRename(*name, bytes);
        if (attempt == ReplaceAttempt::Replaced) return {};
        if (attempt == ReplaceAttempt::Failed || std::chrono::steady_clock::now() >= deadline)
            return SaveFailure::NotWritten;
        std::this_thread::sleep_for(kReplaceRetryInterval);
    }
}

} // namespace

std::string readProfileString(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view defaultValue) {
    const FileBytes current = readBounded(file);
    if (current.state != FileState::Read) return std::string(defaultValue);
    return readProfileValue(current.bytes, section, key, defaultValue);
}

SaveResult writeProfileString(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view value) {
    const ProfileEdit edit{section, key, value};
    return writeProfileStrings(file, std::span(&edit, 1));
}

std::optional<std::string> readProfileFile(const std::filesystem::path& file) {
    FileBytes current = readBounded(file);
    if (current.state != FileState::Read) return std::nullopt;
    return std::move(current.bytes);
}

SaveResult writeProfileStrings(const std::filesystem::path& file, std::span<const ProfileEdit> edits) {
    return writeProfileStrings(file, edits, {});
}

SaveResult writeProfileStrings(const std::filesystem::path& file, std::span<const ProfileEdit> edits,
                               std::span<const std::string_view> knownSections) {
    for (const ProfileEdit& edit : edits)
        if (!profileValueAsRead(edit.value)) return SaveFailure::LineBreakInValue;
    // One writer at a time in this process, whichever store it comes from: a save removes the
    // temporary files it finds beside the file, and another save's must not be among them (the lock
    // below keeps other processes' saves out in the same way).
    static std::mutex writing;
    const std::lock_guard lock(writing);
    // Other copies of the program (another session on a shared folder) read, change and replace the
    // file too: without the lock the later replacement drops the earlier one's change. Where no lock
    // can be had at all (a file system without locks), the save goes on as before.
    const FileLock copies(file, kLockWait);
    if (copies.outcome() == FileLock::Outcome::Busy) return SaveFailure::Locked;
    const FileBytes current = readBounded(file);
    if (current.state == FileState::TooLarge) return SaveFailure::TooLarge;
    if (current.state == FileState::Unusable) return SaveFailure::Unreadable;
    if (isUtf16Profile(current.bytes)) return SaveFailure::Utf16;
    const ProfileEncoding encoding = profileEncodingOf(current.bytes, knownSections);
    std::string edited = current.bytes;
    for (const ProfileEdit& edit : edits) {
        auto next = withProfileValue(edited, edit.section, edit.key, edit.value, encoding);
        if (!next) return SaveFailure::LineBreakInValue; // or a name the format cannot hold
        if (next->size() > kMaxProfileFileBytes) return SaveFailure::TooLarge;
        edited = std::move(*next);
    }
    if (current.state == FileState::Read && edited == current.bytes) return {}; // already so
    if (const SaveResult replaced = replaceFileAtomically(file, edited); !replaced) return replaced;
    removeLeftoverTemporaryFiles(file);
    return {};
}

} // namespace pianta
