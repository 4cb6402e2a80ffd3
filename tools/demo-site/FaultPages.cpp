#include "FaultPages.h"

#include "Catalogue.h"
#include "ListPage.h"
#include "SiteText.h"

#include <string_view>

namespace pianta::demo {
namespace {

// The fault pages are cut from this category's releases.
constexpr int kFaultCategory = 3;
constexpr std::size_t kRegexBombBytes = 2 * 1024 * 1024;
// Proper rows before the runaway rows begin, so that a reader can show what it found before the limit.
constexpr std::size_t kRegexBombProperRows = 3;
// Links without an end in one runaway row: enough that either row pattern runs into its step limit
// on the row, while the row still holds every text a row pattern needs before it is tried.
constexpr int kRunawayLinks = 100;
// Rows of the GBK page; every third name gets a broken byte sequence.
constexpr std::size_t kGbkInvalidRows = 10;
constexpr std::size_t kGbkBrokenEvery = 3;

// Invalid GBK: 0xFF is never a lead byte; 0xA1 and 0x81 are lead bytes followed by bytes that are
// no trail bytes (a space, DEL). None is followed by a digit, which would start a GB18030 four-byte code.
constexpr std::string_view kBrokenSequences[] = {"\xFF", "\xA1 ", "\x81\x7F"};
// The placeholder put into a name before encoding and replaced by a broken sequence afterwards.
constexpr std::string_view kBrokenMarker = "@@BROKEN@@";
constexpr std::string_view kCutLeadByte = "\xB0";

std::span<const int> FaultReleases() {
    return Catalogue::Instance().InCategory(kFaultCategory);
}

const Release& FaultRelease(std::size_t i) {
    const std::span<const int> positions = FaultReleases();
    return Catalogue::Instance().All()[static_cast<std::size_t>(positions[i % positions.size()])];
}

// The name with the marker after its first word.
std::string WithMarker(std::string_view name) {
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) return std::string(name) + std::string(kBrokenMarker);
    return std::string(name.substr(0, dot)) + std::string(kBrokenMarker) + std::string(name.substr(dot));
}

// A row that both row patterns take for a release row and on which each runs for tens of thousands of
// steps before it fails: the publication cell, a category link named with the brand token, many bare
// links on the same line, the name link's opening, and a name line that no cell follows.
std::string RunawayRow(int index) {
    std::string row = index % 2 == 0 ? R"(<tr class="alt1">)" : R"(<tr class="alt2">)";
    row += kCrLf;
    row += R"(<td nowrap="nowrap">2026-05-01 12:30</td>)";
    row += kCrLf;
    row += R"(<td><a href="index.php?sort_id=3">Qz7Lb</a></td>)";
    for (int i = 0; i < kRunawayLinks; ++i)
        row += R"( href="a")";
    row += R"( target="_blank">)";
    row += kCrLf;
    row += "        x";
    row += kCrLf;
    row += "</tr>";
    row += kCrLf;
    return row;
}

std::string ReplaceMarkers(std::string bytes) {
    std::size_t used = 0;
    for (std::size_t at = bytes.find(kBrokenMarker); at != std::string::npos;
         at = bytes.find(kBrokenMarker, at)) {
        const std::string_view broken = kBrokenSequences[used++ % std::size(kBrokenSequences)];
        bytes.replace(at, kBrokenMarker.size(), broken);
        at += broken.size();
    }
    return bytes;
}

} // namespace

const std::string& RegexBombPage() {
    static const std::string page = [] {
        ListPageParts parts;
        parts.charset = "utf-8";
        parts.title = "欧美电影 - 第1页";
        for (std::size_t i = 0; i < kRegexBombProperRows; ++i) {
            RowMarkup row = RowOf(FaultRelease(i));
            row.recommended = false;
            parts.rows.push_back(std::move(row));
        }
        std::string html = ListPageHtml(parts);
        std::string runaway;
        for (int i = static_cast<int>(kRegexBombProperRows); html.size() + runaway.size() < kRegexBombBytes;
             ++i)
            runaway += RunawayRow(i);
        html.insert(html.find("</table>"), runaway);
        return html;
    }();
    return page;
}

const std::string& GbkInvalidPage() {
    static const std::string page = [] {
        ListPageParts parts;
        parts.charset = "gbk";
        parts.title = "欧美电影 - 第1页";
        for (std::size_t i = 0; i < kGbkInvalidRows; ++i) {
            RowMarkup row = RowOf(FaultRelease(i));
            if (i % kGbkBrokenEvery == 1) row.nameHtml = EscapeHtml(WithMarker(FaultRelease(i).name));
            parts.rows.push_back(std::move(row));
        }
        return ReplaceMarkers(ToGbkPage(ListPageHtml(parts))) + std::string(kCutLeadByte);
    }();
    return page;
}

const std::string& HugeBodyBlock() {
    static const std::string block = [] {
        std::string rows;
        std::string row;
        for (std::size_t i = 0;; ++i) {
            row.clear();
            AppendRow(row, RowOf(FaultRelease(i)), static_cast<int>(i));
            // Room for the padding comment "<!--" ... "-->" CR LF.
            if (rows.size() + row.size() + 9 > kHugeBlockBytes) break;
            rows += row;
        }
        const std::size_t padding = kHugeBlockBytes - rows.size() - 9;
        return rows + "<!--" + std::string(padding, ' ') + "-->" + std::string(kCrLf);
    }();
    return block;
}

} // namespace pianta::demo
