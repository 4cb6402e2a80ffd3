#include "core/parse/ListParsers.h"

#include "core/parse/CleaningTables.h"

namespace pianta {

// Publication time, detail link, title, year, quality, tracks, size. The single characters between
// year, quality, tracks and the brand token are dots in the site's names.
const std::string_view kDefaultRowPattern =
    R"re(<tr[\s\S]*?nowrap="nowrap">(.*?)</td[\s\S]*?href="(.*?)".*?target="_blank">([\s|\S]*?).([0-9]{4,8}).([A-z].*?[A-Z]).([A-Z].*?).Qz7Lb.*?</a>[\s|\S]*?/td[\s|\S]*?td>(.*?)</td>[\s\S]*?</tr>)re";

// Publication time, detail link, the whole name (after a line break and eight spaces), size.
const std::string_view kNormalRowPattern =
    "<td nowrap=\"nowrap\">(.*?)</td[\\s|\\S]*?a href=\".*?\">.*?</a></td[\\s|\\S]*?href=\"(.*?)\" "
    "target=\"_blank\">\r\n        (.*?)<[\\s|\\S]*?/td>[\\s|\\S]*?td>(.*?)</td";

namespace {

const Pattern& defaultRowRegex() {
    static const auto pattern = Pattern::compile(kDefaultRowPattern);
    return *pattern;
}

const Pattern& normalRowRegex() {
    static const auto pattern = Pattern::compile(kNormalRowPattern);
    return *pattern;
}

std::string group(const MatchSet& matches, int i, int j) { return std::string(matches.group(i, j)); }

Release splitRelease(const MatchSet& matches, int i) {
    Release release;
    release.published = group(matches, i, 1);
    release.link = group(matches, i, 2);
    release.title = applySteps(group(matches, i, 3), titleCleaning());
    release.year = group(matches, i, 4);
    release.quality = group(matches, i, 5);
    release.tracks = group(matches, i, 6);
    release.size = group(matches, i, 7);
    return release;
}

Release wholeNameRelease(const MatchSet& matches, int i) {
    Release release;
    release.published = group(matches, i, 1);
    release.link = group(matches, i, 2);
    release.name = group(matches, i, 3);
    release.size = group(matches, i, 4);
    return release;
}

} // namespace

ListPage parseListPage(std::string_view page, ListLayout layout) {
    const bool split = layout == ListLayout::Split;
    const MatchSet matches = findAll(split ? defaultRowRegex() : normalRowRegex(),
                                     applySteps(std::string(page), split ? defaultPageCleaning() : normalPageCleaning()));
    ListPage list;
    list.layout = layout;
    list.incomplete = matches.hitLimit();
    list.releases.reserve(static_cast<std::size_t>(matches.count()));
    for (int i = 1; i <= matches.count(); ++i)
        list.releases.push_back(split ? splitRelease(matches, i) : wholeNameRelease(matches, i));
    return list;
}

} // namespace pianta
