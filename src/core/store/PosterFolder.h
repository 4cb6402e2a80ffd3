#pragma once
// The poster files of the cache folder, used by the store thread alone: one file a poster, named by a
// hash of its address, the least recently used removed first once the folder holds more than its bound.
//
// The folder itself is the index: it is read once, at the first use, so a poster the user deleted is a
// miss and files left by an earlier run count against the bound. Files are read and written without
// following links (OwnFiles): a link among the posters is removed, and so is a file larger than any
// poster, unread.

#include "core/store/StoreFault.h"

#include <QByteArray>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace pianta {

class PosterFolder {
  public:
    // maxBytes: the folder's bound; largestPoster: the most one poster may hold.
    PosterFolder(std::filesystem::path folder, std::uint64_t maxBytes, std::uint64_t largestPoster);

    // The poster of the address, now the most recently used; nullopt when it is not kept.
    std::optional<QByteArray> read(const std::string& url);
    // Keeps the poster, then removes the least recently used until the folder is within its bound. The
    // fault when it could not be written.
    std::optional<StoreFault> write(const std::string& url, const QByteArray& bytes);
    // Removes every poster.
    void clear();

    std::uint64_t totalBytes() const { return totalBytes_; }

  private:
    // When a poster was last used: its file's time, and a count that breaks ties within the clock's
    // resolution.
    using Use = std::pair<std::filesystem::file_time_type, std::uint64_t>;
    struct Entry {
        std::uint64_t bytes = 0;
        Use lastUse;
    };

    void scanOnce();
    void keep(const std::string& name, std::uint64_t bytes, std::filesystem::file_time_type lastUse);
    void use(const std::string& name, Entry& entry);
    void forget(const std::string& name);
    void remove(const std::string& name);
    void trim();

    std::filesystem::path folder_;
    std::uint64_t maxBytes_;
    std::uint64_t largestPoster_;
    bool scanned_ = false;
    std::map<std::string, Entry> entries_;
    // The same entries, least recently used first: trimming takes from the front.
    std::map<Use, std::string> byUse_;
    std::uint64_t totalBytes_ = 0;
    std::uint64_t nextOrder_ = 0;
};

// The file name of a poster's address: hexadecimal SHA-1, so that no address reaches the file system.
std::string posterFileName(const std::string& url);

} // namespace pianta
