/*
 * Parses the filter box's text into words and tests rows against them. parseFilterWords and
 * filterText fold case in the same way, so filterMatches compares plainly and needs a text made by
 * filterText.
 */
#include "core/rows/FilterWords.h"

namespace pianta {
namespace {

// Between the cells of a row's filter text: a character no one types into a filter box.
constexpr QChar kCellSeparator(0x1F);

bool opensPhrase(QChar c) {
    return c == u'"' || c == u'\u201C';
}
bool closesPhrase(QChar c) {
    return c == u'"' || c == u'\u201D';
}

} // namespace

FilterWords parseFilterWords(QStringView typed) {
    FilterWords words;
    qsizetype at = 0;
    const qsizetype end = typed.size();
    while (at < end) {
        if (typed[at].isSpace()) {
            ++at;
            continue;
        }
        const bool exclude = typed[at] == u'-';
        // Only one leading dash is taken: "--x" excludes "-x", and the dash in "CHS-ENG" is an
        // ordinary character.
        if (exclude) ++at;
        QStringView word;
        if (at < end && opensPhrase(typed[at])) {
            const qsizetype start = ++at;
            while (at < end && !closesPhrase(typed[at]))
                ++at;
            word = typed.sliced(start, at - start);
            if (at < end) ++at; // the closing quote
        } else {
            const qsizetype start = at;
            // Quotes inside a word do not open a phrase here.
            while (at < end && !typed[at].isSpace())
                ++at;
            word = typed.sliced(start, at - start);
        }
        // An empty excluded word would occur in every row and hide them all. The trimming is for
        // this test only; a phrase keeps its blanks.
        if (word.trimmed().isEmpty()) continue;
        (exclude ? words.excluded : words.required).append(word.toString().toCaseFolded());
    }
    return words;
}

QString filterText(const QStringList& cells) {
    return cells.join(kCellSeparator).toCaseFolded();
}

bool filterMatches(const FilterWords& words, QStringView text) {
    for (const QString& word : words.required)
        if (!text.contains(word)) return false;
    for (const QString& word : words.excluded)
        if (text.contains(word)) return false;
    return true;
}

} // namespace pianta
