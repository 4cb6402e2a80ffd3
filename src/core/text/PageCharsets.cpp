/*
 * Finds the converter name for a declared charset label by reducing the label to bare lower-case
 * letters and digits and looking the result up in a constant table. Several labels lead to the
 * same converter, so a new spelling needs only a row of its own. The match is exact after folding:
 * one extra letter or digit and nothing is found.
 */
#include "core/text/PageCharsets.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace pianta {
namespace {

// Only the incoming label is folded, not the table, so a label written here with a hyphen or a
// capital could not match.
struct PageCharset {
    const char* label; // lower case, letters and digits only
    const char* converterName;
};

// Labels as pages and servers write them (the WHATWG list of labels, and iconv's own spellings),
// with their punctuation removed.
constexpr PageCharset kPageCharsets[] = {
    {"utf8", "UTF-8"},
    {"unicode11utf8", "UTF-8"},
    {"unicode20utf8", "UTF-8"},
    {"xunicode20utf8", "UTF-8"},
    // GB2312 and GBK are subsets of GB18030, and sites that declare one often use characters of the next.
    {"gb18030", "GB18030"},
    {"gbk", "GB18030"},
    {"gb2312", "GB18030"},
    {"gb231280", "GB18030"},
    {"xgbk", "GB18030"},
    {"cp936", "GB18030"},
    {"ms936", "GB18030"},
    {"windows936", "GB18030"},
    {"euccn", "GB18030"},
    {"xeuccn", "GB18030"},
    {"csgb2312", "GB18030"},
    {"csgb231280", "GB18030"},
    {"chinese", "GB18030"},
    {"isoir58", "GB18030"},
    {"csiso58gb231280", "GB18030"},
    {"big5", "BIG5"},
    {"bigfive", "BIG5"},
    {"cnbig5", "BIG5"},
    {"csbig5", "BIG5"},
    {"xxbig5", "BIG5"},
    {"cp950", "CP950"},
    {"big5hkscs", "BIG5-HKSCS"},
    {"usascii", "ASCII"},
    {"ascii", "ASCII"},
    {"ansix341968", "ASCII"},
    {"csascii", "ASCII"},
    {"iso88591", "ISO-8859-1"},
    {"iso885911987", "ISO-8859-1"},
    {"latin1", "ISO-8859-1"},
    {"l1", "ISO-8859-1"},
    {"isoir100", "ISO-8859-1"},
    {"csisolatin1", "ISO-8859-1"},
    {"cp819", "ISO-8859-1"},
    {"ibm819", "ISO-8859-1"},
    {"iso88592", "ISO-8859-2"},
    {"latin2", "ISO-8859-2"},
    {"l2", "ISO-8859-2"},
    {"iso88593", "ISO-8859-3"},
    {"latin3", "ISO-8859-3"},
    {"l3", "ISO-8859-3"},
    {"iso88594", "ISO-8859-4"},
    {"latin4", "ISO-8859-4"},
    {"l4", "ISO-8859-4"},
    {"iso88599", "ISO-8859-9"},
    {"latin5", "ISO-8859-9"},
    {"l5", "ISO-8859-9"},
    {"iso885910", "ISO-8859-10"},
    {"latin6", "ISO-8859-10"},
    {"l6", "ISO-8859-10"},
    {"iso885913", "ISO-8859-13"},
    {"latin7", "ISO-8859-13"},
    {"iso885914", "ISO-8859-14"},
    {"latin8", "ISO-8859-14"},
    {"iso885915", "ISO-8859-15"},
    {"latin9", "ISO-8859-15"},
    {"l9", "ISO-8859-15"},
    {"iso885916", "ISO-8859-16"},
    {"latin10", "ISO-8859-16"},
    {"windows1250", "CP1250"},
    {"cp1250", "CP1250"},
    {"xcp1250", "CP1250"},
    {"windows1252", "CP1252"},
    {"cp1252", "CP1252"},
    {"xcp1252", "CP1252"},
    {"windows1254", "CP1254"},
    {"cp1254", "CP1254"},
    {"xcp1254", "CP1254"},
    {"windows1257", "CP1257"},
    {"cp1257", "CP1257"},
    {"xcp1257", "CP1257"},
};

// label in lower case with everything but letters and digits left out.
std::string Folded(std::string_view label) {
    // "ISO_8859-1:1987" folds to "iso885911987" and "x-x-big5" to "xxbig5". A label of punctuation
    // alone folds to an empty string, which equals no row.
    std::string folded;
    // The casts to unsigned char are needed because isalnum and tolower are undefined for negative
    // values other than EOF, which bytes from 0x80 up become where char is signed.
    for (const char c : label)
        if (std::isalnum(static_cast<unsigned char>(c)))
            folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

} // namespace

std::optional<std::string_view> pageCharsetNamed(std::string_view label) {
    const std::string folded = Folded(label);
    // Rows are compared in order and the first match wins, so a duplicate label further down would
    // have no effect.
    const auto* found = std::find_if(std::begin(kPageCharsets), std::end(kPageCharsets),
                                     [&folded](const PageCharset& entry) { return folded == entry.label; });
    if (found == std::end(kPageCharsets)) return std::nullopt;
    // The view points at a string literal of the table, so it stays valid after folded and the
    // caller's label are gone.
    return found->converterName;
}

} // namespace pianta
