#pragma once
// What the watch list's panel says of each followed item: its name with its kind, how its checks are
// going, and when it was last checked.

#include "core/store/WatchRecords.h"

#include <QString>

namespace pianta {

// "搜索：英雄", "分类：国产电影".
QString watchItemTitle(const Listing& item);
// "尚未检查", "正常", "失败：<why>", "长时间没有结果".
QString watchItemState(const CheckRecord& record, const Listing& item, WatchTime now);
// When it was last checked, as the local clock shows it: "14:05" today, "01-02 14:05" before; "—" never.
QString lastCheckText(const CheckRecord& record, WatchTime now);

} // namespace pianta
