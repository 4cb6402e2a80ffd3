#pragma once
// Every address the program asks of the resource site, built in one place from the site's one base
// address: category listings, keyword searches, the pages of a listing, detail pages, torrents.

#include <optional>
#include <string>
#include <string_view>

namespace pianta {

// The site the program is built for.
inline constexpr std::string_view kBuiltInSiteBaseUrl = "http://www.qz7lb.com/";

// An absolute http or https address made into a base address (a final "/" added when missing);
// nullopt for anything else (another scheme, no host, blanks or control characters).
std::optional<std::string> normaliseSiteBaseUrl(std::string_view address);

// What an environment variable that names a base address (PIANTA_SITE, PIANTA_FORUM) holds: nothing
// (unset or empty), a usable address (base, as normaliseSiteBaseUrl gives it), or something else.
struct AddressVariable {
    bool set = false;                // it holds something
    std::optional<std::string> base; // that, made a base address; nullopt when it is none
    std::string given;               // as it was given
};
AddressVariable addressVariable(const char* name);

// Every byte as "%" and two hexadecimal digits, letters, digits and blanks included.
std::string percentEncode(std::string_view bytes);

class SiteAddresses {
  public:
    // base: a base address as normaliseSiteBaseUrl gives it, ending in "/".
    explicit SiteAddresses(std::string base) : base_(std::move(base)) {}

    const std::string& base() const { return base_; }
    // The site's home page: the base address without its final "/".
    std::string home() const;
    // The host name, by which the "说明" tab names the site.
    std::string host() const;

    // The first page of the category at index of the category table; "" outside the table.
    std::string category(int index) const;
    // The first page of the search for a keyword (its UTF-8 bytes, every one percent-encoded).
    std::string search(std::string_view keywordUtf8) const;
    // Page number of the listing whose first page is firstPage. Every listing address holds a "?",
    // so the page goes on as one more query parameter.
    static std::string page(std::string_view firstPage, std::string_view number);
    // A release's detail page and its torrent, from the links the site gives relative to its base.
    std::string detail(std::string_view link) const;
    std::string torrent(std::string_view link) const;

  private:
    std::string base_;
};

} // namespace pianta
