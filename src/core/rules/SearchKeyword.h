#pragma once
// What a search sends of the keyword the user typed.

#include <QString>

namespace pianta {

// The longest keyword the search box takes, in the UTF-16 units it counts: a release's name is well
// under a hundred characters. The search history keeps nothing longer.
inline constexpr int kLongestSearchKeyword = 256;

// The keyword without the blanks around it: ASCII blanks (space, tab, line breaks), the full-width
// space an input method types and the no-break space a copied web page brings. Blanks inside stay.
// Empty when the keyword is blanks only: there is nothing to search for.
QString searchKeyword(const QString& typed);

} // namespace pianta
