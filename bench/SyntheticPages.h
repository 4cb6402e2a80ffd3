#pragma once
// List pages of any size in the site's markup, for the benchmarks.

#include <string>

namespace pianta::bench {

// A category page with rows release rows (every one matches both row patterns), CRLF line ends.
std::string ListPage(int rows);

// A page of about bytes bytes made of <tr> rows whose names do not split (no brand token) and are
// indented by two spaces, not the site's eight.
std::string UnmatchedPage(std::size_t bytes);

// Hostile pages.
// "<tr" count times, then the end of a page: row starts and nothing else (the end's ">" keeps the
// engine from ruling a match out before it tries).
std::string RowStarts(int count);
// About bytes bytes of rows that hold every text a row pattern needs and on which each pattern runs
// into its step limit.
std::string RunawayRows(std::size_t bytes);
// About bytes bytes of the shortest rows both views read (109 bytes each).
std::string MinimalRows(std::size_t bytes);
// About bytes bytes of split rows whose names of about nameBytes are track tags that grow fourfold when
// translated ("chs" to "中简字幕"): rows that keep as much text as a row can.
std::string LongRows(std::size_t bytes, std::size_t nameBytes);
// A release's detail page whose introduction holds about introBytes of text, CRLF line ends.
std::string DetailPage(std::size_t introBytes);
// bytes bytes of 0xFF after a meta tag declaring GBK: every byte decodes to U+FFFD, three bytes.
std::string InvalidGbk(std::size_t bytes);

} // namespace pianta::bench
