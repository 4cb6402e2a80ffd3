#include "ReleaseNames.h"

#include "ReleaseTables.h"
#include "SiteText.h"

#include <span>

namespace pianta::demo {
namespace {

// One in this many series and variety releases has a free-form name (no year, no brand).
constexpr int kFreeFormOneIn = 8;
// One in this many recent films (from kEarlyCopyFromYear) is an early copy (cam, telecine, screener).
constexpr int kEarlyCopyOneIn = 4;
constexpr std::string_view kEarlyCopyFromYear = "2022";
// One in this many Chinese-language names carries a subtitle remark after the Chinese title.
constexpr int kRemarkOneIn = 5;
// Edition words: one draw in this range; the first five values pick an edition, the rest none.
constexpr int kEditionDraws = 30;
// One in this many names keeps the codec words ".x264.aac"; one in this many ends in ".mp4".
constexpr int kCodecWordsOneIn = 6;
constexpr int kMp4OneIn = 8;
// A season file is about as large as this many film files of the same quality.
constexpr std::int64_t kEpisodesPerSeasonFile = 4;
// Minutes in a day, for dating variety episodes a day or three before they were published.
constexpr std::int64_t kMinutesPerDay = 24 * 60;

// A reproducible stream of numbers from one seed.
class Draws {
  public:
    explicit Draws(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() { return Mix64(state_++); }
    int Below(std::size_t n) { return static_cast<int>(Next() % n); }
    bool OneIn(int n) { return Below(static_cast<std::size_t>(n)) == 0; }
    template <typename T> const T& Pick(std::span<const T> items) {
        return items[static_cast<std::size_t>(Below(items.size()))];
    }
    std::int64_t Between(std::int64_t low, std::int64_t high) {
        return low + static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(high - low + 1));
    }

  private:
    std::uint64_t state_;
};

bool StartsWithChinese(std::string_view title) {
    return !title.empty() && (static_cast<unsigned char>(title.front()) & 0x80) != 0;
}

// Size range in MiB of one film file of that quality.
std::int64_t FilmSizeMb(std::string_view quality, Draws& draws) {
    if (quality.find("2160") != std::string_view::npos) return draws.Between(15'000, 60'000);
    if (quality.find("1080") != std::string_view::npos) return draws.Between(1'500, 12'000);
    if (quality.find("720") != std::string_view::npos) return draws.Between(700, 4'000);
    return draws.Between(450, 2'000);
}

// The title with a subtitle remark after its Chinese part: "流浪地球.官方中字.The.Wandering.Earth".
std::string WithRemark(std::string_view title, std::string_view remark) {
    const std::size_t dot = title.find('.');
    if (dot == std::string_view::npos) return std::string(title) + "." + std::string(remark);
    return std::string(title.substr(0, dot)) + "." + std::string(remark) + std::string(title.substr(dot));
}

ReleaseDraft FreeFormRelease(const CategoryWords& words, Draws& draws) {
    ReleaseDraft draft;
    draft.name = std::string(draws.Pick(words.freeFormNames));
    draft.title = draft.name.substr(0, draft.name.find(' '));
    draft.language = "Mandarin";
    draft.sizeMb =
        words.style == NameStyle::Variety ? draws.Between(600, 3'000) : draws.Between(6'000, 60'000);
    draft.layout = false;
    return draft;
}

} // namespace

ReleaseDraft DraftRelease(int sortId, std::uint64_t seed, std::int64_t publishedMinute,
                          std::string_view title) {
    const CategoryWords* words = WordsFor(sortId);
    if (words == nullptr) return {};
    Draws draws(seed);
    if (!words->freeFormNames.empty() && draws.OneIn(kFreeFormOneIn) && title.empty())
        return FreeFormRelease(*words, draws);

    const TitleEntry& entry = draws.Pick(words->titles);
    const LanguageEntry& language = LanguageFor(entry.language);
    ReleaseDraft draft;
    draft.title = std::string(title.empty() ? entry.title : title);
    draft.language = language.language;

    std::string quality;
    std::string beforeYear, afterQuality;
    if (words->style == NameStyle::Film) {
        draft.year = std::string(entry.year);
        const bool early = draft.year >= kEarlyCopyFromYear && draws.OneIn(kEarlyCopyOneIn);
        quality = std::string(early ? draws.Pick(EarlyQualities()) : draws.Pick(FinishedQualities()));
        draft.sizeMb = FilmSizeMb(quality, draws);
        switch (early ? kEditionDraws : draws.Below(kEditionDraws)) {
        case 0:
            beforeYear = draws.OneIn(2) ? "UNRATED." : "Unrated.";
            break;
        case 1:
            beforeYear = "Ultimate.Edition.";
            break;
        case 2:
            afterQuality = ".DC";
            break;
        case 3:
            afterQuality = ".Uncut";
            break;
        case 4:
            afterQuality = ".Extended";
            break;
        default:
            break;
        }
    } else {
        draft.year = words->style == NameStyle::Variety
                         ? FormatDateDigits(publishedMinute - draws.Between(1, 3) * kMinutesPerDay)
                         : std::string(entry.year);
        quality = std::string(draws.Pick(SeriesQualities()));
        draft.sizeMb = words->style == NameStyle::Variety
                           ? draws.Between(600, 3'000)
                           : FilmSizeMb(quality, draws) * kEpisodesPerSeasonFile;
    }

    std::string shownTitle = draft.title;
    const bool chineseTrack = draft.language == "Mandarin" || draft.language == "Cantonese";
    // A title given is kept whole, so that a search for it finds the release.
    if (chineseTrack && StartsWithChinese(shownTitle) && draws.OneIn(kRemarkOneIn) && title.empty())
        shownTitle = WithRemark(shownTitle, draws.Pick(ChineseRemarks()));
    const std::string codecWords =
        draws.OneIn(kCodecWordsOneIn) ? (draws.OneIn(2) ? ".x264.aac" : ".X264.AAC") : "";
    const std::string_view tracks = draws.Pick(language.tracks);
    const std::string_view brand = draws.Pick(BrandSpellings());
    const bool mp4 = draws.OneIn(kMp4OneIn);

    draft.name = shownTitle + "." + beforeYear + draft.year + "." + quality + afterQuality + codecWords +
                 "." + std::string(tracks) + "." + std::string(brand) + (mp4 ? ".mp4" : "");
    return draft;
}

} // namespace pianta::demo
