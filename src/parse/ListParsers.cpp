/*
 * Turns a listing page into rows in three stages: cleaning steps rewrite the HTML, a regular
 * expression finds the rows in the cleaned text, and a row function copies the captured groups
 * into a ResourceRow. The default listing splits a release name into title, year, quality and
 * tracks; the normal listing keeps it whole. Matching and row building are separate functions, and
 * ParseAll joins them for both listings.
 */
#include "parse/ListParsers.h"

#include "parse/CleaningTables.h"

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
    // Compiled on the first call and reused afterwards; C++ makes the initialisation of a local
    // static thread-safe.
    static const auto pattern = Pattern::Compile(kDefaultRowPattern);
    return *pattern;
}

const Pattern& NormalRowRegex() {
    static const auto pattern = Pattern::Compile(kNormalRowPattern);
    return *pattern;
}

std::string Group(const MatchSet& matches, int i, int j) { return std::string(matches.Group(i, j)); }

template <typename RowAt>
ParsedList ParseAll(const MatchSet& matches, bool translate, RowAt rowAt) {
    ParsedList list;
    list.rowCountText = std::to_string(matches.Count());
    list.hitLimit = matches.HitLimit();
    list.rows.reserve(static_cast<std::size_t>(matches.Count()));
    // Match numbers start at 1, so the loop includes Count(). A page without matches gives an
    // empty list with the count text "0".
    for (int i = 1; i <= matches.Count(); ++i) list.rows.push_back(rowAt(matches, i, translate));
    return list;
}

} // namespace

MatchSet MatchDefaultRows(std::string_view page) {
    // The pattern runs on the cleaned page, not the raw one, so a change to the cleaning steps can
    // stop rows from matching.
    return FindAll(DefaultRowRegex(), ApplySteps(std::string(page), DefaultPageCleaning()));
}

// The group numbers follow the order of the parentheses in kDefaultRowPattern; a capturing pair
// added there shifts those after it and must be matched here.
ResourceRow DefaultRowAt(const MatchSet& matches, int i, bool translate) {
    ResourceRow row;
    row.number = std::to_string(i);
    row.published = Group(matches, i, 1);
    row.year = Group(matches, i, 4);
    row.title = ApplySteps(Group(matches, i, 3), TitleCleaning());
    row.quality = translate ? ApplySteps(Group(matches, i, 5), QualityTranslation()) : Group(matches, i, 5);
    // Tracks pass through a table either way, tidied when not translated, whereas quality is left
    // as captured.
    row.tracks = ApplySteps(Group(matches, i, 6), translate ? TrackTranslation() : TrackTidying());
    row.size = Group(matches, i, 7);
    row.link = Group(matches, i, 2);
    return row;
}

ParsedList ParseDefaultList(std::string_view page, bool translate) {
    return ParseAll(MatchDefaultRows(page), translate, DefaultRowAt);
}

MatchSet MatchNormalRows(std::string_view page) {
    // The pattern expects a carriage return, a line feed and eight spaces before the name, so the
    // cleaned text must still contain them.
    return FindAll(NormalRowRegex(), ApplySteps(std::string(page), NormalPageCleaning()));
}

ResourceRow NormalRowAt(const MatchSet& matches, int i, bool translate) {
    ResourceRow row;
    row.number = std::to_string(i);
    row.published = Group(matches, i, 1);
    // The whole name goes into info; title, year, quality and tracks are not filled for this
    // listing.
    row.info = translate ? ApplySteps(Group(matches, i, 3), NameTranslation()) : Group(matches, i, 3);
    row.size = Group(matches, i, 4);
    row.link = Group(matches, i, 2);
    return row;
}

ParsedList ParseNormalList(std::string_view page, bool translate) {
    return ParseAll(MatchNormalRows(page), translate, NormalRowAt);
}

} // namespace pianta
