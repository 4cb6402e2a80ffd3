#include "gui/shell/Logo.h"

#include "core/config/DataLocation.h"
#include "core/net/HttpClient.h"
#include "core/system/OwnFiles.h"
#include "gui/images/ImageDecoding.h"

#include <QByteArray>

namespace pianta {
namespace {

std::string nameOf(const std::filesystem::path& path) {
    const std::u8string name = path.filename().u8string();
    return std::string(name.begin(), name.end());
}

QImage readLogoFile(const std::filesystem::path& path) {
    const OwnRead file = readOwnFile(path.parent_path(), nameOf(path), kMaxLogoBytes);
    if (file.refusal != OwnReadRefusal::None) return {};
    return decodeImageToFit(
        std::string_view(file.bytes.constData(), static_cast<std::size_t>(file.bytes.size())), kLogoBox);
}

void storeLogo(const std::filesystem::path& path, const std::string& bytes) {
    // The folder of an installed program's cache may not exist yet. Written beside and renamed into
    // place, never through a link: a failed write leaves no file; the logo is shown all the same.
    if (!ensureFolderOf(path)) return;
    writeOwnFile(path.parent_path(), nameOf(path),
                 QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

} // namespace

QImage obtainLogo(const std::filesystem::path& path, const std::string& url, std::stop_token stop) {
    switch (entryKind(path)) {
    case EntryKind::Regular:
        return readLogoFile(path);
    case EntryKind::Other:
        // A folder or a FIFO there is no logo, and is not read (a FIFO would hold the read for ever).
        return {};
    case EntryKind::Link:
        // Never followed: removed, and the logo downloaded as though missing.
        removeOwnEntry(path.parent_path(), nameOf(path));
        break;
    case EntryKind::Missing:
        break;
    }
    const HttpResponse response = httpGet(url, stop);
    if (stop.stop_requested() || !response.ok || response.truncated || response.body.size() > kMaxLogoBytes)
        return {};
    const QImage image = decodeImageToFit(response.body, kLogoBox);
    if (image.isNull()) return {};
    storeLogo(path, response.body);
    return image;
}

} // namespace pianta
