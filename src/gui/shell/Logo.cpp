#include "gui/shell/Logo.h"

#include "core/net/HttpClient.h"
#include "gui/images/ImageDecoding.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace pianta {
namespace {

QString fileName(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

QImage readLogoFile(const std::filesystem::path& path) {
    QFile file(fileName(path));
    if (!file.open(QIODevice::ReadOnly) || file.size() > static_cast<qint64>(kMaxLogoBytes)) return {};
    const QByteArray bytes = file.readAll();
    return decodeImageToFit(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                            kLogoBox);
}

void storeLogo(const std::filesystem::path& path, const std::string& bytes) {
    // The folder of an installed program's cache may not exist yet.
    QDir().mkpath(fileName(path.parent_path()));
    QSaveFile file(fileName(path));
    if (!file.open(QIODevice::WriteOnly)) return;
    // Flushed before the commit: a commit does not look at its own last flush, and would put a cut file
    // in place when the disk refuses the last bytes.
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
        !file.flush()) {
        file.cancelWriting();
        return;
    }
    file.commit(); // a failed commit leaves no file; the logo is shown all the same
}

} // namespace

QImage obtainLogo(const std::filesystem::path& path, const std::string& url, std::stop_token stop) {
    std::error_code error;
    if (std::filesystem::exists(path, error)) return readLogoFile(path);
    const HttpResponse response = httpGet(url, stop);
    if (stop.stop_requested() || !response.ok || response.truncated || response.body.size() > kMaxLogoBytes)
        return {};
    const QImage image = decodeImageToFit(response.body, kLogoBox);
    if (image.isNull()) return {};
    storeLogo(path, response.body);
    return image;
}

} // namespace pianta
