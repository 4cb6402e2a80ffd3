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

const Pattern& DefaultRowRegex() {
    static const auto pattern = Pattern::compile(kDefaultRowPattern);
    return *pattern;
}

const Pattern& NormalRowRegex() {
    static const auto pattern = Pattern::compile(kNormalRowPattern);
    return *pattern;
}

std::string Group(const MatchSet& matches, int i, int j) { return std::string(matches.group(i, j)); }

template <typename RowAt>
ParsedList ParseAll(const MatchSet& matches, bool translate, RowAt rowAt) {
    ParsedList list;
    list.rowCountText = std::to_string(matches.count());
    list.hitLimit = matches.hitLimit();
    list.rows.reserve(static_cast<std::size_t>(matches.count()));
    for (int i = 1; i <= matches.count(); ++i) list.rows.push_back(rowAt(matches, i, translate));
    return list;
}

} // namespace

MatchSet matchDefaultRows(std::string_view page) {
    return findAll(DefaultRowRegex(), applySteps(std::string(page), defaultPageCleaning()));
}

ResourceRow defaultRowAt(const MatchSet& matches, int i, bool translate) {
    ResourceRow row;
    row.number = std::to_string(i);
    row.published = Group(matches, i, 1);
    row.year = Group(matches, i, 4);
    row.title = applySteps(Group(matches, i, 3), titleCleaning());
    row.quality = translate ? applySteps(Group(matches, i, 5), qualityTranslation()) : Group(matches, i, 5);
    row.tracks = applySteps(Group(matches, i, 6), translate ? trackTranslation() : trackTidying());
    row.size = Group(matches, i, 7);
    row.link = Group(matches, i, 2);
    return row;
}

ParsedList parseDefaultList(std::string_view page, bool translate) {
    return ParseAll(matchDefaultRows(page), translate, defaultRowAt);
}

MatchSet matchNormalRows(std::string_view page) {
    return findAll(NormalRowRegex(), applySteps(std::string(page), normalPageCleaning()));
}

ResourceRow normalRowAt(const MatchSet& matches, int i, bool translate) {
    ResourceRow row;
    row.number = std::to_string(i);
    row.published = Group(matches, i, 1);
    row.info = translate ? applySteps(Group(matches, i, 3), nameTranslation()) : Group(matches, i, 3);
    row.size = Group(matches, i, 4);
    row.link = Group(matches, i, 2);
    return row;
}

ParsedList parseNormalList(std::string_view page, bool translate) {
    return ParseAll(matchNormalRows(page), translate, normalRowAt);
}

} // namespace pianta
