#pragma once
// A result list as a screen reader meets it: a table of the rows on show with a row of headings above
// them, numbered as Qt's own tree view numbers its children (the numbers its focus and selection
// events give), except that a column the list hides says so: its heading and its cells are hidden.
// Qt's own interface reports every heading as showing, hidden or not.

namespace pianta {

// Has every ReleaseList speak through this interface from now on (the first call does it).
void useReleaseListAccessible();

} // namespace pianta
