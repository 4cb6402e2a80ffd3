#pragma once
// List pages (category listing, newest releases, keyword search) in the site's markup, and the two
// pager forms. Every line ends in CR LF; the release name follows its link's opening tag on the next
// line after exactly eight spaces.

#include "Catalogue.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pianta::demo {

// One table row as it is written out.
struct RowMarkup {
    std::string published;
    int sortId = 0;
    std::string hash;
    std::string nameHtml; // escaped, keyword spans already in place
    std::string size;
    bool recommended = false;
    // The release link's address when it is not the release's own detail page (the fault pages).
    std::optional<std::string> link;
};

// The row of a catalogue release; each hit of foldedKeyword (ASCII-lowered) inside the name is
// wrapped in <span class="keyword">.
RowMarkup RowOf(const Release& release, std::string_view foldedKeyword = {});

// The name escaped, with every hit of foldedKeyword (non-overlapping, left to right) wrapped.
std::string HighlightedName(std::string_view name, std::string_view foldedName,
                            std::string_view foldedKeyword);

struct ListPageParts {
    std::string_view charset; // declared in the meta tag: "utf-8" or "gbk"
    std::string title;        // plain text
    std::string keyword;      // shown in the search box; plain text
    std::vector<RowMarkup> rows;
    std::string pager;        // markup, "" for none
    bool emptyNotice = false; // "没有找到相关资源" under an empty search table
};

void AppendRow(std::string& out, const RowMarkup& row, int index);
std::string ListPageHtml(const ListPageParts& parts);

// Pager of a category listing (and of the newest releases): numbered links around the current page,
// the last page as class="pager-last active", then "下一页". firstPageAddress is relative, e.g.
// "index.php?sort_id=3" or "index.php?". "" for a listing of one page.
std::string CategoryPager(std::string_view firstPageAddress, int page, int lastPage);
// Pager of a search listing: numbered links around the current page, the last page always the last
// numbered link, then "下一页". "" for a listing of one page.
std::string SearchPager(std::string_view firstPageAddress, int page, int lastPage);

// Whole pages; a page past the last gives an empty listing without a pager. added: releases added to
// the catalogue since it was built (CatalogueGrowth.h), newest first; they are listed before the
// catalogue's own where they belong.
std::string CategoryListingPage(const CategoryInfo& category, int page, std::string_view charset,
                                std::span<const Release> added = {});
std::string NewestListingPage(int page, std::string_view charset, std::span<const Release> added = {});
// keyword: the decoded bytes of the query (UTF-8 expected). ASCII letters match without regard to
// case, everything else exactly; an empty keyword finds nothing.
std::string SearchListingPage(std::string_view keyword, int page, std::string_view charset,
                              std::span<const Release> added = {});

// Positions in Catalogue::All() of the releases whose name holds keyword, newest first.
std::vector<int> SearchHits(std::string_view keyword);

} // namespace pianta::demo
