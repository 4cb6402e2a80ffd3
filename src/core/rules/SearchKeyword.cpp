/*
 * Trims by moving two indexes inward from the ends and copying what lies between, leaving the
 * typed text unchanged.
 */
#include "core/rules/SearchKeyword.h"

namespace pianta {
namespace {

constexpr char16_t kIdeographicSpace = u'\u3000';
constexpr char16_t kNoBreakSpace = u'\u00A0';

bool isBlank(QChar c) {
    const char16_t code = c.unicode();
    return code == u' ' || (code >= u'\t' && code <= u'\r') || code == kIdeographicSpace ||
           code == kNoBreakSpace;
}

} // namespace

QString searchKeyword(const QString& typed) {
    qsizetype start = 0;
    qsizetype end = typed.size();
    while (start < end && isBlank(typed[start]))
        ++start;
    // Stopping at start keeps the length from going negative when the text is all blanks.
    while (end > start && isBlank(typed[end - 1]))
        --end;
    return typed.sliced(start, end - start);
}

} // namespace pianta
