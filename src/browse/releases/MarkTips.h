#pragma once
// How a row's marks read: what the user did with the release and when, for the row's tooltip and a
// screen reader.

#include "core/store/ReleaseMarks.h"

#include <QString>
#include <QTimeZone>

#include <chrono>
#include <optional>

namespace pianta {

// The time of the latest of the marks; none when there is no mark.
std::optional<std::chrono::system_clock::time_point> latestMark(const ReleaseMarkTimes& marks);

// One line a kind done, newest first ("已复制磁力链接 2026-12-14 21:03"), in local time or zone's; a
// mark whose time is not known last ("已复制磁力链接（时间不明）"); empty without marks.
QString markTip(const ReleaseMarkTimes& marks);
QString markTip(const ReleaseMarkTimes& marks, const QTimeZone& zone);

} // namespace pianta
