/*
 * Gets the logo from disk or else by one download, and puts it in both picture boxes. ObtainLogo
 * does the slow work and returns a QImage, null on any failure, so it can run on a worker;
 * ShowLogo makes the pixmap and needs the UI thread.
 */
#include "app/Logo.h"

#include "core/net/HttpClient.h"
#include "core/config/ConfigStore.h"

#include <QByteArray>
#include <QFile>
#include <QPixmap>
#include <QSaveFile>

namespace pianta {
namespace {

QString FileName(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

QImage ReadLogoFile(const std::filesystem::path& path) {
    QFile file(FileName(path));
    // The size is checked before reading, so an oversized file is never loaded into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > static_cast<qint64>(kMaxLogoBytes)) return {};
    return QImage::fromData(file.readAll());
}

void StoreLogo(const std::filesystem::path& path, const std::string& bytes) {
    QSaveFile file(FileName(path));
    if (!file.open(QIODevice::WriteOnly)) return;
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        // After a short write, as on a full disk, the temporary file is dropped and path stays
        // untouched.
        file.cancelWriting();
        return;
    }
    file.commit(); // a failed commit leaves no file; the logo is shown all the same
}

} // namespace

std::string LogoUrlOf(const ProgramSettings& settings) {
    return settings.logoUrl.empty() ? std::string(kDefaultLogoUrl) : settings.logoUrl;
}

std::string ForumHomeUrlOf(const ProgramSettings& settings) {
    return settings.forumHomeUrl.empty() ? std::string(kDefaultForumHomeUrl) : settings.forumHomeUrl;
}

std::filesystem::path LogoPath(const ProgramContext& program) {
    return program.config.configPath().parent_path() / "logo.png";
}

QImage ObtainLogo(const std::filesystem::path& path, const std::string& url, std::stop_token stop) {
    std::error_code error;
    // With the error code, exists() does not throw; a failed check counts as missing and leads to
    // the download.
    if (std::filesystem::exists(path, error)) return ReadLogoFile(path);
    const HttpResponse response = httpGet(url, stop);
    if (stop.stop_requested() || !response.ok || response.truncated || response.body.size() > kMaxLogoBytes)
        return {};
    // Decoding copies the pixels out, so the bytes need not outlive this call.
    const QImage image = QImage::fromData(
        QByteArray::fromRawData(response.body.data(), static_cast<qsizetype>(response.body.size())));
    // An answer that is no image, such as an HTML error page, must not be stored: the file's
    // presence would block later downloads.
    if (image.isNull()) return {};
    StoreLogo(path, response.body);
    return image;
}

void ShowLogo(MainControls& ui, const QImage& image) {
    const QPixmap picture = QPixmap::fromImage(image);
    ui.图片框_logo->SetImage(picture);
    ui.图片框_logo1->SetImage(picture);
}

} // namespace pianta
