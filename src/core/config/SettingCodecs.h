#pragma once
// The typed settings: a handle per setting that carries the type of its value, and the codecs that turn
// a stored text into that value and back (the rules of SettingRules.h, chosen by the table's codec).
//
//   const bool translate = settings.value(setting::TranslateMode);
//   settings.set(setting::PageCacheMinutes, 30);

#include "core/config/SettingKeys.h"
#include "core/config/SettingRules.h"
#include "core/release/ReleaseView.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace pianta {

// Whether a codec reads and writes values of type T.
template <typename T> constexpr bool codecHolds(SettingCodec codec) {
    if constexpr (std::is_same_v<T, bool>)
        return codec == SettingCodec::Flag || codec == SettingCodec::Switch;
    if constexpr (std::is_same_v<T, ReleaseView>) return codec == SettingCodec::View;
    if constexpr (std::is_same_v<T, OpenMode>) return codec == SettingCodec::OpenMode;
    if constexpr (std::is_same_v<T, int>) return codec == SettingCodec::Number;
    if constexpr (std::is_same_v<T, Rgb>) return codec == SettingCodec::Colour;
    if constexpr (std::is_same_v<T, std::string>) return codec == SettingCodec::Text;
    if constexpr (std::is_same_v<T, MainAction>) return codec == SettingCodec::MainAction;
    if constexpr (std::is_same_v<T, ClientKind>) return codec == SettingCodec::ClientType;
    if constexpr (std::is_same_v<T, ClientLinkKind>) return codec == SettingCodec::ClientLink;
    return false;
}

// A setting together with the type of its value. Made only at compile time, where a type that the
// table's codec does not hold fails the build.
template <typename T> struct Setting {
    using Value = T;
    SettingId id;

    consteval explicit Setting(SettingId setting) : id(setting) {
        if (!codecHolds<T>(settingKeyOf(setting).codec)) throw "the table's codec holds another type";
    }
    constexpr operator SettingId() const { return id; }

    // The typed setting for an id known only at run time; nullopt when its codec holds another type.
    static constexpr std::optional<Setting> fromId(SettingId setting) {
        if (!codecHolds<T>(settingKeyOf(setting).codec)) return std::nullopt;
        return Setting(setting, Checked{});
    }

  private:
    struct Checked {};
    constexpr Setting(SettingId setting, Checked) : id(setting) {}
};

namespace setting {
inline constexpr Setting<ReleaseView> DisplayMode{SettingId::DisplayMode};
inline constexpr Setting<OpenMode> OpenMode{SettingId::OpenMode};
inline constexpr Setting<bool> TransparencyMode{SettingId::TransparencyMode};
inline constexpr Setting<int> Opacity{SettingId::Opacity};
inline constexpr Setting<Rgb> TextColour{SettingId::TextColour};
inline constexpr Setting<bool> EdgeHide{SettingId::EdgeHide};
inline constexpr Setting<bool> ColourChangeMode{SettingId::ColourChangeMode};
inline constexpr Setting<bool> TranslateMode{SettingId::TranslateMode};
inline constexpr Setting<bool> PreviewMode{SettingId::PreviewMode};
inline constexpr Setting<std::string> CloudPlayPrefix{SettingId::CloudPlayPrefix};
inline constexpr Setting<std::string> PlayHistory{SettingId::PlayHistory};
inline constexpr Setting<MainAction> MainAction{SettingId::MainAction};
inline constexpr Setting<int> PageCacheMinutes{SettingId::PageCacheMinutes};
inline constexpr Setting<bool> PrefetchNextPage{SettingId::PrefetchNextPage};
inline constexpr Setting<int> SearchHistoryLength{SettingId::SearchHistoryLength};
inline constexpr Setting<bool> RestoreLastPlace{SettingId::RestoreLastPlace};
inline constexpr Setting<int> WatchCheckMinutes{SettingId::WatchCheckMinutes};
inline constexpr Setting<bool> WatchNotifications{SettingId::WatchNotifications};
inline constexpr Setting<ClientKind> ClientType{SettingId::ClientType};
inline constexpr Setting<std::string> ClientAddress{SettingId::ClientAddress};
inline constexpr Setting<std::string> ClientUserName{SettingId::ClientUserName};
inline constexpr Setting<std::string> ClientSavePath{SettingId::ClientSavePath};
inline constexpr Setting<std::string> ClientCategory{SettingId::ClientCategory};
inline constexpr Setting<bool> ClientStartPaused{SettingId::ClientStartPaused};
inline constexpr Setting<ClientLinkKind> ClientLinkKind{SettingId::ClientLinkKind};
} // namespace setting

// The value a stored text stands for; nullopt when the setting's codec does not accept the text (a
// missing setting reads as ""). A Number outside the setting's bounds is not accepted either.
template <typename T> std::optional<T> decodeSetting(Setting<T> setting, std::string_view text);
// The text that stands for value. A Number is first brought within the setting's bounds.
template <typename T> std::string encodeSetting(Setting<T> setting, const T& value);

// The value of a stored text, or the setting's default when the codec does not accept the text.
template <typename T> T settingValue(Setting<T> setting, std::string_view text) {
    if (std::optional<T> value = decodeSetting(setting, text)) return std::move(*value);
    return *decodeSetting(setting, settingKeyOf(setting).defaultText);
}

template <> std::optional<bool> decodeSetting(Setting<bool>, std::string_view);
template <> std::optional<ReleaseView> decodeSetting(Setting<ReleaseView>, std::string_view);
template <> std::optional<OpenMode> decodeSetting(Setting<OpenMode>, std::string_view);
template <> std::optional<int> decodeSetting(Setting<int>, std::string_view);
template <> std::optional<Rgb> decodeSetting(Setting<Rgb>, std::string_view);
template <> std::optional<std::string> decodeSetting(Setting<std::string>, std::string_view);
template <> std::optional<MainAction> decodeSetting(Setting<MainAction>, std::string_view);
template <> std::optional<ClientKind> decodeSetting(Setting<ClientKind>, std::string_view);
template <> std::optional<ClientLinkKind> decodeSetting(Setting<ClientLinkKind>, std::string_view);

template <> std::string encodeSetting(Setting<bool>, const bool&);
template <> std::string encodeSetting(Setting<ReleaseView>, const ReleaseView&);
template <> std::string encodeSetting(Setting<OpenMode>, const OpenMode&);
template <> std::string encodeSetting(Setting<int>, const int&);
template <> std::string encodeSetting(Setting<Rgb>, const Rgb&);
template <> std::string encodeSetting(Setting<std::string>, const std::string&);
template <> std::string encodeSetting(Setting<MainAction>, const MainAction&);
template <> std::string encodeSetting(Setting<ClientKind>, const ClientKind&);
template <> std::string encodeSetting(Setting<ClientLinkKind>, const ClientLinkKind&);

} // namespace pianta
