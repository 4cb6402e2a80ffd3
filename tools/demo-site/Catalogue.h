#pragma once
// The demo site's catalogue: a fixed number of releases per category, interleaved newest first by a
// fixed formula. Built once on first use (about 30 ms) and read-only afterwards, so any number
// of request threads may read it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pianta::demo {

// Releases on one full list page.
inline constexpr int kReleasesPerPage = 50;

struct CategoryInfo {
    int sortId;            // the site's category number in "index.php?sort_id=N"
    std::string_view name; // as the combo box and the list's category column show it
    int releases;          // fixed, so that the page counts are known: ceil(releases / 50)
};

// The eleven categories in the order of their numbers.
std::span<const CategoryInfo> Categories();
const CategoryInfo* FindCategory(int sortId);
// Pages of a listing of that many releases; 0 releases still make one (empty) page.
int PageCountFor(int releases);

// The id a release's hash shows (eight hexadecimal digits, either case), or nothing for another text.
std::optional<std::uint32_t> IdOfHash(std::string_view hash);

struct Release {
    int sortId = 0;
    std::int64_t publishedMinute = 0; // minutes since 1970-01-01 00:00 UTC
    std::uint32_t id = 0;             // shown as the hash: eight lower-case hexadecimal digits
    std::string name;                 // plain text ("&" unescaped)
    std::string foldedName;           // name with ASCII letters lowered, for the keyword search
    std::string title;
    std::string year;
    std::string_view language;
    std::int64_t sizeMb = 0;
    bool recommended = false; // listed with the 荐 marker
    bool layout = true;       // false: the name follows the normal layout only

    std::string Hash() const;
    std::string PublishedText() const;
    std::string SizeText() const;
};

class Catalogue {
  public:
    static const Catalogue& Instance();

    // Every release, newest first.
    const std::vector<Release>& All() const { return releases_; }
    // Positions in All() of one category's releases, newest first; empty for an unknown number.
    std::span<const int> InCategory(int sortId) const;
    // The release with that hash (eight hexadecimal digits, either case), or null.
    const Release* FindByHash(std::string_view hash) const;

    // A release added to the catalogue after it was built (a site that grows, CatalogueGrowth.h): the
    // addedIndex-th one, of category sortId, published at minute, named for title when one is given.
    // Its hash is no other release's, and none of All().
    Release Grown(std::size_t addedIndex, int sortId, std::int64_t minute, std::string_view title) const;
    // When the newest release of All() was published.
    std::int64_t NewestMinute() const;

  private:
    Catalogue();
    std::vector<Release> releases_;
    std::vector<std::vector<int>> byCategory_; // index sortId - 1
};

} // namespace pianta::demo
