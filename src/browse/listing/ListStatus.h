#pragma once
// What the status bar shows of the last list load, as typed values: its state, why it failed or what of
// the page could not be read, its own time, the listing's counts and, for a page from the cache, its age.

#include <QString>

namespace pianta {

// How a load stands: a list's, or one release's (its detail page, its poster).
enum class LoadState { None, Loading, Done, Failed };

struct ListStatus {
    LoadState state = LoadState::None;
    QString note;     // Failed: why no page came; Done: what of the page could not be read, if anything
    QString elapsed;  // the last list load's own time, from the cache too ("1.25秒")
    QString releases; // the last listing's release count or estimate
    QString pages;    // the last listing's page count
    QString cacheAge; // Done from the cache: how old the page is ("缓存于 3 分钟前"); empty otherwise
};

} // namespace pianta
