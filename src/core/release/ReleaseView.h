#pragma once

namespace pianta {

// The two views of a page's releases: split into year, title, quality and tracks (the list
// "超级列表框_默认", display mode "1", shown as 默认), or the whole name (the list "超级列表框_普通",
// display mode "2", shown as 普通). Each has its own row pattern and page cleaning.
enum class ReleaseView { Split, WholeName };

} // namespace pianta
