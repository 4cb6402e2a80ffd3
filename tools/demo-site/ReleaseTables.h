#pragma once
// The word tables release names are built from. Every text here is encodable in GBK, and no title
// holds a run of four or more digits (the row pattern would take it for the year).

#include <span>
#include <string_view>

namespace pianta::demo {

// How a category names its releases.
enum class NameStyle {
    Film,    // title.year.quality[.edition][.x264.aac].tracks.brand
    Series,  // the same, the title carrying season or episode count; some names in free form
    Variety, // title.YYYYMMDD.quality.tracks.brand: an episode's air date stands where the year goes
};

struct TitleEntry {
    std::string_view title;    // words joined by dots (a few with spaces); "&" as a plain character
    std::string_view year;     // four digits
    std::string_view language; // the original audio track, a key of LanguageTracks()
};

struct CategoryWords {
    int sortId;
    NameStyle style;
    std::span<const TitleEntry> titles;
    // Names in the normal layout only (no year, no brand, Chinese tags); used now and then by series.
    std::span<const std::string_view> freeFormNames;
};

struct LanguageEntry {
    std::string_view language;                // as it appears in names: "English", "Mandarin" ...
    std::string_view chineseName;             // for the detail page: "英语", "国语" ...
    std::span<const std::string_view> tracks; // track and subtitle tag runs that start with it
};

// One entry per category number 1 to 11.
std::span<const CategoryWords> CategoryWordTables();
const CategoryWords* WordsFor(int sortId);

std::span<const LanguageEntry> LanguageTracks();
const LanguageEntry& LanguageFor(std::string_view language);

// Quality tags: released on disc or web, and early copies (cam, telecine, screener).
std::span<const std::string_view> FinishedQualities();
std::span<const std::string_view> EarlyQualities();
std::span<const std::string_view> SeriesQualities();

// The brand token in the capitalisations the site's uploaders use.
std::span<const std::string_view> BrandSpellings();

// Subtitle remarks some Chinese releases carry after the Chinese title.
std::span<const std::string_view> ChineseRemarks();

} // namespace pianta::demo
