/*
 * Compiles a pattern, matches it against a subject and rebuilds the subject with its matches
 * replaced. Create fills the pattern, match set and subject that the other methods read, so it has
 * to run first. Replace walks the matches in order, copies the text between them unchanged and has
 * AppendReplacement expand the template once per match.
 */
#include "parse/RegexService.h"

#include <cctype>

namespace pianta {
namespace {

constexpr std::string_view kQuoteToken = "#引号";

std::string ReplaceQuoteToken(std::string_view pattern) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = pattern.find(kQuoteToken); at != std::string_view::npos;
         at = pattern.find(kQuoteToken, from)) {
        out.append(pattern.substr(from, at - from)).push_back('"');
        from = at + kQuoteToken.size();
    }
    out.append(pattern.substr(from));
    return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Expands one replacement template for match i.
void AppendReplacement(std::string& out, std::string_view replacement, const MatchSet& matches, int i) {
    const std::string& subject = matches.Subject();
    const auto [start, end] = matches.Bounds(i);
    for (std::size_t k = 0; k < replacement.size(); ++k) {
        const char c = replacement[k];
        if (c != '$' || k + 1 >= replacement.size()) {
            out.push_back(c);
            continue;
        }
        const char next = replacement[k + 1];
        if (next == '$') {
            out.push_back('$');
            ++k;
        } else if (next == '&') {
            out.append(matches.Text(i));
            ++k;
        } else if (next == '`') {
            out.append(subject, 0, start);
            ++k;
        } else if (next == '\'') {
            out.append(subject, end);
            ++k;
        } else if (IsDigit(next)) {
            // Two digits when that names an existing group, as the ECMAScript family reads it.
            int group = next - '0';
            std::size_t used = 1;
            // A second digit counts only when the two-digit group exists. With 3 groups, $12 gives
            // two = 12, which is too high, so group 1 is written and the 2 is copied as text; with
            // 12 groups it means group 12.
            if (k + 2 < replacement.size() && IsDigit(replacement[k + 2])) {
                const int two = group * 10 + (replacement[k + 2] - '0');
                if (two >= 1 && two <= matches.GroupCount()) {
                    group = two;
                    used = 2;
                }
            }
            if (group >= 1 && group <= matches.GroupCount()) {
                out.append(matches.Group(i, group));
                k += used;
            } else {
                // Only the $ is written and k stays put, so the digits follow as plain text: $0
                // comes out as $0.
                out.push_back(c);
            }
        } else {
            out.push_back(c);
        }
    }
}

} // namespace

bool RegexService::Create(std::string_view pattern, std::string subject, bool caseSensitive, bool multiline,
                          bool global, bool quoteToken) {
    // Cleared before compiling, so a pattern that fails leaves no old matches behind. subject_ is
    // still updated, and Replace then returns it unchanged.
    pattern_.reset();
    matches_ = MatchSet();
    const std::string text = quoteToken ? ReplaceQuoteToken(pattern) : std::string(pattern);
    subject_ = std::move(subject);
    pattern_ = Pattern::Cached(text, PatternOptions{caseSensitive, multiline});
    if (!pattern_) return false;
    matches_ = FindAll(*pattern_, subject_, global);
    return true;
}

std::string RegexService::GetPattern() const { return pattern_ ? pattern_->Text() : std::string(); }

std::string RegexService::Replace(std::string_view replacement) const {
    if (!pattern_) return subject_;
    // The match set holds the subject as matched (ill-formed UTF-8 repaired), so offsets refer to it.
    const std::string& subject = matches_.Subject();
    std::string out;
    std::size_t from = 0;
    for (int i = 1; i <= matches_.Count(); ++i) {
        const auto [start, end] = matches_.Bounds(i);
        // Copies the gap before the match. With subject a1b2, both digits matched and the template
        // [$&], the output grows as a, [1], b, [2].
        out.append(subject, from, start - from);
        AppendReplacement(out, replacement, matches_, i);
        from = end;
    }
    out.append(subject, from);
    return out;
}

} // namespace pianta
