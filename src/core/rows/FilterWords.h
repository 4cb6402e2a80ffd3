#pragma once
// The words of the filter box and whether a row's text matches them. Every word must occur in the row,
// a word written "-word" must not, and words in double quotes ("two words", or the Chinese “two words”)
// count as one phrase. Matching ignores case: the words and the row's text are case-folded.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace pianta {

struct FilterWords {
    QStringList required; // case-folded
    QStringList excluded; // case-folded
    bool isEmpty() const { return required.isEmpty() && excluded.isEmpty(); }
    bool operator==(const FilterWords&) const = default;
};

// The words of a filter as typed. A bare "-" and an empty phrase say nothing yet (the user is still
// typing); a phrase still open at the end runs to the end.
FilterWords parseFilterWords(QStringView typed);

// The text the words are looked for in: the cells of a row, case-folded, each apart from the next so
// that no phrase runs from one cell into another.
QString filterText(const QStringList& cells);

// Whether a row's filterText holds every required word and none of the excluded ones.
bool filterMatches(const FilterWords& words, QStringView text);

} // namespace pianta
