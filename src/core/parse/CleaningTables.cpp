/*
 * Holds the find-and-replace tables of the list views as constants and hands them out as spans.
 * The two page tables are checked at build time never to lengthen a text. The name translation is
 * joined on first use from two numbered runs of the track table, so an edit of a row in those runs
 * reaches both translations.
 */
#include "core/parse/CleaningTables.h"

#include <vector>

namespace pianta {
namespace {

constexpr std::string_view kCommendMarker =
    R"(<span class="commend">[<a href="index.php?o=commend">荐</a>]</span>)";

// The marker goes first because it holds a closing span itself: once the third step had removed
// that, the marker would no longer be found. A dot as replacement keeps the neighbours apart:
// Name.dc.2010 becomes Name.2010.
constexpr ReplaceStep kDefaultPageCleaning[] = {
    {kCommendMarker, ""},
    {R"(<span class="keyword">)", ""},
    {"</span>", ""},
    {"UNRATED.", ""},
    {"Ultimate.Edition.", ""},
    {".dc.", "."},
    {".Uncut.", "."},
    {"dvdscr", "DVD"},
    {"&amp;", "."},
    {".extended.", "."},
    {".x264.aac.", "."},
};

constexpr ReplaceStep kTitleCleaning[] = {
    {" ", ""},
    {"\r\n", ""},
    {"特效中英字幕.", "."},
    {"官方中英字幕.", "."},
    {"原盘中英字幕.", "."},
    {"官方中字.", "."},
    {"原盘中字.", "."},
};

constexpr ReplaceStep kQualityTranslation[] = {
    {"hd", "高清"},
    {"bd", "蓝光"},
    {"ts", "尝鲜"},
    {"tc", "抢先"},
};

// Order matters: steps 26 to 28 and 40 look for Chinese words that earlier steps write.
// Mandarin.english becomes 国语.英语 through steps 1 and 2, then 中英双语 through step 28. A row put in or
// taken out shifts the numbers that kNameTranslationSlices uses.
constexpr ReplaceStep kTrackTranslation[] = {
    {"english", "英语"},             // 1
    {"Mandarin", "国语"},            // 2
    {"chs-eng", "中英字幕"},         // 3
    {"chs-ger", "中德字幕"},         // 4
    {"chs", "中简字幕"},             // 5
    {"cht", "中繁字幕"},             // 6
    {"cantonese", "粤语"},           // 7
    {"cantones", "粤语"},            // 8
    {"japanese", "日语"},            // 9
    {"korean", "韩语"},              // 10
    {"German", "德语"},              // 11
    {"turkish", "土耳其语"},         // 12
    {"Persian", "波斯语"},           // 13
    {"Russian", "俄语"},             // 14
    {"Italian", "意大利语"},         // 15
    {"Guizhou.dialect", "贵州方言"}, // 16
    {"Vietnamese", "越南语"},        // 17
    {"thai", "泰语"},                // 18
    {"repair", "修复版"},            // 19
    {"unrated", "未分级"},           // 20
    {"hindi", "印度语"},             // 21
    {"french", "法语"},              // 22
    {"swedish", "瑞典语"},           // 23
    {"spanish", "西班牙语"},         // 24
    {"chinese", "国语"},             // 25
    {"粤语.国语", "国粤双语"},       // 26
    {"国语.粤语", "国粤双语"},       // 27
    {"国语.英语", "中英双语"},       // 28
    {".DVD", "DVD"},                 // 29
    {".mp4", ""},                    // 30
    {"Portuguese", "葡萄牙语"},      // 31
    {"Arabic", "阿拉伯语"},          // 32
    {"Romanian", "罗马尼亚语"},      // 33
    {"Polish", "波兰语"},            // 34
    {"Indonesian", "印尼语"},        // 35
    {"Franch", "法语"},              // 36
    {"Dutch", "荷兰语"},             // 37
    {"Icelandic", "冰岛语"},         // 38
    {"Norwegian", "挪威语"},         // 39
    {"英语.国语", "中英双语"},       // 40
    {".qz7lb", ""},                  // 41
};

constexpr ReplaceStep kTrackTidying[] = {
    {".hd", "HD"}, {".bd", "BD"}, {".ts", "TS"}, {".tc", "TC"}, {".DVD", "DVD"},
};

// The marker again goes before the closing span it contains. Edition words and dvdscr stay in the
// text here.
constexpr ReplaceStep kNormalPageCleaning[] = {
    {kCommendMarker, ""}, {R"(<span class="keyword">)", ""}, {"</span>", ""}, {"&amp;", "."}, {".qz7lb", ""},
    {".x264.aac.", "."},
};

// True when no step makes a text longer: the list parsers pass over rows too short to match before
// they clean them.
constexpr bool NeverLengthens(std::span<const ReplaceStep> steps) {
    // Sizes are in bytes: "&amp;" to "." goes from 5 to 1 and passes, and equal sizes pass too.
    for (const ReplaceStep& step : steps)
        if (step.replacement.size() > step.find.size()) return false;
    return true;
}
// A page step that lengthens the text stops the build, instead of letting the parsers pass over
// rows that would match once cleaned.
static_assert(NeverLengthens(kDefaultPageCleaning) && NeverLengthens(kNormalPageCleaning));

// A run of steps of another table, numbered from 1 as in that table, both ends included.
struct TableSlice {
    std::span<const ReplaceStep> table;
    std::size_t first;
    std::size_t last;
};

// The whole-name translation: the track steps without ".DVD" and the brand token.
const TableSlice kNameTranslationSlices[] = {
    {kTrackTranslation, 1, 28},
    {kTrackTranslation, 30, 40},
};

std::vector<ReplaceStep> Concatenate(std::span<const TableSlice> slices) {
    std::vector<ReplaceStep> steps;
    // Numbers from 1 with both ends included become a half-open range: 30 to 40 gives offsets 29
    // up to 40, eleven steps, after the 28 of the first slice.
    for (const TableSlice& slice : slices)
        steps.insert(steps.end(), slice.table.begin() + static_cast<std::ptrdiff_t>(slice.first - 1),
                     slice.table.begin() + static_cast<std::ptrdiff_t>(slice.last));
    return steps;
}

} // namespace

std::span<const ReplaceStep> defaultPageCleaning() {
    return kDefaultPageCleaning;
}
std::span<const ReplaceStep> titleCleaning() {
    return kTitleCleaning;
}
std::span<const ReplaceStep> qualityTranslation() {
    return kQualityTranslation;
}
std::span<const ReplaceStep> trackTranslation() {
    return kTrackTranslation;
}
std::span<const ReplaceStep> trackTidying() {
    return kTrackTidying;
}
std::span<const ReplaceStep> normalPageCleaning() {
    return kNormalPageCleaning;
}

std::span<const ReplaceStep> nameTranslation() {
    // Static because the returned span only views the vector, which must outlive the call; it is
    // built once, even when threads call together.
    static const std::vector<ReplaceStep> steps = Concatenate(kNameTranslationSlices);
    return steps;
}

} // namespace pianta
