#pragma once
// The match of the detail page's pattern (kDetailPattern, DetailLinks.h) that starts last, found in
// one pass over the page, in time linear in its length and without a step limit, so that a detail
// page of any length up to the body cap gives its links.
//
// The pattern is a row of texts with gaps between them: lazy gaps of any characters, and lazy gaps
// within a line (".*?", which never crosses a line feed). A lazy gap followed by a text takes the
// text's first occurrence, unless what follows it fails; and what follows always begins with a gap of
// any characters, which succeeds from an earlier place whenever it succeeds from a later one. So each
// text is its first occurrence after the one before (within the line where the gap is within a line),
// a try that fails after the download link's close fails for every later start as well, later starts
// whose close comes before the magnet link found share what follows it, and every search moves
// forward only. The groups are those the engine would give, with one difference: letters
// are compared without regard to case in ASCII only (the engine also takes the long s and the Kelvin
// sign for s and k, which no site writes in markup).

#include "core/parse/Pattern.h"

#include <string_view>

namespace pianta {

// The groups of that match (torrent link, magnet link before its trackers, poster address);
// found false when the page holds none. hitLimit is never set: there is no limit to hit.
LastMatch lastDetailMatch(std::string_view page);

} // namespace pianta
