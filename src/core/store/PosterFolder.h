#pragma once
// The poster files of the cache folder, used by the store thread alone: one file a poster, named by a
// hash of its address, the least recently used removed first once the folder holds more than its bound.
//
// The folder itself is the index: it is read once, at the first use, so a poster the user deleted is a
// miss and files left by an earlier run count against the bound.

#include "core/store/StoreFault.h"

#include <QByteArray>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace pianta {

class PosterFolder {
  public:
    PosterFolder(std::filesystem::path folder, std::uint64_t maxBytes);

    // The poster of the address, now the most recently used; nullopt when it is not kept.
    std::optional<QByteArray> read(const std::string& url);
    // Keeps the poster, then removes the least recently used until the folder is within its bound. The
    // fault when it could not be written.
    std::optional<StoreFault> write(const std::string& url, const QByteArray& bytes);
    // Removes every poster.
    void clear();

    std::uint64_t totalBytes() const { return totalBytes_; }

  private:
    struct Entry {
        std::uint64_t bytes = 0;
        std::filesystem::file_time_type lastUse;
        std::uint64_t order = 0; // breaks ties between uses within the clock's resolution
    };

    void scanOnce();
    void use(const std::string& name, Entry& entry);
    void remove(const std::string& name);
    void trim();

    std::filesystem::path folder_;
    std::uint64_t maxBytes_;
    bool scanned_ = false;
    std::map<std::string, Entry> entries_;
    std::uint64_t totalBytes_ = 0;
    std::uint64_t nextOrder_ = 0;
};

// The file name of a poster's address: hexadecimal SHA-1, so that no address reaches the file system.
std::string posterFileName(const std::string& url);

} // namespace pianta
