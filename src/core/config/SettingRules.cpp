/*
 * Reads the texts of settings by rules that share no state. Flags and words must match exactly,
 * with no trimming. Numbers are read in two ways: plainInteger refuses a text that is not wholly a
 * number, which bounded settings need, while settingInteger takes whatever leading digits there
 * are, which colours use.
 */
#include "core/config/SettingRules.h"

#include "core/config/CloudEndpoints.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

namespace pianta {

std::optional<bool> flagValue(std::string_view text) {
    if (text == "1") return true;
    if (text == "2") return false;
    return std::nullopt;
}

std::optional<ReleaseView> displayModeValue(std::string_view text) {
    const std::optional<bool> first = flagValue(text);
    if (!first) return std::nullopt;
    return *first ? ReleaseView::Split : ReleaseView::WholeName;
}

std::optional<OpenMode> openModeValue(std::string_view text) {
    const std::optional<bool> first = flagValue(text);
    if (!first) return std::nullopt;
    return *first ? OpenMode::Browser : OpenMode::Clipboard;
}

std::optional<bool> switchValue(std::string_view text) {
    if (text == "开") return true;
    if (text == "关") return false;
    return std::nullopt;
}

std::span<const std::string_view> mainActionWords() {
    // A word's position is the number of its MainAction, for reading here and for writing in
    // encodeSetting, so a new word must go where its enumerator stands. Static storage keeps the
    // returned span valid.
    static constexpr std::array<std::string_view, 5> kWords = {"磁力链接", "详细信息", "预览", "磁力云播",
                                                               "推送到下载器"};
    return kWords;
}

std::optional<MainAction> mainActionValue(std::string_view text) {
    const auto words = mainActionWords();
    const auto found = std::find(words.begin(), words.end(), text);
    if (found == words.end()) return std::nullopt;
    return static_cast<MainAction>(found - words.begin());
}

namespace {

// The enumeration value whose word text is; nullopt for any other text.
template <typename Enum>
std::optional<Enum> wordValue(std::span<const std::string_view> words, std::string_view text) {
    const auto found = std::find(words.begin(), words.end(), text);
    if (found == words.end()) return std::nullopt;
    return static_cast<Enum>(found - words.begin());
}

} // namespace

std::optional<ClientKind> clientTypeValue(std::string_view text) {
    // Compares with clientName, which also writes the setting, so both directions share one
    // spelling. A kind left out of this list could be written but not read back.
    for (ClientKind kind : {ClientKind::None, ClientKind::QBittorrent, ClientKind::Transmission,
                            ClientKind::Aria2, ClientKind::Deluge})
        if (clientName(kind) == text) return kind;
    return std::nullopt;
}

std::span<const std::string_view> clientLinkWords() {
    static constexpr std::array<std::string_view, 2> kWords = {"磁力链接", "种子链接"};
    return kWords;
}

std::optional<ClientLinkKind> clientLinkValue(std::string_view text) {
    return wordValue<ClientLinkKind>(clientLinkWords(), text);
}

std::optional<int> plainInteger(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    // from_chars takes a minus sign but no plus, so a plus is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters, as in "30x"; the error covers a text without
    // digits and a number too large for int.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// A text that is no plain integer gives 0, just as a stored "0" does.
int opacityValue(std::string_view text) {
    return plainInteger(text).value_or(0);
}

// A value out of range becomes kMaxOpacity, not the nearest bound.
int windowOpacity(std::string_view text) {
    const int value = opacityValue(text);
    return isOpacityInRange(value) ? value : kMaxOpacity;
}

std::int32_t settingInteger(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    bool negative = false;
    // Either sign is stepped over, but only a minus sets negative.
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    // Capping at kLimit + 1 in each round keeps a long run of digits from overflowing 64 bits. The
    // extra one lets "-2147483648" come out exactly, while "2147483648" is cut to 2147483647
    // below.
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = std::min(value * 10 + (text[at] - '0'), kLimit + 1);
    if (negative) return static_cast<std::int32_t>(std::max(-value, -kLimit - 1));
    return static_cast<std::int32_t>(std::min(value, kLimit));
}

Rgb colourOfNumber(std::string_view text) {
    // As unsigned, a negative number keeps its bit pattern: "-1" gives 255 in all three channels.
    // "33023" is 0x80FF, so red 255, green 128, blue 0; the top byte is ignored.
    const auto number = static_cast<std::uint32_t>(settingInteger(text));
    constexpr std::uint32_t kByte = 0xFF;
    return {static_cast<int>(number & kByte), static_cast<int>((number >> 8) & kByte),
            static_cast<int>((number >> 16) & kByte)};
}

// Compared as exact text: a prefix that differs from both endpoints by even one character gives 2.
int endpointEntryOf(std::string_view prefix) {
    if (prefix == kCloudPlayEndpointA) return 0;
    if (prefix == kCloudPlayEndpointB) return 1;
    return 2;
}

} // namespace pianta
