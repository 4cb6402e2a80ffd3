#include "core/config/SettingKeys.h"

#include <array>

namespace pianta {
namespace {

// Section names are kept byte for byte as the program has always written them, with their mix of
// half-width and full-width punctuation: a different spelling would be a different section and
// existing files would lose their settings.
constexpr std::array<SettingKey, kSettingCount> kSettingKeys = {{
    {"显示模式(1,默认;2,普通)", "显示模式"},                 // DisplayMode
    {"打开方式(1,浏览器打开；2，复制到剪辑版)", "打开方式"}, // OpenMode
    {"透明模式(1,选中;2,未选中)", "透明模式"},               // TransparencyMode
    {"透明度:可修改数值(100-255)", "透明度"},                // Opacity
    {"颜色配置", "颜色配置"},                                // TextColour
    {"贴边隐藏(1，打开；2关闭)", "贴边隐藏"},                // EdgeHide
    {"换色模式(1,选中;2,未选中)", "换色模式"},               // ColourChangeMode
    {"翻译模式(1,选中;2,未选中)", "翻译模式"},               // TranslateMode
    {"预览模式(1,选中;2,未选中)", "预览模式"},               // PreviewMode
    {"云播接口", "云播接口"},                                // CloudPlayPrefix
    {"云播历史", "云播历史"},                                // PlayHistory
}};

constexpr std::array<ColourChoice, 6> kColourChoices = {{
    {"65280", 0, 255, 0, "绿色"},
    {"33023", 255, 128, 0, "橙黄"},
    {"255", 255, 0, 0, "红色"},
    {"0", 0, 0, 0, "黑色"},
    {"8421504", 128, 128, 128, "灰色"},
    {"65535", 255, 255, 0, "黄色"},
}};

} // namespace

const SettingKey& settingKeyOf(SettingId id) {
    return kSettingKeys.at(static_cast<std::size_t>(id));
}

std::span<const SettingKey, kSettingCount> allSettingKeys() {
    return kSettingKeys;
}

std::span<const ColourChoice> colourChoices() {
    return kColourChoices;
}

std::optional<int> colourEntryOf(std::string_view value) {
    for (std::size_t entry = 0; entry < kColourChoices.size(); ++entry)
        if (kColourChoices[entry].value == value) return static_cast<int>(entry);
    return std::nullopt;
}

} // namespace pianta
