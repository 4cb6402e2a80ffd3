#pragma once
// The tables of the store's two databases, as a list of migrations each.
//
// A database's user_version is the number of migrations it has had. A new version of the program adds
// a migration at the end of a list and never changes one that has shipped: a file's schema must be
// exactly what its migrations make, comments in a CREATE statement included, or the file is taken for
// another program's.

#include <cstdint>
#include <span>
#include <string_view>

namespace pianta {

struct Schema {
    // SQLite's application_id, telling this program's files from other SQLite files.
    std::int32_t applicationId;
    // migrations[i] takes a database from version i to version i + 1.
    std::span<const std::string_view> migrations;
    // Whether every page is checked when the file is opened. A large cache is not: damage is found as
    // it is read, and the cache then starts afresh.
    bool checkedWholeAtOpen = true;

    std::int64_t version() const { return static_cast<std::int64_t>(migrations.size()); }
};

// The history database: search history, marks on releases, the last place, the watch list.
const Schema& historySchema();
// The cache database: list pages and detail results.
const Schema& pageCacheSchema();

} // namespace pianta
