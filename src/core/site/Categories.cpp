/*
 * Holds the category table as constant data and lends a view of it that stays valid for the whole
 * run.
 */
#include "core/site/Categories.h"

namespace pianta {
namespace {

// The last path names no sort_id but keeps its "?", so a page parameter can still follow.
constexpr Category kCategories[] = {
    {"国产电影", "index.php?sort_id=1"},   {"港台电影", "index.php?sort_id=2"},
    {"欧美电影", "index.php?sort_id=3"},   {"日韩电影", "index.php?sort_id=8"},
    {"海外电影", "index.php?sort_id=4"},   {"动画电影", "index.php?sort_id=9"},
    {"国产电视剧", "index.php?sort_id=5"}, {"港台电视剧", "index.php?sort_id=6"},
    {"欧美电视剧", "index.php?sort_id=7"}, {"日韩电视剧", "index.php?sort_id=10"},
    {"综艺娱乐", "index.php?sort_id=11"},  {"最新更新", "index.php?"},
};

} // namespace

std::span<const Category> categories() {
    return kCategories;
}

} // namespace pianta
