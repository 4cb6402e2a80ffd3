#include "core/system/MemoryPolicy.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace pianta {
namespace {

// Blocks from this size on are mapped on their own. Far above what rows and cells take, far below a
// page body; mapping costs a system call, which at this size is nothing beside filling the block.
constexpr int kOwnMappingBytes = 1024 * 1024;

} // namespace

void returnLargeBlocksToTheSystem() {
#ifdef M_MMAP_THRESHOLD
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
}

} // namespace pianta
