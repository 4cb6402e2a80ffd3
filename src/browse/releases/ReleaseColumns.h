#pragma once
// The columns of the two result lists: one table per view, giving each column's header, designed
// width, alignment and how its width follows the list's font. The release model takes its headers and
// alignments from here, the lists their widths.

#include "core/release/ReleaseView.h"

#include <QByteArray>
#include <Qt>

#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace pianta {

enum class SplitColumn { Number, Published, Year, Title, Quality, Tracks, Size, Link, Count };
enum class WholeNameColumn { Number, Published, Name, Size, Link, Count };

// What a column holds, which says how it sorts: by page order (序), by time (years, air dates and
// publication times), by bytes (sizes), by resolution (qualities) or by name (the rest, see NameOrder).
// The same kind in the other view is the same column there.
enum class ColumnKind { Order, Published, Year, Name, Quality, Tracks, Size, Link };
enum class SortKind { PageOrder, Time, Bytes, Resolution, Natural };
SortKind sortKindOf(ColumnKind kind);

// How a column's width follows the font the list is drawn in.
enum class ColumnFit {
    Designed,  // keeps its designed width
    Values,    // at least as wide as the widest value the site gives, so that no value is cut
    Remainder, // gives up what the Values columns take beyond their design, takes what a wider list has
               // to spare and gives up what a narrower one is short, down to a least width
};

// Whether a column shows before the user says otherwise.
enum class ColumnShown { AtFirst, OnRequest };

struct ReleaseColumn {
    ColumnKind kind;
    const char* header;
    int width; // designed width; 0: the column holds data but is never shown
    Qt::Alignment alignment;
    ColumnFit fit = ColumnFit::Designed;
    std::span<const char* const> widestValues = {}; // for ColumnFit::Values
    ColumnShown shown = ColumnShown::AtFirst;       // OnRequest: hidden until the headings' menu shows it
};

std::span<const ReleaseColumn> releaseColumns(ReleaseView view);
// The column of view that holds kind; -1 when view has none.
int columnOf(ReleaseView view, ColumnKind kind);
// Whether the column shows when the user has chosen nothing for it.
bool shownAtFirst(const ReleaseColumn& column);

// The width of a cell (or of a heading with the sort mark) that shows text in full, margins included.
using CellWidth = std::function<int(std::string_view text)>;

// The width a shown column takes in a font that cellWidth measures: its designed width, or more for a
// Values column whose widest value needs more, or for a heading that needs more beside the sort mark
// (headingWidth; empty: headings are not measured).
int shownColumnWidth(const ReleaseColumn& column, const CellWidth& cellWidth,
                     const CellWidth& headingWidth = {});

// The widths of view's columns in a font that cellWidth measures, for a list whose rows are listWidth
// pixels wide (0: as designed). Together they are as wide as the designed widths of the columns shown
// at first (the Values columns and the headings that need more take their room from the Remainder
// column), or with a listWidth, as wide as the list: the Remainder column takes the difference, keeping
// at least its least width.
// chosen: what the user gave each column by hand (-1: nothing, 0: hidden, else its width), which it
// keeps; empty: nothing chosen. A chosen Remainder column keeps its width too.
std::vector<int> fittedColumnWidths(ReleaseView view, const CellWidth& cellWidth, int listWidth = 0,
                                    const std::vector<int>& chosen = {}, const CellWidth& headingWidth = {});

// Whether the user may hide or show the column: one that can show, but not the one holding the names.
bool columnHideable(ReleaseView view, int column);
// The user's choices for view's columns as they are remembered ("-1,-1,0,120"), and read back: a
// record of another shape gives no choices, a value out of range none for its column.
QByteArray columnChoicesText(const std::vector<int>& chosen);
std::vector<int> columnChoicesFrom(ReleaseView view, const QByteArray& text);

} // namespace pianta
