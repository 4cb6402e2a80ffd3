/*
 * Holds the fixed column tables of both layouts and picks one by layout.
 */
#include "gui/results/ReleaseColumns.h"

namespace pianta {
namespace {

constexpr ReleaseColumn kSplitColumns[] = {
    {"序", 30, Qt::AlignLeft},        {"发布时间", 0, Qt::AlignLeft}, {"年份", 45, Qt::AlignLeft},
    {"影视名称", 270, Qt::AlignLeft}, {"清晰度", 85, Qt::AlignLeft},  {"音轨.字幕", 155, Qt::AlignLeft},
    {"大小", 68, Qt::AlignRight},     {"资源链接", 0, Qt::AlignLeft},
};
// Ties the table to the enum by number only: 8 entries against Count, which is 8. The order must
// be kept by hand.
static_assert(std::size(kSplitColumns) == static_cast<std::size_t>(SplitColumn::Count));

constexpr ReleaseColumn kWholeNameColumns[] = {
    {"序", 30, Qt::AlignLeft},    {"发布时间", 0, Qt::AlignLeft}, {"资源信息", 555, Qt::AlignLeft},
    {"大小", 68, Qt::AlignRight}, {"资源链接", 0, Qt::AlignLeft},
};
static_assert(std::size(kWholeNameColumns) == static_cast<std::size_t>(WholeNameColumn::Count));

} // namespace

// The span points at static tables, so it stays valid after the return.
std::span<const ReleaseColumn> releaseColumns(ListLayout layout) {
    if (layout == ListLayout::WholeName) return kWholeNameColumns;
    return kSplitColumns;
}

} // namespace pianta
