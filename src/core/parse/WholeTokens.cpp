#include "core/parse/WholeTokens.h"

#include "core/parse/CaselessFind.h"

namespace pianta {
namespace {

bool StartsToken(std::string_view text, std::size_t at, std::string_view find) {
    return at == 0 || isTokenSeparator(text[at - 1]) || isTokenSeparator(find.front());
}

bool EndsToken(std::string_view text, std::size_t end, std::string_view find) {
    return end == text.size() || isTokenSeparator(text[end]) || isTokenSeparator(find.back());
}

// Writes text with every whole-token occurrence of step's search text replaced into out; false (out
// untouched) when there is none.
bool ReplaceTokensInto(std::string_view text, const ReplaceStep& step, std::string& out) {
    const std::string_view find = step.find;
    if (find.empty() || text.size() < find.size()) return false;
    CaselessFinder finder(text, find, step.anchor);
    bool replaced = false;
    std::size_t from = 0;
    for (std::size_t at = finder.next(0); at != std::string_view::npos;) {
        const std::size_t end = at + find.size();
        if (!StartsToken(text, at, find) || !EndsToken(text, end, find)) {
            // Go on one byte further, not past the rejected match, since a good one may overlap
            // it: "a-a" in "ba-a-a" fails at 1 but holds at 3.
            at = finder.next(at + 1); // letters inside a token: not this one
            continue;
        }
        if (!replaced) {
            out.clear();
            out.reserve(text.size());
            replaced = true;
        }
        out.append(text.substr(from, at - from)).append(step.replacement);
        from = end;
        at = finder.next(end);
    }
    if (replaced) out.append(text.substr(from));
    return replaced;
}

// The code that token begins with, or none.
const ReplaceStep* CodeAt(std::string_view token, std::span<const ReplaceStep> codes) {
    // The first code in order wins, so a longer code must stand before its own prefix. An empty
    // search text is skipped because it would never move the caller's loop forward.
    for (const ReplaceStep& code : codes)
        if (!code.find.empty() && caseless::startsWith(token, code.find)) return &code;
    return nullptr;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Joins the parts of one quality tag ("WEB-DL1080P", "HD-TC").
constexpr char kQualityJoiner = '-';

// Where a quality tag ends: at a separator other than the dash that joins its parts.
bool EndsQualityTag(char c) {
    return isTokenSeparator(c) && c != kQualityJoiner;
}

// Appends token to out, translated when it is a quality tag and as it is otherwise.
void AppendQualityToken(std::string_view token, std::span<const ReplaceStep> codes, std::string& out) {
    const std::size_t start = out.size();
    std::size_t at = 0;
    while (const ReplaceStep* code = CodeAt(token.substr(at), codes)) {
        out += code->replacement;
        at += code->find.size();
        if (at < token.size() && token[at] == kQualityJoiner) out += token[at++];
    }
    if (at > 0 && (at == token.size() || IsDigit(token[at]))) {
        out += token.substr(at);
    } else {
        out.resize(start);
        out += token;
    }
}

} // namespace

std::string replaceWholeTokens(std::string text, std::span<const ReplaceStep> steps) {
    // Holds a step's result, then the old text after the swap, so that the steps share two
    // buffers.
    std::string scratch;
    for (const ReplaceStep& step : steps)
        if (ReplaceTokensInto(text, step, scratch)) text.swap(scratch);
    return text;
}

std::string translateQualityTags(std::string_view text, std::span<const ReplaceStep> codes) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (EndsQualityTag(text[at])) {
            out += text[at++];
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && !EndsQualityTag(text[end]))
            ++end;
        AppendQualityToken(text.substr(at, end - at), codes, out);
        at = end;
    }
    return out;
}

} // namespace pianta
