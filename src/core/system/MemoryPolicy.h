#pragma once
// How the process takes memory from the system for large blocks.

namespace pianta {

// A page at the body cap passes through blocks of tens of megabytes (the body, the decoded page, the
// texts of its rows). glibc raises its threshold for mapping a block on its own each time such a block
// is freed, after which the next ones come from the worker thread's heap and stay with that heap when
// freed: every worker ends up holding a page's worth. A fixed threshold keeps large blocks mapped on
// their own, so they go back to the system as soon as they are freed. Call once, before any thread.
void returnLargeBlocksToTheSystem();

} // namespace pianta
