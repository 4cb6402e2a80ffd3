#pragma once
// The columns of the two result lists: one table per layout, giving each column's header, width and
// alignment. The release model takes its headers and alignments from here, the lists their widths.

#include "core/parse/ListLayout.h"

#include <Qt>

#include <span>

namespace pianta {

enum class SplitColumn { Number, Published, Year, Title, Quality, Tracks, Size, Link, Count };
enum class WholeNameColumn { Number, Published, Name, Size, Link, Count };

struct ReleaseColumn {
    const char* header;
    int width; // 0: the column holds data but is not shown
    Qt::Alignment alignment;
};

std::span<const ReleaseColumn> releaseColumns(ListLayout layout);

} // namespace pianta
