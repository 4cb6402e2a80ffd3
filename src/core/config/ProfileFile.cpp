#include "core/config/ProfileFile.h"

#include "core/config/ProfileText.h"

#include <QSaveFile>
#include <QString>

#include <fstream>
#include <optional>

namespace pianta {
namespace {

// Read in pieces so that a file that grows past the limit while it is read is still cut off there.
constexpr std::size_t kReadChunkBytes = 64 * 1024;

enum class FileState { Missing, Read, Unusable };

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
    if (error || size > kMaxProfileFileBytes) return {FileState::Unusable, {}};

    std::ifstream in(file, std::ios::binary);
    if (!in) return {FileState::Unusable, {}};
    FileBytes result{FileState::Read, {}};
    result.bytes.reserve(static_cast<std::size_t>(size));
    char chunk[kReadChunkBytes];
    while (in) {
        in.read(chunk, sizeof chunk);
        result.bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (result.bytes.size() > kMaxProfileFileBytes) return {FileState::Unusable, {}};
    }
    if (in.bad()) return {FileState::Unusable, {}};
    return result;
}

std::optional<QString> qtFileName(const std::filesystem::path& file) {
    try {
        return QString::fromStdU16String(file.u16string());
    } catch (const std::exception&) { // a name that is not valid in the system's encoding
        return std::nullopt;
    }
}

// QSaveFile writes a temporary file beside the target, flushes it to disk and renames it over the
// target on commit; on any failure the temporary file is removed and the target is untouched. It
// keeps the permissions of an existing file. It refuses to write in place when the directory does
// not allow the temporary file (direct-write fallback stays off), since that would not be atomic.
bool replaceFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    const auto name = qtFileName(file);
    if (!name) return false;
    QSaveFile out(*name);
    if (!out.open(QIODevice::WriteOnly)) return false;
    const auto size = static_cast<qint64>(bytes.size());
    // Flush before commit: Qt 6.4's commit() does not look at the result of its own final flush and
    // would rename a truncated file over the old one when the disk refuses the last bytes.
    if (out.write(bytes.data(), size) != size || !out.flush()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

} // namespace

std::string readProfileString(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view defaultValue) {
    const FileBytes current = readBounded(file);
    if (current.state != FileState::Read) return std::string(defaultValue);
    return readProfileValue(current.bytes, section, key, defaultValue);
}

bool writeProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::string_view value) {
    const ProfileEdit edit{section, key, value};
    return writeProfileStrings(file, std::span(&edit, 1));
}

std::optional<std::string> readProfileFile(const std::filesystem::path& file) {
    FileBytes current = readBounded(file);
    if (current.state != FileState::Read) return std::nullopt;
    return std::move(current.bytes);
}

bool writeProfileStrings(const std::filesystem::path& file, std::span<const ProfileEdit> edits) {
    const FileBytes current = readBounded(file);
    if (current.state == FileState::Unusable) return false;
    std::string edited = current.bytes;
    for (const ProfileEdit& edit : edits) {
        auto next = withProfileValue(edited, edit.section, edit.key, edit.value);
        if (!next || next->size() > kMaxProfileFileBytes) return false;
        edited = std::move(*next);
    }
    if (current.state == FileState::Read && edited == current.bytes) return true; // already so
    return replaceFileAtomically(file, edited);
}

} // namespace pianta
