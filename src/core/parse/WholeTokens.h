#pragma once
// Translation by whole tokens. A release name is a row of tokens separated by dots, dashes and blanks
// ("The Secret Life of Pets.2016.HDTC.English.CHS-ENG"); a translation replaces tokens, never letters
// inside one, so that "Pets" stays "Pets" while "English" becomes "英语".

#include "core/parse/ReplaceSteps.h"

#include <span>
#include <string>
#include <string_view>

namespace pianta {

// The bytes that separate the tokens of a name: dot, dash and ASCII blanks (line ends included).
constexpr bool isTokenSeparator(char c) {
    return c == '.' || c == '-' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Applies steps in order, each replacing every occurrence of its search text (ASCII letters compared
// without regard to case) that starts and ends at token boundaries, so that a search text of several
// tokens ("CHS-ENG", "国语.英语") is replaced only as a whole. A search text that begins or ends with
// a separator brings its own boundary there: ".DVD" takes the token DVD with the dot before it.
std::string replaceWholeTokens(std::string text, std::span<const ReplaceStep> steps);

// Translates each quality tag, a token whole between dots and blanks (dashes join its parts, as in
// "WEB-DL1080P"), that is one or more of the codes' search texts in a row, each may be followed by a
// dash, then nothing more or a resolution (a digit and what follows it). With the codes hd, bd, ts and
// tc, "BD1080P" becomes "蓝光1080P", "hdts" "高清尝鲜" and "HD-TC" "高清-抢先", while "Tchaikovsky",
// "HDRip" and "WEB-DL1080P" (a tag that starts with no code) stay as they are.
std::string translateQualityTags(std::string_view text, std::span<const ReplaceStep> codes);

} // namespace pianta
