/*
 * Grows the fixed catalogue with releases added on request or as time passes. No timer runs: the
 * public calls take the mutex and first add what the clock says is due, so timed growth appears
 * when somebody next asks. The added releases form a newest-first list that is replaced whole and
 * never edited, so a caller holding an earlier pointer keeps an unchanged list.
 */
#include "CatalogueGrowth.h"

#include "core/text/Utf8.h"

namespace pianta::demo {
namespace {

// The category of a keyword's releases when none is named: 国产电影, whose names a Chinese keyword suits.
constexpr int kKeywordCategory = 1;

// A named category wins over the keyword; with neither, the index takes the categories by turns,
// so with eleven of them index 11 is back at the first.
int CategoryFor(const GrowthTarget& target, std::size_t index) {
    if (target.sortId != 0) return target.sortId;
    if (!target.keyword.empty()) return kKeywordCategory;
    const auto categories = Categories();
    return categories[index % categories.size()].sortId;
}

bool HasControlCharacters(std::string_view text) {
    // Without the cast, the bytes of Chinese text would be negative where char is signed and count
    // as control characters.
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
    return false;
}

} // namespace

std::string GrowthTargetProblem(const GrowthTarget& target) {
    if (target.sortId != 0 && FindCategory(target.sortId) == nullptr)
        return "no category " + std::to_string(target.sortId);
    if (target.keyword.size() > kLongestGrowthKeyword)
        return "keyword longer than " + std::to_string(kLongestGrowthKeyword) + " bytes";
    if (!isValidUtf8(target.keyword)) return "keyword is not UTF-8";
    if (HasControlCharacters(target.keyword)) return "keyword holds control characters";
    return {};
}

CatalogueGrowth::CatalogueGrowth(std::chrono::milliseconds every, GrowthTarget timed, SteadyClock clock)
    : every_(every), timed_(std::move(timed)),
      clock_(clock ? std::move(clock) : SteadyClock(std::chrono::steady_clock::now)), start_(clock_()),
      releases_(std::make_shared<const std::vector<Release>>()) {}

Added CatalogueGrowth::Add(const GrowthTarget& target, int count) {
    if (count < 1 || count > kMostAddedAtOnce)
        return {{}, "count must be 1 to " + std::to_string(kMostAddedAtOnce)};
    std::lock_guard lock(mutex_);
    // Overdue timed releases go in first, so that those requested now end up newer.
    CatchUpLocked();
    return AddLocked(target, count);
}

std::shared_ptr<const std::vector<Release>> CatalogueGrowth::Releases() {
    std::lock_guard lock(mutex_);
    CatchUpLocked();
    return releases_;
}

std::optional<Release> CatalogueGrowth::FindByHash(std::string_view hash) {
    const std::optional<std::uint32_t> id = IdOfHash(hash);
    if (!id) return std::nullopt;
    for (const Release& release : *Releases())
        if (release.id == *id) return release;
    return std::nullopt;
}

void CatalogueGrowth::CatchUpLocked() {
    const auto now = clock_();
    // An interval of zero or less turns timed growth off.
    if (every_.count() <= 0 || now < start_) return;
    const auto due = static_cast<std::size_t>((now - start_) / every_);
    if (due <= timedAdded_) return;
    // Cannot wrap below zero, as AddLocked never lets the list pass the limit.
    const std::size_t room = kMostAddedReleases - releases_->size();
    const std::size_t count = std::min(due - timedAdded_, room);
    // Counts intervals, not releases: at 35 s with one every 10 s, due is 3, and after 1 earlier 2
    // are added. Those cut for lack of room are not retried.
    timedAdded_ = due;
    if (count > 0) AddLocked(timed_, static_cast<int>(count));
}

Added CatalogueGrowth::AddLocked(const GrowthTarget& target, int count) {
    Added added;
    added.refusal = GrowthTargetProblem(target);
    if (!added.refusal.empty()) return added;
    const std::vector<Release>& before = *releases_;
    // All or nothing: a count that does not fit whole adds none.
    if (before.size() + static_cast<std::size_t>(count) > kMostAddedReleases) {
        added.refusal = "the catalogue has grown as far as it goes (" + std::to_string(kMostAddedReleases) +
                        " releases added)";
        added.full = true;
        return added;
    }
    const Catalogue& catalogue = Catalogue::Instance();
    std::int64_t minute = before.empty() ? catalogue.NewestMinute() : before.front().publishedMinute;
    std::vector<Release> grown;
    grown.reserve(before.size() + static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Continues past the earlier additions, so no index, and hence no id, repeats.
        const std::size_t index = before.size() + static_cast<std::size_t>(i);
        minute += kMinutesBetweenAdded;
        added.releases.push_back(catalogue.Grown(index, CategoryFor(target, index), minute, target.keyword));
    }
    // Made oldest first, so they are reversed: A then B before X gives B, A, X.
    grown.insert(grown.end(), added.releases.rbegin(), added.releases.rend());
    grown.insert(grown.end(), before.begin(), before.end());
    releases_ = std::make_shared<const std::vector<Release>>(std::move(grown));
    return added;
}

} // namespace pianta::demo
