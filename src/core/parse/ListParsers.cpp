#include "core/parse/ListParsers.h"

#include "core/parse/CaselessFind.h"
#include "core/parse/CleaningTables.h"
#include "core/parse/RowBounds.h"
#include "core/text/Utf8.h"

#include <memory>
#include <span>

namespace pianta {
namespace {

// Publication time, detail link, title, year, quality, tracks, size. The single characters between
// year, quality, tracks and the brand token are dots in the site's names. The quality is a whole token
// of the name, dashes included: it ends at a dot (or a blank; the line feed aside, which no name
// holds), so that HDTC is one quality tag, not HD followed by tags that start at C, and WEB-DL1080P one,
// not WEB followed by tags that start at DL1080P.
constexpr std::string_view kDefaultRowText =
    R"re(<tr[\s\S]*?nowrap="nowrap">(.*?)</td[\s\S]*?href="(.*?)".*?target="_blank">([\s|\S]*?).([0-9]{4,8}).([A-z].*?[A-Z])[. \t\r\f\x0b]([A-Z].*?).Qz7Lb.*?</a>[\s|\S]*?/td[\s|\S]*?td>(.*?)</td>[\s\S]*?</tr>)re";
// The row's close. Within one row it adds nothing but the demand that the row be closed, so the split
// pattern leaves it out: a release whose row lacks it still shows.
constexpr std::string_view kRowClose = R"re([\s\S]*?</tr>)re";
static_assert(kDefaultRowText.ends_with(kRowClose));
constexpr std::string_view kSplitRowPattern =
    kDefaultRowText.substr(0, kDefaultRowText.size() - kRowClose.size());

// A release row as such: publication time, detail link, the whole name (the link's text), size, found
// as the split pattern finds them. The whole-name view reads every row with it, and the split view
// each row whose name does not split, so that both views show the same releases.
constexpr std::string_view kReleaseRowPattern =
    R"re(<tr[\s\S]*?nowrap="nowrap">(.*?)</td[\s\S]*?href="(.*?)".*?target="_blank">([\s\S]*?)</a>[\s|\S]*?/td[\s|\S]*?td>(.*?)</td>)re";

// The rows of a page, alike in both views: table rows.
constexpr RowTokens kRowTokens{"<tr", "</tr>"};

// Texts a row must hold before a pattern is tried on it. Each is required by the patterns that use it
// (without regard to case; none holds a k or an s, the letters whose case folding reaches past ASCII),
// so passing over a row that lacks one changes no result; it spares the page's budget for rows. They
// are written as the site writes them, which is found quickest.
constexpr std::string_view kRowNeeds[] = {R"(nowrap="nowrap">)", R"(target="_blan)", "</a>", "</td>"};
constexpr std::string_view kBrandToken = "Qz7Lb"; // the split pattern's alone

// Texts both row patterns hold in this order, one after another: no text shorter than all of them
// together matches either. Cleaning never lengthens a row (CleaningTables.cpp), so a row of fewer
// bytes is passed over before it is cleaned: a page of bare row starts costs little more than the scan.
constexpr std::string_view kRowPatternTexts[] = {
    "<tr",  R"(nowrap="nowrap">)", "</td", R"(href=")", "\"", R"(target="_blank">)", "</a>", "/td", "td>",
    "</td>"};
constexpr std::size_t kShortestRowBytes = [] {
    std::size_t bytes = 0;
    for (const std::string_view text : kRowPatternTexts)
        bytes += text.size();
    return bytes;
}();

// Bytes one row may span. A release row of the site is about 400 bytes (410 at most in the demo site's
// listings), and with the longest names, the recommendation marker and keyword spans it stays under
// 2 KiB. The part of a longer row past this is never matched: the lazy gaps of the patterns stay
// short, and the texts a page's rows keep stay within kMaxRowsPerPage times this.
constexpr std::size_t kMaxRowBytes = 4 * 1024;

// Steps of a first try at a row. The costliest row of the demo site's listings takes 362 steps (split
// view, interpreter); a row that needs more is tried once more with kRowSteps.
constexpr std::uint32_t kFirstTrySteps = 1'024;
// Steps one row may take: fifty times the costliest real row. A row that needs more is given up
// (ListPage::unreadRows) and the parse goes on with the next row.
constexpr std::uint32_t kRowSteps = 20'000;
// Steps one page may spend on all its rows, each try counted at the limit it was given (the engine
// does not tell what a match took). A full page of kMaxRowsPerPage rows takes that many first tries;
// half as many again leaves room for rows tried twice. At about 30 ns a step without JIT (3 ns with
// it), no page is matched for much more than half a second; then the page is left incomplete.
constexpr std::uint64_t kPageSteps = kMaxRowsPerPage * kFirstTrySteps * 3 / 2;

// Rows a full listing page of the site holds, reserved at once: most pages need no other allocation
// for their rows.
constexpr std::size_t kTypicalRowsPerPage = 50;

struct RowPatterns {
    std::shared_ptr<const Pattern> split;
    std::shared_ptr<const Pattern> release;
};

RowPatterns compileRowPatterns(bool jit) {
    const PatternOptions options{.anchored = true, .jit = jit};
    return {Pattern::compile(kSplitRowPattern, options), Pattern::compile(kReleaseRowPattern, options)};
}

const RowPatterns& rowPatterns(MatchEngine engine) {
    if (engine == MatchEngine::Interpreter) {
        static const RowPatterns interpreted = compileRowPatterns(false);
        return interpreted;
    }
    static const RowPatterns jit = compileRowPatterns(true);
    return jit;
}

bool holdsAll(std::string_view row, std::span<const std::string_view> needs) {
    for (const std::string_view need : needs)
        if (!containsIgnoringCase(row, need)) return false;
    return true;
}

// The name of an unsplit row without the tags inside it (none on the site's pages, where cleaning
// takes the keyword spans away): no markup reaches a cell. A tag left open runs to the end.
std::string withoutTags(std::string_view name) {
    std::string text;
    text.reserve(name.size());
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t open = name.find('<', at);
        text.append(name.substr(at, open == std::string_view::npos ? open : open - at));
        if (open == std::string_view::npos) break;
        const std::size_t close = name.find('>', open);
        if (close == std::string_view::npos) break;
        at = close + 1;
    }
    return text;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The text of a release's link as a cell shows it: without tags, without the line break and
// indentation the site puts around it (CR LF and eight spaces, or any other), and with each line break
// inside it, and the blanks around that, made one space.
std::string linkText(std::string_view link) {
    const std::string text = link.find('<') == std::string_view::npos ? std::string(link) : withoutTags(link);
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (!isBlank(text[at])) {
            out += text[at++];
            continue;
        }
        std::size_t end = at;
        bool lineBreak = false;
        for (; end < text.size() && isBlank(text[end]); ++end)
            lineBreak = lineBreak || text[end] == '\r' || text[end] == '\n';
        if (at > 0 && end < text.size())
            out.append(lineBreak ? std::string_view(" ") : std::string_view(text).substr(at, end - at));
        at = end;
    }
    return out;
}

// Reads the rows of one page, one at a time, within the page's budget of steps.
class RowReader {
  public:
    RowReader(ReleaseView view, const RowPatterns& patterns)
        : view_(view), split_(*patterns.split), release_(*patterns.release) {}

    ListPage read(std::string_view page) {
        ListPage list;
        list.view = view_;
        list.releases.reserve(kTypicalRowsPerPage);
        const bool split = view_ == ReleaseView::Split;
        RowScanner rows(page, kRowTokens, kMaxRowBytes);
        // Cleaning keeps well-formed text well-formed (every step finds and writes whole characters), so
        // only the rows of a page that is not, and rows cut short, need checking.
        const bool wellFormed = isValidUtf8(page);
        for (RowSpan span; rows.next(span);) {
            if (span.end - span.begin < kShortestRowBytes) continue;
            clean(page.substr(span.begin, span.end - span.begin), split, wellFormed && !span.cut);
            Release release;
            const Row row = split ? readSplitRow(span.cut, release) : readWholeNameRow(span.cut, release);
            if (row == Row::OutOfSteps) {
                list.budgetSpent = true;
                break;
            }
            if (row == Row::Unread) ++list.unreadRows;
            if (row != Row::Read) continue;
            if (list.releases.size() == kMaxRowsPerPage) {
                list.capped = true;
                break;
            }
            list.releases.push_back(std::move(release));
        }
        list.incomplete = list.budgetSpent || list.unreadRows > 0;
        return list;
    }

  private:
    enum class Row { Read, NotARow, Unread, OutOfSteps };
    enum class Try { Matched, NoMatch, GaveUp, OutOfSteps };

    // The row cleaned as its view cleans a page, in well-formed UTF-8.
    void clean(std::string_view raw, bool split, bool wellFormed) {
        row_.assign(raw);
        applyStepsInPlace(row_, split ? defaultPageCleaning() : normalPageCleaning(), scratch_);
        if (!wellFormed && !isValidUtf8(row_)) row_ = repairUtf8(row_);
    }

    // Tries matcher at the start of the row, first with kFirstTrySteps, then with kRowSteps.
    Try tryRow(Matcher& matcher) {
        for (const std::uint32_t limit : {kFirstTrySteps, kRowSteps}) {
            if (stepsLeft_ < limit) return Try::OutOfSteps;
            stepsLeft_ -= limit;
            switch (matcher.find(row_, 0, limit)) {
            case MatchOutcome::Matched:
                return Try::Matched;
            case MatchOutcome::NoMatch:
                return Try::NoMatch;
            case MatchOutcome::OutOfSteps:
                break;
            }
        }
        return Try::GaveUp;
    }

    // What a try that did not match says of the row.
    static Row unmatched(Try result, bool cut) {
        if (result == Try::OutOfSteps) return Row::OutOfSteps;
        if (result == Try::GaveUp) return Row::Unread;
        // A row cut short that has what a row needs was likely one: it could not be read.
        return cut ? Row::Unread : Row::NotARow;
    }

    std::string group(const Matcher& matcher, int j) const { return std::string(matcher.group(j)); }
    // A cell matched as "any text up to the cell's end" (publication time, size): a cell of the site
    // holds no tag, and one that does shows without it.
    std::string plainCell(const Matcher& matcher, int j) const {
        const std::string_view cell = matcher.group(j);
        return cell.find('<') == std::string_view::npos ? std::string(cell) : withoutTags(cell);
    }

    // A split match stays within the release's name only where no markup reached its name cells.
    bool splitStaysInName() const {
        for (int j = 3; j <= 6; ++j)
            if (split_.group(j).find('<') != std::string_view::npos) return false;
        return true;
    }

    Row readSplitRow(bool cut, Release& release) {
        if (!holdsAll(row_, kRowNeeds)) return Row::NotARow;
        if (containsIgnoringCase(row_, kBrandToken)) {
            const Try result = tryRow(split_);
            if (result == Try::Matched && splitStaysInName()) {
                release.published = plainCell(split_, 1);
                release.link = group(split_, 2);
                release.title = applySteps(linkText(split_.group(3)), titleCleaning());
                release.year = group(split_, 4);
                release.quality = group(split_, 5);
                release.tracks = group(split_, 6);
                release.size = plainCell(split_, 7);
                return Row::Read;
            }
            if (result == Try::GaveUp || result == Try::OutOfSteps) return unmatched(result, cut);
        }
        const Row row = readReleaseRow(cut, release);
        if (row == Row::Read) release.title = applySteps(linkText(release_.group(3)), titleCleaning());
        return row;
    }

    Row readWholeNameRow(bool cut, Release& release) {
        if (!holdsAll(row_, kRowNeeds)) return Row::NotARow;
        const Row row = readReleaseRow(cut, release);
        if (row == Row::Read) release.name = linkText(release_.group(3));
        return row;
    }

    // The cells both views read alike from a release row.
    Row readReleaseRow(bool cut, Release& release) {
        const Try result = tryRow(release_);
        if (result != Try::Matched) return unmatched(result, cut);
        release.published = plainCell(release_, 1);
        release.link = group(release_, 2);
        release.size = plainCell(release_, 4);
        return Row::Read;
    }

    ReleaseView view_;
    Matcher split_;
    Matcher release_;
    std::uint64_t stepsLeft_ = kPageSteps;
    std::string row_;
    std::string scratch_;
};

} // namespace

const std::string_view kDefaultRowPattern = kDefaultRowText;

ListPage parseListPage(std::string_view page, ReleaseView view) {
    return parseListPage(page, view, MatchEngine::Jit);
}

ListPage parseListPage(std::string_view page, ReleaseView view, MatchEngine engine) {
    return RowReader(view, rowPatterns(engine)).read(page);
}

} // namespace pianta
