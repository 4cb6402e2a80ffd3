/*
 * Keeps a map of entries and a list of their addresses in step, each entry holding its place in
 * the list, so that replacing and evicting need no search through it.
 */
#include "browse/details/DetailMemory.h"

#include "core/parse/DetailBounds.h"

namespace pianta {

void DetailMemory::insert_or_assign(const std::string& address, DetailLinks links) {
    erase(address);
    links = boundedDetailLinks(std::move(links));
    const std::size_t bytes = detailResultBytes(address, links);
    oldestFirst_.push_back(address);
    entries_.emplace(address, Entry{std::move(links), bytes, std::prev(oldestFirst_.end())});
    bytes_ += bytes;
    // A result larger than the whole bound evicts all others and then itself, so contains() may be
    // false right after an insert.
    while (bytes_ > mostBytes_ && !oldestFirst_.empty()) {
        const std::string oldest = oldestFirst_.front(); // a copy: erasing frees it
        erase(oldest);
    }
}

void DetailMemory::erase(const std::string& address) {
    const auto found = entries_.find(address);
    if (found == entries_.end()) return;
    bytes_ -= found->second.bytes;
    oldestFirst_.erase(found->second.age);
    entries_.erase(found);
}

void DetailMemory::clear() {
    entries_.clear();
    oldestFirst_.clear();
    bytes_ = 0;
}

} // namespace pianta
