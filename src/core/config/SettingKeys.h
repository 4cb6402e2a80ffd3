#pragma once
// The sections and keys of config.ini, and the colour numbers the colour box offers. How each kind of
// value is read: SettingRules.h.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace pianta {

// One setting per one-key section of config.ini, in the order of the file's documentation.
enum class SettingId {
    DisplayMode,      // "1" default list, "2" normal list
    OpenMode,         // "1" open links in the browser, "2" copy them to the clipboard
    TransparencyMode, // flag
    Opacity,          // 100 to 255 as decimal text
    TextColour,       // one of the colour numbers of colourChoices()
    EdgeHide,         // flag
    ColourChangeMode, // flag
    TranslateMode,    // flag
    PreviewMode,      // flag
    CloudPlayPrefix,  // address prefix a magnet link is appended to
    PlayHistory,      // the magnet link most recently played
};
inline constexpr std::size_t kSettingCount = 11;

struct SettingKey {
    std::string_view section; // carries a hint on the values for whoever edits the file by hand
    std::string_view key;
};

// The section and key of a setting, as the file holds them (UTF-8 here, GBK on disk).
const SettingKey& settingKeyOf(SettingId id);
// All eleven, indexed by SettingId.
std::span<const SettingKey, kSettingCount> allSettingKeys();

// A list text colour: the Windows colour number (red + 256 * green + 65536 * blue) in decimal as the
// file holds it, and the entry of the colour box that stands for it.
struct ColourChoice {
    std::string_view value;
    int red;
    int green;
    int blue;
    std::string_view entryText;
};
// The six colours in the order of the colour box's entries (entry 0 first).
std::span<const ColourChoice> colourChoices();
// The colour box entry for a stored colour number, nullopt when it is none of the six (compared as
// exact text).
std::optional<int> colourEntryOf(std::string_view value);
// Written to an empty colour setting when the settings page opens: green.
inline constexpr std::string_view kDefaultColourValue = "65280";

} // namespace pianta
