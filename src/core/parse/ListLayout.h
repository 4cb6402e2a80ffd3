#pragma once

namespace pianta {

// The two ways a list shows a release: split into year, title, quality and tracks (the default
// list, display mode "1"), or as the whole name (the normal list, display mode "2"). Each has its own
// row pattern and page cleaning.
enum class ListLayout { Split, WholeName };

} // namespace pianta
