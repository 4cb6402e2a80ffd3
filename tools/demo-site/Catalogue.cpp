#include "Catalogue.h"

#include "ReleaseNames.h"
#include "SiteText.h"

#include <charconv>
#include <chrono>
#include <cstdio>

namespace pianta::demo {
namespace {

// Page counts: 欧美电影 (3) has exactly 37 pages; 日韩电视剧 (10) fits on one page without a pager.
constexpr CategoryInfo kCategories[] = {
    {1, "国产电影", 11 * 50 + 33},  {2, "港台电影", 8 * 50 + 17},    {3, "欧美电影", 36 * 50 + 41},
    {4, "海外电影", 5 * 50 + 12},   {5, "国产电视剧", 13 * 50 + 29}, {6, "港台电视剧", 3 * 50 + 44},
    {7, "欧美电视剧", 20 * 50 + 8}, {8, "日韩电影", 15 * 50 + 25},   {9, "动画电影", 10 * 50 + 36},
    {10, "日韩电视剧", 23},         {11, "综艺娱乐", 1 * 50 + 19},
};

// The fixed seed every draw of the catalogue derives from.
constexpr std::uint64_t kCatalogueSeed = 0x7169616E6C75616EULL;
// The newest release's publication time; older ones step back a varying number of minutes.
constexpr auto kNewestPublished = std::chrono::sys_days{std::chrono::year{2026} / 5 / 1} +
                                  std::chrono::hours{23} + std::chrono::minutes{40};
constexpr std::int64_t kMinMinutesBetween = 3;
constexpr std::int64_t kMaxMinutesBetween = 47;
// Salt of the draw for the gap to the next older release (kept apart from the name's draws).
constexpr std::uint64_t kGapSalt = 0x5A5A5A5A5A5A5A5AULL;
// One in this many releases carries the recommendation marker.
constexpr int kRecommendedOneIn = 12;

// Release ids are a four-round Feistel permutation of the position in All(): every 32-bit value
// belongs to at most one position, and the hash leads back to it without a lookup table.
constexpr int kFeistelRounds = 4;

std::uint32_t RoundFunction(std::uint32_t half, int round) {
    return static_cast<std::uint32_t>(
        Mix64(kCatalogueSeed ^ (static_cast<std::uint64_t>(half) << 8) ^ static_cast<std::uint64_t>(round)) &
        0xFFFFu);
}

std::uint32_t IdFromPosition(std::uint32_t position) {
    std::uint32_t left = position >> 16, right = position & 0xFFFFu;
    for (int round = 0; round < kFeistelRounds; ++round) {
        const std::uint32_t next = left ^ RoundFunction(right, round);
        left = right;
        right = next;
    }
    return (left << 16) | right;
}

std::uint32_t PositionFromId(std::uint32_t id) {
    std::uint32_t left = id >> 16, right = id & 0xFFFFu;
    for (int round = kFeistelRounds - 1; round >= 0; --round) {
        const std::uint32_t previous = right ^ RoundFunction(left, round);
        right = left;
        left = previous;
    }
    return (left << 16) | right;
}

std::uint64_t SeedOf(std::size_t position) {
    return Mix64(kCatalogueSeed ^ (position * 0x100000001B3ULL));
}

Release MakeRelease(std::size_t position, int sortId, std::int64_t minute, std::string_view title) {
    const std::uint64_t seed = SeedOf(position);
    ReleaseDraft draft = DraftRelease(sortId, seed, minute, title);
    Release release;
    release.sortId = sortId;
    release.publishedMinute = minute;
    release.id = IdFromPosition(static_cast<std::uint32_t>(position));
    release.foldedName = FoldAscii(draft.name);
    release.name = std::move(draft.name);
    release.title = std::move(draft.title);
    release.year = std::move(draft.year);
    release.language = draft.language;
    release.sizeMb = draft.sizeMb;
    release.layout = draft.layout;
    release.recommended = Mix64(~seed) % kRecommendedOneIn == 0;
    return release;
}

int TotalReleases() {
    int total = 0;
    for (const CategoryInfo& category : kCategories)
        total += category.releases;
    return total;
}

// The category of each position, newest first: categories are drawn in proportion to the releases
// they still have to place, so every category spreads over the whole time range.
std::vector<int> InterleavedCategories() {
    std::vector<int> left;
    for (const CategoryInfo& category : kCategories)
        left.push_back(category.releases);
    int remaining = TotalReleases();
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(remaining));
    for (std::uint64_t step = 0; remaining > 0; ++step, --remaining) {
        int draw = static_cast<int>(Mix64(kCatalogueSeed + step) % static_cast<std::uint64_t>(remaining));
        std::size_t c = 0;
        while (draw >= left[c])
            draw -= left[c++];
        --left[c];
        order.push_back(kCategories[c].sortId);
    }
    return order;
}

} // namespace

std::span<const CategoryInfo> Categories() {
    return kCategories;
}

const CategoryInfo* FindCategory(int sortId) {
    for (const CategoryInfo& category : kCategories)
        if (category.sortId == sortId) return &category;
    return nullptr;
}

int PageCountFor(int releases) {
    return releases <= 0 ? 1 : (releases + kReleasesPerPage - 1) / kReleasesPerPage;
}

std::string Release::Hash() const {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%08x", static_cast<unsigned>(id));
    return buffer;
}

std::string Release::PublishedText() const {
    return FormatMinute(publishedMinute);
}
std::string Release::SizeText() const {
    return FormatSize(sizeMb);
}

const Catalogue& Catalogue::Instance() {
    static const Catalogue catalogue;
    return catalogue;
}

Catalogue::Catalogue() : byCategory_(std::size(kCategories)) {
    const std::vector<int> order = InterleavedCategories();
    releases_.reserve(order.size());
    std::int64_t minute =
        std::chrono::duration_cast<std::chrono::minutes>(kNewestPublished.time_since_epoch()).count();
    for (std::size_t position = 0; position < order.size(); ++position) {
        Release release = MakeRelease(position, order[position], minute, {});
        byCategory_[static_cast<std::size_t>(release.sortId - 1)].push_back(static_cast<int>(position));
        releases_.push_back(std::move(release));
        minute -=
            kMinMinutesBetween + static_cast<std::int64_t>(
                                     Mix64(SeedOf(position) ^ kGapSalt) %
                                     static_cast<std::uint64_t>(kMaxMinutesBetween - kMinMinutesBetween + 1));
    }
}

Release Catalogue::Grown(std::size_t addedIndex, int sortId, std::int64_t minute,
                         std::string_view title) const {
    // The positions after All() give the added releases ids of their own.
    return MakeRelease(releases_.size() + addedIndex, sortId, minute, title);
}

std::int64_t Catalogue::NewestMinute() const {
    return releases_.front().publishedMinute;
}

std::span<const int> Catalogue::InCategory(int sortId) const {
    if (FindCategory(sortId) == nullptr) return {};
    return byCategory_[static_cast<std::size_t>(sortId - 1)];
}

std::optional<std::uint32_t> IdOfHash(std::string_view hash) {
    constexpr std::size_t kHashDigits = 8;
    if (hash.size() != kHashDigits) return std::nullopt;
    std::uint32_t id = 0;
    const auto result = std::from_chars(hash.data(), hash.data() + hash.size(), id, 16);
    if (result.ec != std::errc() || result.ptr != hash.data() + hash.size()) return std::nullopt;
    return id;
}

const Release* Catalogue::FindByHash(std::string_view hash) const {
    const std::optional<std::uint32_t> id = IdOfHash(hash);
    if (!id) return nullptr;
    const std::uint32_t position = PositionFromId(*id);
    if (position >= releases_.size()) return nullptr;
    return &releases_[position];
}

} // namespace pianta::demo
