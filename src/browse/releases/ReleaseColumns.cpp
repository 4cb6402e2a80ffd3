#include "browse/releases/ReleaseColumns.h"

#include <QByteArrayList>

#include <algorithm>
#include <numeric>

namespace pianta {
namespace {

// The widest values the site gives: years are air dates of eight digits on the variety listing, sizes
// reach three digits of gigabytes, the widest quality is a translated 2160P tag or a dash-joined one
// that stays as it is (WEB-DL2160P).
constexpr const char* kWidestYears[] = {"20241231"};
constexpr const char* kWidestSizes[] = {"188.25GB"};
constexpr const char* kWidestQualities[] = {"蓝光2160P", "高清2160P", "BD2160P", "WEB-DL2160P"};
// Publication times carry the minute.
constexpr const char* kWidestTimes[] = {"2026-12-31 23:59"};

// The title keeps at least this much, whatever the font: about ten characters of the list font.
constexpr int kLeastRemainderWidth = 160;
// No column the user sizes by hand is wider than a wide screen; a record with more is not the lists'.
constexpr int kWidestChosenColumn = 8000;
// The least a column dragged narrow keeps, so that its border can still be caught.
constexpr int kNarrowestChosenColumn = 8;

constexpr ReleaseColumn kSplitColumns[] = {
    {ColumnKind::Order, "序", 30, Qt::AlignLeft},
    {ColumnKind::Published, "发布时间", 110, Qt::AlignLeft, ColumnFit::Values, kWidestTimes,
     ColumnShown::OnRequest},
    {ColumnKind::Year, "年份", 45, Qt::AlignLeft, ColumnFit::Values, kWidestYears},
    {ColumnKind::Name, "影视名称", 270, Qt::AlignLeft, ColumnFit::Remainder},
    {ColumnKind::Quality, "清晰度", 85, Qt::AlignLeft, ColumnFit::Values, kWidestQualities},
    {ColumnKind::Tracks, "音轨.字幕", 155, Qt::AlignLeft},
    {ColumnKind::Size, "大小", 68, Qt::AlignRight, ColumnFit::Values, kWidestSizes},
    {ColumnKind::Link, "资源链接", 0, Qt::AlignLeft},
};
static_assert(std::size(kSplitColumns) == static_cast<std::size_t>(SplitColumn::Count));

constexpr ReleaseColumn kWholeNameColumns[] = {
    {ColumnKind::Order, "序", 30, Qt::AlignLeft},
    {ColumnKind::Published, "发布时间", 110, Qt::AlignLeft, ColumnFit::Values, kWidestTimes,
     ColumnShown::OnRequest},
    {ColumnKind::Name, "资源信息", 555, Qt::AlignLeft, ColumnFit::Remainder},
    {ColumnKind::Size, "大小", 68, Qt::AlignRight, ColumnFit::Values, kWidestSizes},
    {ColumnKind::Link, "资源链接", 0, Qt::AlignLeft},
};
static_assert(std::size(kWholeNameColumns) == static_cast<std::size_t>(WholeNameColumn::Count));

} // namespace

std::span<const ReleaseColumn> releaseColumns(ReleaseView view) {
    if (view == ReleaseView::WholeName) return kWholeNameColumns;
    return kSplitColumns;
}

int columnOf(ReleaseView view, ColumnKind kind) {
    const std::span<const ReleaseColumn> columns = releaseColumns(view);
    const auto found = std::find_if(columns.begin(), columns.end(),
                                    [kind](const ReleaseColumn& column) { return column.kind == kind; });
    return found == columns.end() ? -1 : static_cast<int>(found - columns.begin());
}

SortKind sortKindOf(ColumnKind kind) {
    switch (kind) {
    case ColumnKind::Order:
        return SortKind::PageOrder;
    case ColumnKind::Published:
    case ColumnKind::Year:
        return SortKind::Time;
    case ColumnKind::Size:
        return SortKind::Bytes;
    case ColumnKind::Quality:
        return SortKind::Resolution;
    default:
        return SortKind::Natural;
    }
}

bool shownAtFirst(const ReleaseColumn& column) {
    return column.width > 0 && column.shown == ColumnShown::AtFirst;
}

int shownColumnWidth(const ReleaseColumn& column, const CellWidth& cellWidth, const CellWidth& headingWidth) {
    int width = column.width;
    if (width <= 0) return 0;
    if (column.fit == ColumnFit::Values)
        for (const char* value : column.widestValues)
            width = std::max(width, cellWidth(value));
    if (headingWidth) width = std::max(width, headingWidth(column.header));
    return width;
}

std::vector<int> fittedColumnWidths(ReleaseView view, const CellWidth& cellWidth, int listWidth,
                                    const std::vector<int>& chosen, const CellWidth& headingWidth) {
    const std::span<const ReleaseColumn> columns = releaseColumns(view);
    std::vector<int> widths;
    int gained = 0;
    for (const ReleaseColumn& column : columns) {
        const int width = shownAtFirst(column) ? shownColumnWidth(column, cellWidth, headingWidth) : 0;
        if (width > 0) gained += width - column.width;
        widths.push_back(width);
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].fit != ColumnFit::Remainder) continue;
        const int given = std::min(gained, std::max(0, columns[i].width - kLeastRemainderWidth));
        widths[i] -= given;
        gained -= given;
    }
    const auto chose = [&chosen](std::size_t column) {
        return column < chosen.size() && chosen[column] >= 0;
    };
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (chose(i)) widths[i] = chosen[i];
    if (listWidth <= 0) return widths;
    // The list's own width: the Remainder column takes what is spare, or gives up what is short down to
    // its least width (a narrower list then scrolls sideways).
    const int spare = listWidth - std::accumulate(widths.begin(), widths.end(), 0);
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].fit == ColumnFit::Remainder && !chose(i))
            widths[i] = std::max(std::min(widths[i], kLeastRemainderWidth), widths[i] + spare);
    return widths;
}

bool columnHideable(ReleaseView view, int column) {
    const std::span<const ReleaseColumn> columns = releaseColumns(view);
    if (column < 0 || column >= static_cast<int>(columns.size())) return false;
    const ReleaseColumn& shown = columns[static_cast<std::size_t>(column)];
    return shown.width > 0 && shown.fit != ColumnFit::Remainder;
}

QByteArray columnChoicesText(const std::vector<int>& chosen) {
    QByteArrayList values;
    for (const int width : chosen)
        values << QByteArray::number(width);
    return values.join(',');
}

std::vector<int> columnChoicesFrom(ReleaseView view, const QByteArray& text) {
    const std::span<const ReleaseColumn> columns = releaseColumns(view);
    const QByteArrayList values = text.split(',');
    if (values.size() != static_cast<qsizetype>(columns.size())) return {};
    std::vector<int> chosen;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        bool read = false;
        const int width = values[static_cast<qsizetype>(i)].toInt(&read);
        const bool usable = read && columns[i].width > 0 &&
                            ((width == 0 && columnHideable(view, static_cast<int>(i))) ||
                             (width >= kNarrowestChosenColumn && width <= kWidestChosenColumn));
        chosen.push_back(usable ? width : -1);
    }
    return chosen;
}

} // namespace pianta
