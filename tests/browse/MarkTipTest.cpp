// How a row's marks read in its tooltip and to a screen reader: each deed a line, newest first, its time
// to the minute; a deed whose time is not known last.

#include "browse/releases/MarkTips.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace pianta {
namespace {

using namespace std::chrono;

system_clock::time_point at(const char* utc) {
    return system_clock::time_point(
        milliseconds(QDateTime::fromString(QString::fromLatin1(utc), Qt::ISODate).toMSecsSinceEpoch()));
}

TEST(MarkTipTest, EachDeedALineNewestFirst) {
    ReleaseMarkTimes none;
    ReleaseMarkTimes copied;
    copied[MarkKind::MagnetCopied] = at("2026-12-14T21:03:40Z");
    ReleaseMarkTimes several = copied;
    several[MarkKind::Previewed] = at("2026-12-13T08:00:00Z");
    several[MarkKind::CloudPlayed] = at("2026-12-15T00:59:00Z");
    // Read back from a file that held no time a clock gives.
    ReleaseMarkTimes unknown = copied;
    unknown[MarkKind::TorrentCopied] = kUnknownMarkTime;
    struct Case {
        const ReleaseMarkTimes& marks;
        const char* tip;
        std::optional<system_clock::time_point> latest;
    };
    const Case cases[] = {
        {none, "", std::nullopt},
        {copied, "已复制磁力链接 2026-12-14 21:03", at("2026-12-14T21:03:40Z")},
        {several, "已打开磁力云播 2026-12-15 00:59\n已复制磁力链接 2026-12-14 21:03\n已预览 2026-12-13 08:00",
         at("2026-12-15T00:59:00Z")},
        {unknown, "已复制磁力链接 2026-12-14 21:03\n已复制种子链接（时间不明）", at("2026-12-14T21:03:40Z")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(markTip(c.marks, QTimeZone::utc()), QString::fromUtf8(c.tip));
        EXPECT_EQ(latestMark(c.marks), c.latest);
    }
}

} // namespace
} // namespace pianta
