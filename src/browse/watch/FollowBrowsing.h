#pragma once
// Tells the watch list's checker of the user's own browsing: each list page the browse controller asks
// the site for, and whether one of its list loads runs, so that no check goes meanwhile or within the
// site's cooldown after it.

namespace pianta {

class BrowseController;
class WatchChecker;

void followBrowsing(WatchChecker& checker, BrowseController& controller);

} // namespace pianta
