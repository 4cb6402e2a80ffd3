#pragma once
// The one table of the program's settings: for each, its section and key in config.ini, how its text is
// read and written (its codec, SettingCodecs.h) and its default. Typed access: Settings.h.
//
// The first eleven live one to a section, the sections a hand-editor of older files knows, their names
// spelled byte for byte as existing files hold them. Later settings share the section "更多设置", and
// the download client's have "下载器", with plain keys and values a person can read and edit
// ("开"/"关", words, decimal numbers).

#include "core/config/SettingRules.h"
#include "core/watch/CheckInterval.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace pianta {

enum class SettingId {
    // One-key sections, in the order of the file's documentation.
    DisplayMode,      // "1" default list, "2" normal list
    OpenMode,         // "1" open links in the browser, "2" copy them to the clipboard
    TransparencyMode, // flag
    Opacity,          // 100 to 255 as decimal text
    TextColour,       // a Windows colour number, one of colourChoices() when chosen on the settings page
    EdgeHide,         // flag
    ColourChangeMode, // flag
    TranslateMode,    // flag
    PreviewMode,      // flag
    CloudPlayPrefix,  // address prefix a magnet link is appended to
    PlayHistory,      // the magnet link most recently played
    // The section "更多设置".
    MainAction,          // what Enter and a double-click on a row do
    PageCacheMinutes,    // how long a fetched list page is shown from the cache; 0: no cache
    PrefetchNextPage,    // fetch the next page of a listing in the background
    SearchHistoryLength, // how many search keywords are kept
    RestoreLastPlace,    // load the last listing again at start
    WatchCheckMinutes,   // how often each followed listing is checked for new releases
    WatchNotifications,  // new releases of followed listings are told in a notification
    // The section "下载器": the download client releases are sent to. Its password or token is never
    // here but in the system's keyring.
    ClientType,        // which client: ClientKind
    ClientAddress,     // its address, as its users write it
    ClientUserName,    // the user name it is logged in with
    ClientSavePath,    // the folder it saves to; "" for its own
    ClientCategory,    // qBittorrent's category, Transmission's label; "" for none
    ClientStartPaused, // links are added without starting
    ClientLinkKind,    // whether the magnet link or the .torrent address is sent
};
inline constexpr std::size_t kSettingCount = 25;
// The settings of the one-key sections, SettingId 0 up to this.
inline constexpr std::size_t kOneKeySectionCount = 11;

// How a setting's text becomes its value and back.
enum class SettingCodec {
    Flag,       // bool: "1" on, "2" off
    Switch,     // bool: "开" on, "关" off
    View,       // ReleaseView: "1" split (默认), "2" whole name (普通)
    OpenMode,   // OpenMode: "1" browser, "2" clipboard
    Number,     // int: a plain decimal number from minimum to maximum
    Colour,     // Rgb: a Windows colour number, red + 256 * green + 65536 * blue
    Text,       // std::string, as stored
    MainAction, // MainAction: one of the words of mainActionWords()
    ClientType, // ClientKind: a client's name (clientName)
    ClientLink, // ClientLinkKind: one of the words of clientLinkWords()
};

struct SettingKey {
    std::string_view section; // UTF-8 here, GBK on disk
    std::string_view key;
    SettingCodec codec;
    // The stored text that stands for the value a missing or unreadable text gives.
    std::string_view defaultText;
    // For Number: the values accepted; a text outside them reads as the default.
    int minimum = 0;
    int maximum = 0;
};

// The section the settings after the one-key sections share, and the download client's own.
inline constexpr std::string_view kMoreSettingsSection = "更多设置";
inline constexpr std::string_view kDownloadClientSection = "下载器";

// Section names are kept byte for byte as existing files hold them, with their mix of half-width and
// full-width punctuation: a different spelling would be a different section, and existing files would
// lose their settings. The defaults are what the program does while the file holds nothing readable;
// the colour's is black, as a missing colour number is 0.
inline constexpr std::array<SettingKey, kSettingCount> kSettingKeys = {{
    {"显示模式(1,默认;2,普通)", "显示模式", SettingCodec::View, "1"},
    {"打开方式(1,浏览器打开；2，复制到剪辑版)", "打开方式", SettingCodec::OpenMode, "1"},
    {"透明模式(1,选中;2,未选中)", "透明模式", SettingCodec::Flag, "2"},
    // Opaque until a valid opacity is stored: a window below 100 would be all but invisible.
    {"透明度:可修改数值(100-255)", "透明度", SettingCodec::Number, "255", 100, 255},
    {"颜色配置", "颜色配置", SettingCodec::Colour, "0"},
    {"贴边隐藏(1，打开；2关闭)", "贴边隐藏", SettingCodec::Flag, "1"},
    {"换色模式(1,选中;2,未选中)", "换色模式", SettingCodec::Flag, "2"},
    {"翻译模式(1,选中;2,未选中)", "翻译模式", SettingCodec::Flag, "1"},
    {"预览模式(1,选中;2,未选中)", "预览模式", SettingCodec::Flag, "2"},
    {"云播接口", "云播接口", SettingCodec::Text, ""},
    {"云播历史", "云播历史", SettingCodec::Text, ""},
    {kMoreSettingsSection, "回车和双击", SettingCodec::MainAction, "磁力链接"},
    // A day at most: listings change daily, and an older page would mislead more than it saves.
    {kMoreSettingsSection, "页面缓存分钟", SettingCodec::Number, "10", 0, 24 * 60},
    {kMoreSettingsSection, "预取下一页", SettingCodec::Switch, "开"},
    // Two digits: as many keywords as a completer's list shows without feeling endless.
    {kMoreSettingsSection, "搜索历史条数", SettingCodec::Number, "50", 0, 99},
    {kMoreSettingsSection, "启动时恢复上次位置", SettingCodec::Switch, "开"},
    // The watch list's checks: the interval's default and range are the schedule's (CheckInterval.h).
    {kMoreSettingsSection, "订阅检查间隔分钟", SettingCodec::Number, "30",
     static_cast<int>(kShortestCheckInterval.count()), static_cast<int>(kLongestCheckInterval.count())},
    {kMoreSettingsSection, "订阅通知", SettingCodec::Switch, "开"},
    {kDownloadClientSection, "类型", SettingCodec::ClientType, "无"},
    {kDownloadClientSection, "地址", SettingCodec::Text, ""},
    {kDownloadClientSection, "用户名", SettingCodec::Text, ""},
    {kDownloadClientSection, "保存位置", SettingCodec::Text, ""},
    {kDownloadClientSection, "分类", SettingCodec::Text, ""},
    {kDownloadClientSection, "暂停添加", SettingCodec::Switch, "关"},
    {kDownloadClientSection, "推送链接", SettingCodec::ClientLink, "磁力链接"},
}};

// The section, key, codec and default of a setting.
constexpr const SettingKey& settingKeyOf(SettingId id) {
    return kSettingKeys.at(static_cast<std::size_t>(id));
}
// All settings, indexed by SettingId.
inline std::span<const SettingKey, kSettingCount> allSettingKeys() {
    return kSettingKeys;
}
// Each section name once, in the order of the table: what tells a UTF-8 file from a GBK one.
std::span<const std::string_view> knownSectionNames();

// A list text colour: the Windows colour number in decimal as the file holds it, the entry of the
// colour box that stands for it, and the shade the lists draw for it (readable on their background).
struct ColourChoice {
    std::string_view value;
    int red;
    int green;
    int blue;
    std::string_view entryText;
    Rgb shade;
};
// The six colours in the order of the colour box's entries (entry 0 first).
std::span<const ColourChoice> colourChoices();
// The colour box entry for a stored colour number, nullopt when it is none of the six (compared as
// exact text).
std::optional<int> colourEntryOf(std::string_view value);
// Written to an empty colour setting when the settings page opens: green.
inline constexpr std::string_view kDefaultColourValue = "65280";

} // namespace pianta
