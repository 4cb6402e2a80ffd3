#include "core/config/SettingKeys.h"

#include <algorithm>
#include <array>
#include <vector>

namespace pianta {
namespace {

constexpr std::array<ColourChoice, 6> kColourChoices = {{
    {"65280", 0, 255, 0, "绿色", {0, 255, 0}},
    {"33023", 255, 128, 0, "橙黄", {255, 128, 0}},
    // Pure red, black and grey cannot be read on the lists' dark grey: a lighter red, and the darkest
    // grey that reads for black, a light grey for grey.
    {"255", 255, 0, 0, "红色", {255, 96, 96}},
    {"0", 0, 0, 0, "黑色", {150, 150, 150}},
    {"8421504", 128, 128, 128, "灰色", {190, 190, 190}},
    {"65535", 255, 255, 0, "黄色", {255, 255, 0}},
}};

} // namespace

std::span<const std::string_view> knownSectionNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> sections;
        for (const SettingKey& key : kSettingKeys)
            if (std::find(sections.begin(), sections.end(), key.section) == sections.end())
                sections.push_back(key.section);
        return sections;
    }();
    return names;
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
