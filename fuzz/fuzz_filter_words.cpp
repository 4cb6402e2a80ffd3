// The filter box's words as typed, and matching them against a row's cells: every word case-folded and
// not empty, no filter rules a row out, and a row made of a filter's required words matches it unless
// an excluded word is among them.
#include "FuzzInput.h"

#include "core/rows/FilterWords.h"

using namespace pianta;
using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::string_view typedBytes = input.field();
    const QString typed = QString::fromUtf8(typedBytes.data(), static_cast<qsizetype>(typedBytes.size()));
    QStringList cells;
    for (const std::string_view cell : input.fields())
        cells.append(QString::fromUtf8(cell.data(), static_cast<qsizetype>(cell.size())));

    const FilterWords words = parseFilterWords(typed);
    require(parseFilterWords(typed) == words);
    for (const QStringList* list : {&words.required, &words.excluded})
        for (const QString& word : *list) {
            require(!word.isEmpty());
            require(word == word.toCaseFolded());
        }
    const QString text = filterText(cells);
    (void)filterMatches(words, text);
    require(filterMatches(FilterWords{}, text));

    FilterWords required = words;
    required.excluded.clear();
    const QString own = filterText(words.required);
    require(filterMatches(required, own));
    return 0;
}
