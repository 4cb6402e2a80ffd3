/*
 * Checks a base address once and then builds the site's other addresses by plain joining, which
 * works because a base ends in "/". normaliseSiteBaseUrl is the gate: it tests scheme, host and
 * characters, then has SiteAddresses::host() confirm that a name is left. Links given to detail()
 * and torrent() are appended unchanged; only search keywords are encoded.
 */
#include "core/site/SiteAddresses.h"

#include "core/site/Categories.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace pianta {
namespace {

constexpr std::string_view kSearchPath = "search.php?keyword=";
constexpr std::string_view kPageParameter = "&page=";

// Where the host starts in an http or https address, or npos.
std::size_t hostStart(std::string_view address) {
    std::string lower(address.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower.starts_with("http://")) return 7;
    if (lower.starts_with("https://")) return 8;
    return std::string_view::npos;
}

} // namespace

std::optional<std::string> normaliseSiteBaseUrl(std::string_view address) {
    const std::size_t host = hostStart(address);
    if (host == std::string_view::npos) return std::nullopt;
    // A host must follow, and nothing in the address may be a blank or a control character.
    if (address.size() <= host || address[host] == '/' || address[host] == '?' || address[host] == '#')
        return std::nullopt;
    // Taken as unsigned, so that UTF-8 bytes such as 0xE4 count as 228 and pass, not as negative
    // numbers below 0x20.
    if (std::any_of(address.begin(), address.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; }))
        return std::nullopt;
    std::string base(address);
    if (base.back() != '/') base.push_back('/');
    // "http://@/" or "http://:80/" name no host either.
    if (SiteAddresses(base).host().empty()) return std::nullopt;
    return base;
}

AddressVariable addressVariable(const char* name) {
    AddressVariable variable;
    const char* value = std::getenv(name);
    if (!value || !*value) return variable;
    // Set before the address is checked, so an unusable value shows as set with no base, unlike an
    // empty one.
    variable.set = true;
    variable.given = value;
    variable.base = normaliseSiteBaseUrl(variable.given);
    return variable;
}

std::string percentEncode(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        // A signed char above 0x7F would give a negative index into kHex. "A" is 0x41: digits 4
        // and 1, so "%41".
        const auto byte = static_cast<unsigned char>(c);
        out.push_back('%');
        out.push_back(kHex[byte >> 4]);
        out.push_back(kHex[byte & 0x0F]);
    }
    return out;
}

std::string SiteAddresses::home() const {
    std::string_view home = base_;
    if (!home.empty() && home.back() == '/') home.remove_suffix(1);
    return std::string(home);
}

std::string SiteAddresses::host() const {
    const std::size_t start = hostStart(base_);
    if (start == std::string_view::npos) return {};
    std::string_view host = std::string_view(base_).substr(start);
    host = host.substr(0, host.find_first_of("/?#"));
    if (const std::size_t at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
    // The port is no part of the name; an IPv6 address keeps its brackets and colons.
    if (const std::size_t colon = host.rfind(':');
        colon != std::string_view::npos && host.find(']') == std::string_view::npos)
        host = host.substr(0, colon);
    else if (const std::size_t bracket = host.find(']'); bracket != std::string_view::npos)
        host = host.substr(0, bracket + 1);
    return std::string(host);
}

std::string SiteAddresses::category(int index) const {
    const auto table = categories();
    if (index < 0 || index >= static_cast<int>(table.size())) return {};
    return base_ + std::string(table[static_cast<std::size_t>(index)].path);
}

std::string SiteAddresses::search(std::string_view keywordUtf8) const {
    return base_ + std::string(kSearchPath) + percentEncode(keywordUtf8);
}

std::string SiteAddresses::page(std::string_view firstPage, std::string_view number) {
    // For page 2 of the last category this gives "index.php?&page=2" after the base.
    return std::string(firstPage) + std::string(kPageParameter) + std::string(number);
}

std::string SiteAddresses::detail(std::string_view link) const {
    return base_ + std::string(link);
}

std::string SiteAddresses::torrent(std::string_view link) const {
    return base_ + std::string(link);
}

} // namespace pianta
