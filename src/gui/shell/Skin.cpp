#include "gui/shell/Skin.h"

#include <QFile>
#include <QStringDecoder>
#include <QWidget>

// The resources of a static library are registered by hand, once; outside any namespace, as Qt requires.
static void registerSkinResources() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(skin);
        return true;
    }();
    (void)registered;
}

namespace pianta {
namespace {

// A skin is a few kilobytes; a larger file is not one.
constexpr qint64 kMaxSkinBytes = 256 * 1024;

} // namespace

QString readSkin(const QString& path) {
    registerSkinResources();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxSkinBytes) return {};
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString sheet = decoder.decode(bytes);
    if (decoder.hasError() || sheet.trimmed().isEmpty()) return {};
    return sheet;
}

bool applySkin(QWidget* window, const QString& path) {
    const QString sheet = readSkin(path);
    if (sheet.isEmpty()) return false;
    window->setStyleSheet(sheet);
    return true;
}

} // namespace pianta
