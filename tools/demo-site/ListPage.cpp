#include "ListPage.h"

#include "SiteText.h"
#include "core/text/Utf8.h"

#include <algorithm>

namespace pianta::demo {
namespace {

// Numbered pager links on each side of the current page.
constexpr int kCategoryPagerReach = 1;
// On page 10 of 30 this links 6 to 14, followed by 30.
constexpr int kSearchPagerReach = 4;
// Room for one list page, so that building it does not reallocate.
constexpr std::size_t kListPageReserve = 24 * 1024;

constexpr std::string_view kCommendMarker =
    R"(<span class="commend">[<a href="index.php?o=commend">荐</a>]</span>)";
constexpr std::string_view kKeywordOpen = R"(<span class="keyword">)";
constexpr std::string_view kKeywordClose = "</span>";

void AppendLine(std::string& out, std::string_view line) {
    out += line;
    out += kCrLf;
}

// The page number is joined with "&", so the address must already contain its "?": "index.php?"
// and page 2 give "index.php?&page=2". Address, text and attributes are written unescaped.
std::string PageLink(std::string_view firstPageAddress, int page, std::string_view text,
                     std::string_view extraAttributes = {}) {
    std::string link = "<a href=\"" + std::string(firstPageAddress) + "&page=" + std::to_string(page) + "\"";
    if (!extraAttributes.empty()) link += " " + std::string(extraAttributes);
    return link + " target=\"_self\">" + std::string(text) + "</a>";
}

std::string CurrentMarker(int page) {
    return "<span class=\"current\">" + std::to_string(page) + "</span>";
}

// The keyword lands inside a quoted attribute, hence the escaping; listings without a search pass
// an empty one and get an empty box.
void AppendNavigation(std::string& out, std::string_view keyword) {
    AppendLine(out, R"(<div class="head"><a href="index.php"><img src="Logo/logo_560x260.png" width="280" )"
                    R"(height="130" alt="logo" /></a></div>)");
    std::string nav = R"(<div class="nav">)";
    for (const CategoryInfo& category : Categories())
        nav += "<a href=\"index.php?sort_id=" + std::to_string(category.sortId) + "\">" +
               std::string(category.name) + "</a> ";
    nav += R"(<a href="index.php?">最新更新</a></div>)";
    AppendLine(out, nav);
    AppendLine(out, R"(<form class="search" action="search.php" method="get" accept-charset="utf-8">)"
                    R"(<input type="text" name="keyword" value=")" +
                        EscapeHtml(keyword) + R"(" /><input type="submit" value="搜索" /></form>)");
}

// A listing's releases in the order it lists them: the added ones that belong to it, then the
// catalogue's at their positions in All().
struct Listed {
    std::vector<const Release*> added;
    std::span<const int> positions;

    std::size_t Size() const { return added.size() + positions.size(); }
    const Release& At(std::size_t i) const {
        if (i < added.size()) return *added[i];
        return Catalogue::Instance().All()[static_cast<std::size_t>(positions[i - added.size()])];
    }
};

template <typename Belongs>
std::vector<const Release*> AddedWhere(std::span<const Release> added, Belongs belongs) {
    std::vector<const Release*> listed;
    for (const Release& release : added)
        if (belongs(release)) listed.push_back(&release);
    return listed;
}

std::vector<RowMarkup> RowsOf(const Listed& listed, int page, std::string_view foldedKeyword) {
    std::vector<RowMarkup> rows;
    const auto first = static_cast<std::size_t>(page - 1) * kReleasesPerPage;
    if (first >= listed.Size()) return rows;
    const std::size_t end = std::min(listed.Size(), first + kReleasesPerPage);
    for (std::size_t i = first; i < end; ++i)
        rows.push_back(RowOf(listed.At(i), foldedKeyword));
    return rows;
}

std::string PagedTitle(std::string_view name, int page) {
    return std::string(name) + " - 第" + std::to_string(page) + "页";
}

} // namespace

// Hits are looked up in the folded name but cut out of the original, which works only because both
// have the same byte offsets. "Big Bug" with "b" hits at 0 and 4 and wraps both capitals. Each
// piece is escaped after cutting: escaping first would shift the offsets and let "amp" match
// inside an entity.
std::string HighlightedName(std::string_view name, std::string_view foldedName,
                            std::string_view foldedKeyword) {
    // An empty keyword would match at every position without moving forward, and the loop below
    // would not end.
    if (foldedKeyword.empty()) return EscapeHtml(name);
    std::string out;
    std::size_t from = 0;
    for (std::size_t hit = foldedName.find(foldedKeyword); hit != std::string_view::npos;
         hit = foldedName.find(foldedKeyword, hit + foldedKeyword.size())) {
        out += EscapeHtml(name.substr(from, hit - from));
        out += kKeywordOpen;
        out += EscapeHtml(name.substr(hit, foldedKeyword.size()));
        out += kKeywordClose;
        from = hit + foldedKeyword.size();
    }
    out += EscapeHtml(name.substr(from));
    return out;
}

RowMarkup RowOf(const Release& release, std::string_view foldedKeyword) {
    return {release.PublishedText(),
            release.sortId,
            release.Hash(),
            HighlightedName(release.name, release.foldedName, foldedKeyword),
            release.SizeText(),
            release.recommended,
            std::nullopt};
}

void AppendRow(std::string& out, const RowMarkup& row, int index) {
    const CategoryInfo* category = FindCategory(row.sortId);
    AppendLine(out, index % 2 == 0 ? R"(<tr class="alt1">)" : R"(<tr class="alt2">)");
    AppendLine(out, "<td nowrap=\"nowrap\">" + row.published + "</td>");
    AppendLine(out, "<td><a href=\"index.php?sort_id=" + std::to_string(row.sortId) + "\">" +
                        std::string(category ? category->name : "") + "</a></td>");
    AppendLine(out, "<td style=\"text-align:left;\">" + std::string(row.recommended ? kCommendMarker : "") +
                        "<a href=\"" + row.link.value_or("show.php?hash=" + row.hash) +
                        "\" target=\"_blank\">");
    AppendLine(out, "        " + row.nameHtml + "</a></td>");
    AppendLine(out, "<td>" + row.size + "</td>");
    AppendLine(out, "<td><a href=\"down.php?hash=" + row.hash + "\">下载</a></td>");
    AppendLine(out, "</tr>");
}

std::string ListPageHtml(const ListPageParts& parts) {
    std::string out;
    out.reserve(kListPageReserve);
    AppendLine(out, "<!DOCTYPE html>");
    AppendLine(out, "<html>");
    AppendLine(out, "<head>");
    AppendLine(out, "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=" +
                        std::string(parts.charset) + "\" />");
    AppendLine(out, "<title>" + EscapeHtml(parts.title) + "</title>");
    AppendLine(out, "</head>");
    AppendLine(out, "<body>");
    AppendNavigation(out, parts.keyword);
    AppendLine(out, R"(<div class="main">)");
    AppendLine(out, R"(<table class="list" width="100%">)");
    AppendLine(out, "<tr>");
    for (const std::string_view header : {"发布时间", "分类", "资源名称", "大小", "下载"})
        AppendLine(out, "<th>" + std::string(header) + "</th>");
    AppendLine(out, "</tr>");
    for (std::size_t i = 0; i < parts.rows.size(); ++i)
        AppendRow(out, parts.rows[i], static_cast<int>(i));
    AppendLine(out, "</table>");
    // This is a flag of its own and not a test for missing rows: a search page past the last one
    // has no rows although there were hits, and shows no notice.
    if (parts.emptyNotice) AppendLine(out, R"(<p class="empty">没有找到相关资源</p>)");
    if (!parts.pager.empty()) AppendLine(out, parts.pager);
    AppendLine(out, "</div>");
    AppendLine(out, "</body>");
    out += "</html>";
    return out;
}

// Page 5 of 9 gives 4, the marker 5, 6, then 9 as the last page and the next link. Page 9 of 9
// gives only 8 and the marker.
std::string CategoryPager(std::string_view firstPageAddress, int page, int lastPage) {
    if (lastPage <= 1 || page > lastPage) return {};
    std::string pager = R"(<div class="pager">)";
    for (int n = std::max(1, page - kCategoryPagerReach); n <= std::min(lastPage, page + kCategoryPagerReach);
         ++n) {
        // The last page is left out of the numbered links because it is added below with its own
        // class; on page 8 of 9 it would otherwise appear twice.
        if (n == page)
            pager += CurrentMarker(n);
        else if (n != lastPage)
            pager += PageLink(firstPageAddress, n, std::to_string(n));
    }
    if (page < lastPage) {
        pager +=
            PageLink(firstPageAddress, lastPage, std::to_string(lastPage), R"(class="pager-last active")");
        pager += PageLink(firstPageAddress, page + 1, "下一页");
    }
    return pager + "</div>";
}

// Page 1 of 12 gives the marker 1, links 2 to 5, then 12 and the next link. On page 9 the numbered
// links already reach 12, so it is not added again.
std::string SearchPager(std::string_view firstPageAddress, int page, int lastPage) {
    if (lastPage <= 1 || page > lastPage) return {};
    std::string pager = R"(<div class="pager">)";
    const int last = std::min(lastPage, page + kSearchPagerReach);
    for (int n = std::max(1, page - kSearchPagerReach); n <= last; ++n)
        pager += n == page ? CurrentMarker(n) : PageLink(firstPageAddress, n, std::to_string(n));
    // The page count is read from the last numbered link, so the last page always closes the row.
    if (last < lastPage) pager += PageLink(firstPageAddress, lastPage, std::to_string(lastPage));
    if (page < lastPage) pager += PageLink(firstPageAddress, page + 1, "下一页");
    return pager + "</div>";
}

std::string CategoryListingPage(const CategoryInfo& category, int page, std::string_view charset,
                                std::span<const Release> added) {
    const Listed listed{
        AddedWhere(added, [&](const Release& release) { return release.sortId == category.sortId; }),
        Catalogue::Instance().InCategory(category.sortId)};
    ListPageParts parts;
    parts.charset = charset;
    parts.title = PagedTitle(category.name, page);
    parts.rows = RowsOf(listed, page, {});
    parts.pager = CategoryPager("index.php?sort_id=" + std::to_string(category.sortId), page,
                                PageCountFor(static_cast<int>(listed.Size())));
    return ListPageHtml(parts);
}

std::string NewestListingPage(int page, std::string_view charset, std::span<const Release> added) {
    const auto& all = Catalogue::Instance().All();
    std::vector<int> positions(all.size());
    for (std::size_t i = 0; i < positions.size(); ++i)
        positions[i] = static_cast<int>(i);
    const Listed listed{AddedWhere(added, [](const Release&) { return true; }), positions};
    ListPageParts parts;
    parts.charset = charset;
    parts.title = PagedTitle("最新更新", page);
    parts.rows = RowsOf(listed, page, {});
    parts.pager = CategoryPager("index.php?", page, PageCountFor(static_cast<int>(listed.Size())));
    return ListPageHtml(parts);
}

// An empty keyword would be found in every name, so it is turned away first, as is invalid UTF-8.
// The scan runs in catalogue order, which keeps the hits newest first.
std::vector<int> SearchHits(std::string_view keyword) {
    std::vector<int> hits;
    if (keyword.empty() || !isValidUtf8(keyword)) return hits;
    const std::string folded = FoldAscii(keyword);
    const auto& all = Catalogue::Instance().All();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].foldedName.find(folded) != std::string::npos) hits.push_back(static_cast<int>(i));
    return hits;
}

std::string SearchListingPage(std::string_view keyword, int page, std::string_view charset,
                              std::span<const Release> added) {
    const std::vector<int> hits = SearchHits(keyword);
    const std::string folded = FoldAscii(keyword);
    const bool searchable = !keyword.empty() && isValidUtf8(keyword);
    const Listed listed{AddedWhere(added,
                                   [&](const Release& release) {
                                       return searchable &&
                                              release.foldedName.find(folded) != std::string::npos;
                                   }),
                        hits};
    const std::string shown = isValidUtf8(keyword) ? std::string(keyword) : repairUtf8(keyword);
    ListPageParts parts;
    parts.charset = charset;
    parts.title = "搜索 " + shown;
    parts.keyword = shown;
    parts.rows = RowsOf(listed, page, folded);
    parts.emptyNotice = listed.Size() == 0;
    parts.pager = SearchPager("search.php?keyword=" + PercentEncodeAll(keyword), page,
                              PageCountFor(static_cast<int>(listed.Size())));
    return ListPageHtml(parts);
}

} // namespace pianta::demo
