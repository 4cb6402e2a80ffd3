#pragma once
// One list page as the browse controller loads it, read on a worker: the page held (from the cache, or
// the page on show for a rebuild) or fetched from the page source, its rows parsed for a view, its
// pager read.

#include "core/parse/ListParsers.h"
#include "core/parse/PagerText.h"

#include <QString>

#include <memory>
#include <stop_token>
#include <string>

namespace pianta {

class PageSource;

// What the worker is asked to read.
struct ListRead {
    std::string address;
    ReleaseView view = ReleaseView::Split;
    ListingKind kind = ListingKind::Category;
    bool countPages = false;                  // a listing's first page (or one opened anew): its pager counts
    std::shared_ptr<const std::string> given; // the page's text when it is held; null: it is fetched
};

struct LoadedList {
    std::shared_ptr<const std::string> html;
    ListPage page;
    std::string failure;    // why no page came; "" when it came
    bool truncated = false; // the body was cut at the cap: the rows and pager of its start only
    std::string currentPage;
    std::string pageCount; // when the pages were counted
};

LoadedList readList(const ListRead& read, PageSource& pages, std::stop_token stop);
// No page and nothing parsed (the work itself failed, for failure): as a page that could not be fetched.
LoadedList unreadList(std::string failure, ReleaseView view);
// The empty page, shared.
std::shared_ptr<const std::string> noPage();

// What the status says of a page that was not read in full; empty when it was.
QString readingNote(const ListPage& page, bool truncated);

} // namespace pianta
