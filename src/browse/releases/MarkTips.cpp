#include "browse/releases/MarkTips.h"

#include "browse/ActionTexts.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <array>
#include <utility>

namespace pianta {
namespace {

// What each MarkKind says, in its order; the same words as the confirmation of the action.
constexpr std::array<const char*, kMarkKinds> kMarkTexts = {
    texts::kPreviewedRelease, texts::kCopiedTorrentLink, texts::kOpenedTorrentLink, texts::kCopiedMagnetLink,
    texts::kOpenedMagnetLink, texts::kOpenedCloudPlay,   texts::kPushedRelease,
};
constexpr const char* kMarkTimeFormat = "yyyy-MM-dd HH:mm";
// In place of the time of a mark whose time is not known.
constexpr const char* kUnknownTime = "（时间不明）";

} // namespace

std::optional<std::chrono::system_clock::time_point> latestMark(const ReleaseMarkTimes& marks) {
    std::optional<std::chrono::system_clock::time_point> latest;
    for (const auto& at : marks.at)
        if (at && (!latest || *at > *latest)) latest = at;
    return latest;
}

namespace {

QString tipIn(const ReleaseMarkTimes& marks, const QTimeZone* zone) {
    std::vector<std::pair<std::chrono::system_clock::time_point, std::size_t>> done;
    for (std::size_t kind = 0; kind < kMarkKinds; ++kind)
        if (marks.at[kind]) done.emplace_back(*marks.at[kind], kind);
    // Newest first; a tie in the order of the kinds.
    std::stable_sort(done.begin(), done.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList lines;
    for (const auto& [at, kind] : done) {
        if (at == kUnknownMarkTime) {
            lines << QString::fromUtf8(kMarkTexts[kind]) + QString::fromUtf8(kUnknownTime);
            continue;
        }
        const qint64 ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
        const QDateTime time =
            zone ? QDateTime::fromMSecsSinceEpoch(ms, *zone) : QDateTime::fromMSecsSinceEpoch(ms);
        lines << QString::fromUtf8(kMarkTexts[kind]) + QLatin1Char(' ') +
                     time.toString(QString::fromLatin1(kMarkTimeFormat));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QString markTip(const ReleaseMarkTimes& marks) {
    return tipIn(marks, nullptr);
}

QString markTip(const ReleaseMarkTimes& marks, const QTimeZone& zone) {
    return tipIn(marks, &zone);
}

} // namespace pianta
