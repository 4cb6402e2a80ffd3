/*
 * Answers page and picture requests from memory, with the demo site's generated pages or with what
 * a test put in their place. A request has its base address cut off, is logged and perhaps held in
 * ask(), and then gets its content from answer(). One mutex guards the overrides, the held
 * targets, the waiting counts and the request log, so a test can change them while requests wait
 * on other threads.
 */
#include "support/MemorySite.h"

#include "Artwork.h"
#include "Catalogue.h"
#include "CatalogueGrowth.h"
#include "DetailPage.h"
#include "FaultPages.h"
#include "ListPage.h"
#include "OddPages.h"
#include "SiteText.h"

#include "core/net/FetchTexts.h"
#include "core/text/Charset.h"

#include <algorithm>
#include <charconv>

namespace pianta::test {
namespace {

constexpr std::string_view kCharset = "utf-8";
constexpr const char* kHtml = "text/html; charset=utf-8";
// fault/status: codes outside the error range are answered with this one, as the demo site does.
constexpr int kDefaultFaultStatus = 500;

std::string statusFailure(int status) {
    return fetchText::kHttpStatus + std::to_string(status);
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// An escape that is cut short or not hexadecimal stays as it is: "a%20b+c" gives "a b c", while
// "100%" is unchanged.
std::string percentDecoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
            hexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i] == '+' ? ' ' : text[i]);
        }
    }
    return out;
}

// A query's parameters ("a=1&b=%31"), decoded; the first of a name counts.
std::map<std::string, std::string> parameters(std::string_view query) {
    std::map<std::string, std::string> out;
    while (!query.empty()) {
        // The last pair has no "&", so the end is capped at the query's size, and the removal
        // below is capped likewise.
        const std::size_t end = std::min(query.find('&'), query.size());
        const std::string_view pair = query.substr(0, end);
        const std::size_t equals = pair.find('=');
        if (!pair.empty())
            out.try_emplace(percentDecoded(pair.substr(0, equals)),
                            equals == std::string_view::npos ? std::string()
                                                             : percentDecoded(pair.substr(equals + 1)));
        query.remove_prefix(std::min(end + 1, query.size()));
    }
    return out;
}

// The whole text must be a number: "12x", an empty value or one that overflows gives the fallback.
// A number out of range is clamped instead, so 5000 with a high of 1000 gives 1000.
long long number(const std::map<std::string, std::string>& params, const char* name, long long fallback,
                 long long low, long long high) {
    const auto found = params.find(name);
    if (found == params.end()) return fallback;
    const std::string& text = found->second;
    long long value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) return fallback;
    return std::clamp(value, low, high);
}

std::string parameter(const std::map<std::string, std::string>& params, const char* name) {
    const auto found = params.find(name);
    return found == params.end() ? std::string() : found->second;
}

} // namespace

// The clock given to the growth returns the same instant at every call, so no time passes for it
// however long a test runs.
MemorySite::MemorySite(std::string baseUrl)
    : baseUrl_(std::move(baseUrl)),
      growth_(std::make_unique<demo::CatalogueGrowth>(std::chrono::milliseconds(0), demo::GrowthTarget{}, [] {
          return std::chrono::steady_clock::time_point{};
      })) {}

MemorySite::~MemorySite() = default;

// Returns the links as the list rows carry them: a row's own link where it has one, otherwise a
// relative show.php address.
std::vector<std::string> MemorySite::grow(int sortId, const std::string& keyword, int count) {
    std::vector<std::string> links;
    for (const demo::Release& release : growth_->Add({sortId, keyword}, count).releases) {
        const demo::RowMarkup row = demo::RowOf(release);
        links.push_back(row.link.value_or("show.php?hash=" + row.hash));
    }
    return links;
}

// Gives "" both for the base address itself and for an address of another site, so page() and
// picture() check the prefix themselves. The base has to end in "/", because answer() compares
// paths without a leading slash.
std::string MemorySite::targetOf(const std::string& address) const {
    return address.starts_with(baseUrl_) ? address.substr(baseUrl_.size()) : std::string();
}

// An outage set by failEverything() comes before an override, and an override before the generated
// pages. The lock covers just those two lookups; pages are built outside it.
MemorySite::Answer MemorySite::answer(const std::string& target) const {
    {
        const std::lock_guard lock(mutex_);
        if (!downBecause_.empty()) return {{}, {}, downBecause_, false};
        // Matched on the whole target, query included: an override of "search.php?keyword=a" does
        // not cover the same search with "&page=2".
        if (const auto served = served_.find(target); served != served_.end()) return served->second;
    }
    const std::size_t question = target.find('?');
    const std::string path = target.substr(0, question);
    const auto params = parameters(
        question == std::string::npos ? std::string_view() : std::string_view(target).substr(question + 1));
    const int page = demo::ParsePageNumber(parameter(params, "page"), 1);
    // Holding the shared pointer keeps this list of added releases alive while a page is built
    // from it.
    const std::shared_ptr<const std::vector<demo::Release>> added = growth_->Releases();
    // Returns a copy, so the result does not depend on the life of either source.
    const auto findRelease = [&](std::string_view hash) -> std::optional<demo::Release> {
        if (const demo::Release* release = demo::Catalogue::Instance().FindByHash(hash)) return *release;
        return growth_->FindByHash(hash);
    };
    const auto html = [](std::string body) { return Answer{std::move(body), kHtml, {}, false}; };
    const auto missing = [] { return Answer{{}, {}, statusFailure(404), false}; };
    if (path.empty() || path == "index.php") {
        if (!params.contains("sort_id")) return html(demo::NewestListingPage(page, kCharset, *added));
        // An unreadable sort_id becomes 0 and is still looked up, rather than giving the newest
        // listing that a missing one gives.
        const demo::CategoryInfo* category =
            demo::FindCategory(static_cast<int>(number(params, "sort_id", 0, 0, 1000)));
        return category ? html(demo::CategoryListingPage(*category, page, kCharset, *added)) : missing();
    }
    if (path == "search.php")
        return html(demo::SearchListingPage(parameter(params, "keyword"), page, kCharset, *added));
    if (path == "show.php") {
        const std::optional<demo::Release> release = findRelease(parameter(params, "hash"));
        if (!release) return missing();
        return html(demo::DetailPageHtml(*release, demo::StandardAddresses(*release, baseUrl_), kCharset));
    }
    if (path == "fault/status") {
        const auto code = static_cast<int>(number(params, "code", kDefaultFaultStatus, 0, 999));
        // A code of 404 is answered as 404; 200 is outside the error range and becomes 500, as
        // does 1200 after clamping to 999.
        return {{}, {}, statusFailure(code >= 400 && code <= 599 ? code : kDefaultFaultStatus), false};
    }
    if (path == "fault/odd-links") return html(demo::OddLinksPage(kCharset));
    if (path == "fault/odd-layout") return html(demo::OddLayoutPage(kCharset));
    if (path == "fault/long-magnets")
        return html(demo::LongMagnetsPage(
            kCharset, number(params, "rows", demo::kDefaultLongMagnetRows, 1, demo::kMaxLongMagnetRows),
            number(params, "bytes", demo::kDefaultMagnetBytes, 1, demo::kMaxMagnetBytes)));
    if (path == "fault/long-magnet")
        return html(demo::LongMagnetDetailPage(
            baseUrl_, parameter(params, "id"),
            number(params, "bytes", demo::kDefaultMagnetBytes, 1, demo::kMaxMagnetBytes), kCharset));
    if (path == "fault/detail-scheme") {
        const std::optional<std::string> detail =
            demo::SchemeDetailPage(parameter(params, "kind"), baseUrl_, kCharset);
        return detail ? html(*detail) : Answer{{}, {}, statusFailure(400), false};
    }
    if (path == "fault/poster-not-image") return html(demo::PosterNotImageDetailPage(baseUrl_, kCharset));
    if (path == "fault/regex-bomb") return html(demo::RegexBombPage());
    // The bytes go out undecoded with their charset named, so page() puts them through the same
    // decoding as any body with a content type.
    if (path == "fault/gbk-invalid") return {demo::GbkInvalidPage(), "text/html; charset=gbk", {}, false};
    if (path.starts_with("poster/") && path.ends_with(".png")) {
        // Cuts the 7 characters of "poster/" and the 4 of ".png": "poster/abc.png" has 14, leaving
        // "abc". The two cannot overlap, so the length is at least 0.
        const std::optional<demo::Release> release = findRelease(path.substr(7, path.size() - 7 - 4));
        if (!release) return missing();
        return {demo::PosterPng(release->id), "image/png", {}, false};
    }
    if (path == "fault/not-image.png") return {demo::NotImageBytes(), "image/png", {}, false};
    if (path == "Logo/logo_560x260.png") return {demo::LogoPng(), "image/png", {}, false};
    return missing();
}

// Logs the request and, while its target is held, blocks the calling thread. True means it may be
// answered, false that it was stopped first.
bool MemorySite::ask(const std::string& target, std::stop_token stop) {
    std::unique_lock lock(mutex_);
    // A request stopped before it went out never reaches the site.
    if (stop.stop_requested()) return false;
    // Logged before any wait, so a held request already shows in requests().
    requests_.push_back("/" + target);
    if (!held_.contains(target)) return true;
    ++waiting_[target];
    // The wait gives up the mutex, which lets release() and other requests in. It returns whether
    // the target is free, so a stop that comes while it is still held gives false.
    const bool released = released_.wait(lock, stop, [&] { return !held_.contains(target); });
    --waiting_[target];
    return released;
}

FetchedPage MemorySite::page(const std::string& address, std::stop_token stop) {
    FetchedPage fetched;
    const std::string target = targetOf(address);
    if (!address.starts_with(baseUrl_)) {
        fetched.failure = fetchText::kServerNotFound;
        return fetched;
    }
    if (!ask(target, stop)) {
        fetched.failure = fetchText::kCancelled;
        return fetched;
    }
    // Looked up after the wait, so a held request gets whatever serve() or fail() set in the
    // meantime.
    Answer answered = answer(target);
    if (!answered.failure.empty()) {
        fetched.failure = answered.failure;
        return fetched;
    }
    fetched.truncated = answered.truncated;
    // An empty content type marks text given through serve(), which is passed on without decoding.
    fetched.text = answered.contentType.empty()
                       ? std::move(answered.body)
                       : decodeOwnedPageBody(std::move(answered.body), answered.contentType);
    return fetched;
}

// Takes the same path as page(), but hands over the body's bytes undecoded, whatever their content
// type.
FetchedBytes MemorySite::picture(const std::string& address, std::stop_token stop) {
    FetchedBytes fetched;
    if (!address.starts_with(baseUrl_)) {
        fetched.failure = fetchText::kServerNotFound;
        return fetched;
    }
    const std::string target = targetOf(address);
    if (!ask(target, stop)) {
        fetched.failure = fetchText::kCancelled;
        return fetched;
    }
    Answer answered = answer(target);
    fetched.failure = std::move(answered.failure);
    if (fetched.failure.empty()) fetched.bytes = std::move(answered.body);
    fetched.truncated = answered.truncated;
    return fetched;
}

// Goes straight to answer(), so it is neither logged nor held, and takes a target rather than a
// full address. A failure gives "".
std::string MemorySite::pageText(std::string_view target) const {
    Answer answered = answer(std::string(target));
    if (!answered.failure.empty()) return {};
    return answered.contentType.empty() ? answered.body
                                        : decodeOwnedPageBody(std::move(answered.body), answered.contentType);
}

// Replaces an earlier serve() or fail() of the same target.
void MemorySite::serve(std::string target, std::string text, bool truncated) {
    const std::lock_guard lock(mutex_);
    served_.insert_or_assign(std::move(target), Answer{std::move(text), {}, {}, truncated});
}

// The reason must not be empty: page() and picture() tell a failure by its text, and would take an
// empty one for a successful empty answer.
void MemorySite::fail(std::string target, std::string reason) {
    const std::lock_guard lock(mutex_);
    served_.insert_or_assign(std::move(target), Answer{{}, {}, std::move(reason), false});
}

// The target goes back to its generated page, or to 404 where there is none.
void MemorySite::forget(const std::string& target) {
    const std::lock_guard lock(mutex_);
    served_.erase(target);
}

// Overrides are kept meanwhile, and an empty reason ends the outage.
void MemorySite::failEverything(std::string reason) {
    const std::lock_guard lock(mutex_);
    downBecause_ = std::move(reason);
}

// Affects requests that reach ask() from now on; those already past it are answered.
void MemorySite::hold(std::string target) {
    const std::lock_guard lock(mutex_);
    held_.insert(std::move(target));
}

void MemorySite::release(const std::string& target) {
    {
        const std::lock_guard lock(mutex_);
        held_.erase(target);
    }
    // Wakes the waiters of every target, as they share one condition; each checks its own target
    // again and the others go back to waiting.
    released_.notify_all();
}

// Counts the requests blocked in ask() now, so a test can tell that one has arrived before it
// releases or stops it.
std::size_t MemorySite::waiting(const std::string& target) const {
    const std::lock_guard lock(mutex_);
    const auto found = waiting_.find(target);
    return found == waiting_.end() ? 0 : found->second;
}

std::vector<std::string> MemorySite::requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

// The slash matches the one ask() puts before each logged target; the query must match too.
std::size_t MemorySite::requestsOf(std::string_view target) const {
    const std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count(requests_.begin(), requests_.end(), "/" + std::string(target)));
}

void MemorySite::clearRequests() {
    const std::lock_guard lock(mutex_);
    requests_.clear();
}

} // namespace pianta::test
