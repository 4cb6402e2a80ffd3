// The typed settings over the table of setting keys: every codec's round trip, the texts it refuses,
// the defaults a missing or refused text gives, and typed writes as a hand-editor then reads them.

#include "SettingsTestSupport.h"

#include "core/config/ProfileText.h"
#include "core/config/Settings.h"
#include "core/text/Charset.h"

#include <gtest/gtest.h>

#include <vector>

namespace pianta {
namespace {

using test::ReadBytes;

// Calls f with the typed handle of id, of the type its codec holds.
template <typename F> void withTypedSetting(SettingId id, F&& f) {
    // The type named in each case has to be the one fromId accepts for that codec: fromId gives an
    // empty result for a setting of another type, and it is dereferenced here unchecked. Flag and
    // Switch differ only in their texts, so both hold a bool.
    switch (settingKeyOf(id).codec) {
    case SettingCodec::Flag:
    case SettingCodec::Switch:
        return f(*Setting<bool>::fromId(id));
    case SettingCodec::View:
        return f(*Setting<ReleaseView>::fromId(id));
    case SettingCodec::OpenMode:
        return f(*Setting<OpenMode>::fromId(id));
    case SettingCodec::Number:
        return f(*Setting<int>::fromId(id));
    case SettingCodec::Colour:
        return f(*Setting<Rgb>::fromId(id));
    case SettingCodec::Text:
        return f(*Setting<std::string>::fromId(id));
    case SettingCodec::MainAction:
        return f(*Setting<MainAction>::fromId(id));
    case SettingCodec::ClientType:
        return f(*Setting<ClientKind>::fromId(id));
    case SettingCodec::ClientLink:
        return f(*Setting<ClientLinkKind>::fromId(id));
    }
    // Every case above returns, so this is reached only by a codec without a case, which then
    // fails the test instead of being skipped.
    FAIL() << "no codec";
}

// Values of each type worth a round trip; a Number adds its own bounds.
std::vector<bool> samples(bool) {
    // In all the samples overloads the argument's value is ignored; its type alone picks the list.
    return {true, false};
}
std::vector<ReleaseView> samples(ReleaseView) {
    return {ReleaseView::Split, ReleaseView::WholeName};
}
std::vector<OpenMode> samples(OpenMode) {
    return {OpenMode::Browser, OpenMode::Clipboard};
}
std::vector<int> samples(int) {
    // Empty because usable numbers depend on the bounds of each key; the round trip fills them in
    // from there.
    return {};
}
std::vector<Rgb> samples(Rgb) {
    // {1, 2, 3} has three different channels, so a codec that swapped two of them would be caught.
    return {{0, 0, 0}, {0, 255, 0}, {255, 128, 0}, {1, 2, 3}, {255, 255, 255}};
}
std::vector<std::string> samples(const std::string&) {
    // The texts hold '=', ':' and '&' as well as characters outside ASCII, so a value cut at a
    // second equals sign would show.
    return {"", "https://play.example/?url=", "magnet:?xt=urn:btih:abc&dn=中文"};
}
std::vector<MainAction> samples(MainAction) {
    // Listed by hand, as are the other enums here: a new value is tested only once it is added.
    return {MainAction::MagnetLink, MainAction::DetailPage, MainAction::Preview, MainAction::CloudPlay,
            MainAction::PushToClient};
}
std::vector<ClientKind> samples(ClientKind) {
    return {ClientKind::None, ClientKind::QBittorrent, ClientKind::Transmission, ClientKind::Aria2,
            ClientKind::Deluge};
}
std::vector<ClientLinkKind> samples(ClientLinkKind) {
    return {ClientLinkKind::Magnet, ClientLinkKind::Torrent};
}

TEST(SettingCodecsTest, EveryValueOfEverySettingRoundTripsThroughItsText) {
    // The cast relies on the ids running from 0 to kSettingCount - 1 without gaps.
    for (std::size_t i = 0; i < kSettingCount; ++i) {
        const auto id = static_cast<SettingId>(i);
        SCOPED_TRACE(settingKeyOf(id).key);
        withTypedSetting(id, [](auto setting) {
            using Value = typename decltype(setting)::Value;
            std::vector<Value> values = samples(Value{});
            if constexpr (std::is_same_v<Value, int>) {
                const SettingKey& key = settingKeyOf(setting);
                values = {key.minimum, key.maximum, (key.minimum + key.maximum) / 2};
            }
            for (const Value& value : values) {
                const std::string text = encodeSetting(setting, value);
                // The file's own reading rules must leave the text alone. Blanks at its ends, for
                // instance, would be trimmed, and another value could come back than was saved.
                EXPECT_EQ(profileValueAsRead(text), text) << "stored as the file reads it back";
                EXPECT_EQ(decodeSetting(setting, text), value) << text;
            }
        });
    }
}

TEST(SettingCodecsTest, EveryDefaultIsAValueItsCodecAccepts) {
    for (std::size_t i = 0; i < kSettingCount; ++i) {
        const auto id = static_cast<SettingId>(i);
        SCOPED_TRACE(settingKeyOf(id).key);
        withTypedSetting(id, [](auto setting) {
            const auto fallback = decodeSetting(setting, settingKeyOf(setting).defaultText);
            // Stops only the lambda for this setting, before the empty result is dereferenced; the
            // loop goes on to the next one.
            ASSERT_TRUE(fallback.has_value());
            EXPECT_EQ(settingValue(setting, ""), *fallback) << "a missing setting reads as its default";
            // The default has to be spelled the way the codec writes it. A default of "+50" would
            // decode to 50 but be written as "50", and fail here.
            EXPECT_EQ(encodeSetting(setting, *fallback), settingKeyOf(setting).defaultText);
        });
    }
}

TEST(SettingCodecsTest, TextsACodecRefusesReadAsTheDefault) {
    // Pairs a codec with near misses: other letter case, extra characters, full-width digits, a
    // number too large for an int. SettingCodec::Text has no row.
    struct Case {
        SettingCodec codec;
        std::vector<std::string> refused;
    };
    // Texts arrive with the blanks around them trimmed by the file's rules.
    const Case cases[] = {
        {SettingCodec::Flag, {"", "0", "01", "3", "yes", "开", "１"}},
        {SettingCodec::Switch, {"", "1", "2", "0", "是", "开开", "on", "關"}},
        {SettingCodec::View, {"", "0", "默认", "12"}},
        {SettingCodec::OpenMode, {"", "browser", "3"}},
        {SettingCodec::Number, {"", "abc", "12x", "1e3", "２００", "99999999999", "-", "+"}},
        {SettingCodec::Colour, {""}},
        {SettingCodec::MainAction, {"", "copy", "磁力", "磁力链接 ", "预览预览"}},
        {SettingCodec::ClientType, {"", "qbittorrent", "Aria2", "transmission-daemon", "None"}},
        {SettingCodec::ClientLink, {"", "磁力", "torrent", "种子"}},
    };
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < kSettingCount; ++i) {
            const auto id = static_cast<SettingId>(i);
            // Every setting that uses the codec is tried, since each has its own default to fall
            // back to.
            if (settingKeyOf(id).codec != c.codec) continue;
            withTypedSetting(id, [&](auto setting) {
                for (const std::string& text : c.refused) {
                    SCOPED_TRACE(std::string(settingKeyOf(setting).key) + " '" + text + "'");
                    EXPECT_EQ(decodeSetting(setting, text), std::nullopt);
                    EXPECT_EQ(settingValue(setting, text),
                              settingValue(setting, settingKeyOf(setting).defaultText));
                }
            });
        }
    }
}

TEST(SettingCodecsTest, NumbersOutsideTheirBoundsReadAsTheDefaultAndAreWrittenWithinThem) {
    for (std::size_t i = 0; i < kSettingCount; ++i) {
        const auto setting = Setting<int>::fromId(static_cast<SettingId>(i));
        // fromId yields nothing for a setting that does not hold an int.
        if (!setting) continue;
        const SettingKey& key = settingKeyOf(*setting);
        SCOPED_TRACE(key.key);
        const int fallback = settingValue(*setting, key.defaultText);
        // Reading and writing treat the bounds differently. With a maximum of 99 and a default of
        // 50, as for the search history, a stored "100" reads as 50, while writing 1099 stores
        // "99".
        EXPECT_EQ(settingValue(*setting, std::to_string(key.minimum - 1)), fallback);
        EXPECT_EQ(settingValue(*setting, std::to_string(key.maximum + 1)), fallback);
        EXPECT_EQ(settingValue(*setting, "+" + std::to_string(key.maximum)), key.maximum);
        EXPECT_EQ(encodeSetting(*setting, key.maximum + 1000), std::to_string(key.maximum));
        EXPECT_EQ(encodeSetting(*setting, key.minimum - 1000), std::to_string(key.minimum));
    }
}

class SettingsTypedTest : public test::TempDirTest {};

// What the other parts of the program rely on, read from a folder without config.ini.
TEST_F(SettingsTypedTest, WithoutAFileEachSettingHasItsDefaultAndNothingIsWritten) {
    const Settings settings(Ini());
    EXPECT_EQ(settings.value(setting::DisplayMode), ReleaseView::Split);
    EXPECT_EQ(settings.value(setting::OpenMode), OpenMode::Browser);
    EXPECT_FALSE(settings.value(setting::TransparencyMode));
    EXPECT_EQ(settings.value(setting::Opacity), kMaxOpacity);
    EXPECT_EQ(settings.value(setting::TextColour), (Rgb{0, 0, 0}));
    EXPECT_TRUE(settings.value(setting::EdgeHide));
    EXPECT_FALSE(settings.value(setting::ColourChangeMode));
    EXPECT_TRUE(settings.value(setting::TranslateMode));
    EXPECT_FALSE(settings.value(setting::PreviewMode));
    EXPECT_EQ(settings.value(setting::MainAction), MainAction::MagnetLink);
    EXPECT_EQ(settings.value(setting::PageCacheMinutes), 10);
    EXPECT_TRUE(settings.value(setting::PrefetchNextPage));
    EXPECT_EQ(settings.value(setting::SearchHistoryLength), 50);
    EXPECT_TRUE(settings.value(setting::RestoreLastPlace));
    // value() fills in the default of 10, whereas stored() shows that no file supplied it.
    EXPECT_EQ(settings.stored(setting::PageCacheMinutes), std::nullopt);
    EXPECT_TRUE(test::DirectoryNames(Dir()).empty());
}

TEST_F(SettingsTypedTest, NewSettingsShareOneReadableSection) {
    Settings settings(Ini());
    std::vector<SettingId> changes;
    // Collects the ids in the order they are signalled, for the comparison at the end.
    QObject::connect(&settings, &Settings::changed, [&](SettingId id) { changes.push_back(id); });
    ASSERT_TRUE(settings.set(setting::PageCacheMinutes, 30));
    // A batch after a single set: its keys must join the section the first save made, not open a
    // second one.
    ASSERT_TRUE(settings.write(SettingChanges()
                                   .set(setting::PrefetchNextPage, false)
                                   .set(setting::MainAction, MainAction::CloudPlay)
                                   .set(setting::SearchHistoryLength, 500)));
    settings.finishSaves();
    // The file keeps the order of the calls, and the 500 asked for is stored as 99. GB18030
    // encodes these characters with the same bytes as GBK.
    EXPECT_EQ(ReadBytes(Ini()), utf8ToGb18030("[更多设置]\r\n页面缓存分钟=30\r\n预取下一页=关\r\n"
                                              "回车和双击=磁力云播\r\n搜索历史条数=99\r\n"));
    EXPECT_EQ(settings.value(setting::PageCacheMinutes), 30);
    EXPECT_FALSE(settings.value(setting::PrefetchNextPage));
    EXPECT_EQ(settings.value(setting::MainAction), MainAction::CloudPlay);
    // The object itself also reports the bounded number, so it agrees with what a new run would
    // read.
    EXPECT_EQ(settings.value(setting::SearchHistoryLength), 99);
    // One signal for each setting, but not in call order: within the batch MainAction is reported
    // before PrefetchNextPage, though it was set after it and stands after it in the file.
    EXPECT_EQ(changes, (std::vector<SettingId>{SettingId::PageCacheMinutes, SettingId::MainAction,
                                               SettingId::PrefetchNextPage, SettingId::SearchHistoryLength}));
}

} // namespace
} // namespace pianta
