#pragma once
// The columns and font of the two result lists.

#include <QFont>
#include <Qt>

#include <vector>

namespace pianta {

enum class DefaultColumn { Number, Published, Year, Title, Quality, Tracks, Size, Link, Count };
enum class NormalColumn { Number, Published, Info, Size, Link, Count };

struct ListColumn {
    const char* header;
    int width; // 0: the column holds data but is not shown
    Qt::Alignment alignment;
};

const std::vector<ListColumn>& DefaultListColumns();
const std::vector<ListColumn>& NormalListColumns();

// SimSun at 16 pixels, or the nearest CJK font the system has.
QFont ListFont();
// The program's base font: SimSun at 12 pixels, or the nearest CJK font the system has.
QFont BaseFont();

} // namespace pianta
