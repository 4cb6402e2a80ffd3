#pragma once
// List pages of any size in the site's markup, for the benchmarks.

#include <string>

namespace pianta::bench {

// A category page with rows release rows (every one matches both row patterns), CRLF line ends.
std::string ListPage(int rows);

// A page of about bytes bytes made of <tr> rows of which none matches the row patterns: each has the
// cells of a release row but a name without the brand token or the indentation.
std::string UnmatchedPage(std::size_t bytes);

} // namespace pianta::bench
