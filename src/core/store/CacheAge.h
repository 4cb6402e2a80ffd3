#pragma once
// How old a cached page is, for the decision to show it and for the status bar.

#include <chrono>
#include <string>

namespace pianta {

// Whether a page fetched at fetchedAt still shows from the cache at now: younger than maxAge. A page
// from the future (the clock was set back) is fetched anew. Any two times and any maxAge give an answer.
bool isFresh(std::chrono::system_clock::time_point fetchedAt, std::chrono::system_clock::time_point now,
             std::chrono::seconds maxAge);

// "缓存于 刚刚" under a minute, then "缓存于 N 分钟前", "缓存于 N 小时前", "缓存于 N 天前" (whole units,
// rounded down). A negative age reads as 刚刚.
std::string cacheAgeText(std::chrono::system_clock::duration age);

} // namespace pianta
