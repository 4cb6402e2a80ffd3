#pragma once
// The detail pages' links read in this session, by detail address, bounded in bytes: once they hold
// more than their bound, the oldest go first. Each result is a few hundred bytes (a few KB at most,
// DetailBounds.h), so the bound keeps thousands; a hostile site's rows cannot fill memory with them.

#include "core/parse/DetailLinks.h"

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

namespace pianta {

class DetailMemory {
  public:
    // Some ten thousand results of the usual size.
    static constexpr std::size_t kMostBytes = 8u << 20;

    explicit DetailMemory(std::size_t mostBytes = kMostBytes) : mostBytes_(mostBytes) {}

    bool contains(const std::string& address) const { return entries_.contains(address); }
    // The links kept for address, which must be kept.
    const DetailLinks& at(const std::string& address) const { return entries_.at(address).links; }
    // Keeps links for address as the newest, then lets the oldest go until within the bound.
    void insert_or_assign(const std::string& address, DetailLinks links);
    void erase(const std::string& address);
    void clear();

    std::size_t bytes() const { return bytes_; }
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        DetailLinks links;
        std::size_t bytes = 0;
        std::list<std::string>::iterator age;
    };

    std::size_t mostBytes_;
    std::size_t bytes_ = 0;
    std::unordered_map<std::string, Entry> entries_;
    std::list<std::string> oldestFirst_;
};

} // namespace pianta
