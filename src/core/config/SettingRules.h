#pragma once
// How a stored setting text becomes the value the program uses: one rule for each kind of setting.
// A text that a rule does not accept gives nullopt where the program then changes nothing, as a hand
// edit of the file can hold anything.

#include "core/clients/ClientKind.h"
#include "core/release/ReleaseView.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace pianta {

// A flag is on only for "1" and off only for "2" (the file's rules have trimmed the blanks around a
// value); anything else ("01", "", "yes") is neither.
std::optional<bool> flagValue(std::string_view text);

// "1": the default list (split view), "2": the normal list (whole names).
std::optional<ReleaseView> displayModeValue(std::string_view text);

enum class OpenMode { Browser, Clipboard };
// "1": links open in the browser, "2": they are copied to the clipboard.
std::optional<OpenMode> openModeValue(std::string_view text);

// A switch of the section "更多设置": "开" on, "关" off, anything else neither.
std::optional<bool> switchValue(std::string_view text);

// What Enter and a double-click on a row do.
enum class MainAction {
    MagnetLink,   // open or copy the magnet link, as the open mode says
    DetailPage,   // open the release's detail page
    Preview,      // show its poster
    CloudPlay,    // play its magnet link through the cloud-play service
    PushToClient, // send its link to the download client
};
// The words the file holds for them, in the order of the enumeration: "磁力链接", "详细信息", "预览",
// "磁力云播", "推送到下载器" (the context menu's own names).
std::span<const std::string_view> mainActionWords();
std::optional<MainAction> mainActionValue(std::string_view text);

// Which download client releases are sent to: its name (clientName), exactly as written there.
std::optional<ClientKind> clientTypeValue(std::string_view text);

// Which link of a release is sent to the download client.
enum class ClientLinkKind { Magnet, Torrent };
// "磁力链接", "种子链接".
std::span<const std::string_view> clientLinkWords();
std::optional<ClientLinkKind> clientLinkValue(std::string_view text);

// A plain decimal integer, blanks around it allowed, with an optional sign; nullopt for anything else
// ("", "abc", "12x", "1e3", "２００") and for a number beyond 32 bits.
std::optional<int> plainInteger(std::string_view text);

inline constexpr int kMinOpacity = 100;
inline constexpr int kMaxOpacity = 255; // opaque

// The value of an opacity text as the settings panel checks it: a plain decimal integer, blanks
// around it allowed. Anything else ("", "abc", "12x", "1e3", "２００") reads as 0, which no check accepts.
int opacityValue(std::string_view text);
inline bool isOpacityInRange(int value) {
    return value >= kMinOpacity && value <= kMaxOpacity;
}
// The opacity a stored text gives the windows: its value when the panel would accept it. Any other
// text (empty, a stray word, 0, 300) can only come from a hand edit or from switching transparency on
// before the first save; it gives an opaque window rather than an invisible one.
int windowOpacity(std::string_view text);

// The integer a number setting stands for: blanks before it skipped, an optional sign, then the
// decimal digits up to the first other character. A text without leading digits (the empty text
// included) is 0; a number too large for 32 bits is clamped.
std::int32_t settingInteger(std::string_view text);

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb&) const = default;
};
// A stored colour number (red + 256 * green + 65536 * blue, in decimal); the empty text is 0, black.
Rgb colourOfNumber(std::string_view text);

// The endpoint box's entry for a cloud-play prefix: 0 and 1 for the two built-in services (compared
// exactly, a trailing blank included), 2 ("自定义") for anything else, the empty text included.
int endpointEntryOf(std::string_view prefix);

} // namespace pianta
