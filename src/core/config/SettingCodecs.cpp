/*
 * Turns stored setting texts into typed values and back, with one decoder and one encoder per
 * value type. The decoders answer nullopt for a text they refuse, and settingValue then decodes
 * the table's default text without checking the result, so each default must itself be decodable.
 * Only the bool and int versions consult the table: for the pair of words, and for the bounds.
 */
#include "core/config/SettingCodecs.h"

#include <algorithm>
#include <cstdint>

namespace pianta {
namespace {

constexpr std::string_view kFlagOn = "1";
constexpr std::string_view kFlagOff = "2";
constexpr std::string_view kSwitchOn = "开";
constexpr std::string_view kSwitchOff = "关";

SettingCodec codecOf(SettingId id) {
    return settingKeyOf(id).codec;
}

std::string pairText(bool first, std::string_view on, std::string_view off) {
    return std::string(first ? on : off);
}

} // namespace

// The codec picks the spelling, and the two do not mix: "开" stored in a Flag setting gives
// nullopt.
template <> std::optional<bool> decodeSetting(Setting<bool> setting, std::string_view text) {
    return codecOf(setting) == SettingCodec::Switch ? switchValue(text) : flagValue(text);
}

template <> std::optional<ReleaseView> decodeSetting(Setting<ReleaseView>, std::string_view text) {
    return displayModeValue(text);
}

template <> std::optional<OpenMode> decodeSetting(Setting<OpenMode>, std::string_view text) {
    return openModeValue(text);
}

template <> std::optional<int> decodeSetting(Setting<int> setting, std::string_view text) {
    const SettingKey& key = settingKeyOf(setting);
    const std::optional<int> value = plainInteger(text);
    // Out of bounds is refused, not clamped: an opacity of "99" gives nullopt and so reads as the
    // default 255, not as 100.
    if (!value || *value < key.minimum || *value > key.maximum) return std::nullopt;
    return value;
}

// The empty text is refused first because colourOfNumber would read it as 0, making a missing
// colour look like a stored black.
template <> std::optional<Rgb> decodeSetting(Setting<Rgb>, std::string_view text) {
    // Any other text reads as the number its leading digits make (none: 0, black).
    if (text.empty()) return std::nullopt;
    return colourOfNumber(text);
}

template <> std::optional<std::string> decodeSetting(Setting<std::string>, std::string_view text) {
    return std::string(text);
}

template <> std::optional<MainAction> decodeSetting(Setting<MainAction>, std::string_view text) {
    return mainActionValue(text);
}

template <> std::optional<ClientKind> decodeSetting(Setting<ClientKind>, std::string_view text) {
    return clientTypeValue(text);
}

template <> std::optional<ClientLinkKind> decodeSetting(Setting<ClientLinkKind>, std::string_view text) {
    return clientLinkValue(text);
}

template <> std::string encodeSetting(Setting<bool> setting, const bool& on) {
    if (codecOf(setting) == SettingCodec::Switch) return pairText(on, kSwitchOn, kSwitchOff);
    return pairText(on, kFlagOn, kFlagOff);
}

template <> std::string encodeSetting(Setting<ReleaseView>, const ReleaseView& view) {
    return pairText(view == ReleaseView::Split, kFlagOn, kFlagOff);
}

template <> std::string encodeSetting(Setting<OpenMode>, const OpenMode& mode) {
    return pairText(mode == OpenMode::Browser, kFlagOn, kFlagOff);
}

template <> std::string encodeSetting(Setting<int> setting, const int& value) {
    const SettingKey& key = settingKeyOf(setting);
    // Clamped so that decodeSetting accepts the text again: an opacity of 300 is written as "255".
    return std::to_string(std::clamp(value, key.minimum, key.maximum));
}

template <> std::string encodeSetting(Setting<Rgb>, const Rgb& colour) {
    constexpr std::uint32_t kByte = 0xFF;
    const auto channel = [](int value) { return static_cast<std::uint32_t>(value) & kByte; };
    // Red is the lowest byte: {255, 128, 0} gives 255 + 128 * 256 = 33023. The mask keeps a
    // channel from spilling into its neighbour.
    return std::to_string(channel(colour.red) | channel(colour.green) << 8 | channel(colour.blue) << 16);
}

template <> std::string encodeSetting(Setting<std::string>, const std::string& text) {
    return text;
}

template <> std::string encodeSetting(Setting<MainAction>, const MainAction& action) {
    // The enumerator's number is the index, unchecked, so the words must stand in the order of
    // MainAction.
    return std::string(mainActionWords()[static_cast<std::size_t>(action)]);
}

template <> std::string encodeSetting(Setting<ClientKind>, const ClientKind& kind) {
    return std::string(clientName(kind));
}

template <> std::string encodeSetting(Setting<ClientLinkKind>, const ClientLinkKind& kind) {
    // Indexed by enumerator like the main action's words, so clientLinkWords() must keep the order
    // of ClientLinkKind.
    return std::string(clientLinkWords()[static_cast<std::size_t>(kind)]);
}

} // namespace pianta
