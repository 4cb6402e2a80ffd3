/*
 * Pins the table of settings and the list of colours against literals written out here, so that an
 * edit to either fails a test before it changes what a user's file means. One group of tests
 * compares sections, keys and default texts byte by byte; another walks the whole table through
 * allSettingKeys() and checks its shape, with kOneKeySectionCount as the border between the older
 * one-key sections and the later settings. The colour tests check the list in both directions,
 * from entry to stored number and from stored text back to entry. The tests share no state and
 * touch no file.
 */
#include "core/config/SettingKeys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace pianta {
namespace {

// The names existing config.ini files hold; a changed byte would orphan a user's setting.
TEST(SettingKeys, SectionsAndKeysAreTheFilesOwn) {
    const struct {
        SettingId id;
        const char* section;
        const char* key;
    } expected[] = {
        {SettingId::DisplayMode, "显示模式(1,默认;2,普通)", "显示模式"},
        {SettingId::OpenMode, "打开方式(1,浏览器打开；2，复制到剪辑版)", "打开方式"},
        {SettingId::TransparencyMode, "透明模式(1,选中;2,未选中)", "透明模式"},
        {SettingId::Opacity, "透明度:可修改数值(100-255)", "透明度"},
        {SettingId::TextColour, "颜色配置", "颜色配置"},
        {SettingId::EdgeHide, "贴边隐藏(1，打开；2关闭)", "贴边隐藏"},
        {SettingId::ColourChangeMode, "换色模式(1,选中;2,未选中)", "换色模式"},
        {SettingId::TranslateMode, "翻译模式(1,选中;2,未选中)", "翻译模式"},
        {SettingId::PreviewMode, "预览模式(1,选中;2,未选中)", "预览模式"},
        {SettingId::CloudPlayPrefix, "云播接口", "云播接口"},
        {SettingId::PlayHistory, "云播历史", "云播历史"},
    };
    // A setting added to or taken out of the one-key group fails here until the rows above follow.
    // The assertion is fatal, so the loop never runs against a list of the wrong length.
    ASSERT_EQ(std::size(expected), kOneKeySectionCount);
    for (const auto& e : expected) {
        EXPECT_EQ(settingKeyOf(e.id).section, e.section);
        EXPECT_EQ(settingKeyOf(e.id).key, e.key);
    }
}

TEST(SettingKeys, PunctuationWidthsAreKept) {
    // Full-width "；" and "，" (EF BC 9B, EF BC 8C) beside half-width "(" and ",".
    EXPECT_EQ(settingKeyOf(SettingId::OpenMode).section,
              "\xE6\x89\x93\xE5\xBC\x80\xE6\x96\xB9\xE5\xBC\x8F(1,"
              "\xE6\xB5\x8F\xE8\xA7\x88\xE5\x99\xA8\xE6\x89\x93\xE5\xBC\x80\xEF\xBC\x9B" // 浏览器打开；
              "2\xEF\xBC\x8C"                                                            // 2，
              "\xE5\xA4\x8D\xE5\x88\xB6\xE5\x88\xB0\xE5\x89\xAA\xE8\xBE\x91\xE7\x89\x88)");
    // The comma is full-width here and nothing stands between "2" and "关闭", unlike the 打开方式
    // section, which has a second full-width comma after its "2".
    EXPECT_EQ(settingKeyOf(SettingId::EdgeHide).section,
              "\xE8\xB4\xB4\xE8\xBE\xB9\xE9\x9A\x90\xE8\x97\x8F(1\xEF\xBC\x8C" // 贴边隐藏(1，
              "\xE6\x89\x93\xE5\xBC\x80\xEF\xBC\x9B"                           // 打开；
              "2\xE5\x85\xB3\xE9\x97\xAD)");                                   // 2关闭)
}

TEST(SettingKeys, TableIsIndexedByIdAndEachKeyIsItsSectionsLeadingWord) {
    // Comparing addresses rather than contents proves that settingKeyOf returns the table's own
    // element and that the order of the rows matches the numbers of the enum. A row inserted out
    // of step with SettingId fails from that index on.
    for (std::size_t i = 0; i < kSettingCount; ++i)
        EXPECT_EQ(&allSettingKeys()[i], &settingKeyOf(static_cast<SettingId>(i)));
    std::set<std::string_view> sections;
    for (std::size_t i = 0; i < kOneKeySectionCount; ++i) {
        const SettingKey& key = allSettingKeys()[i];
        EXPECT_TRUE(key.section.starts_with(key.key)) << key.section;
        // What follows the key is either nothing, as in "颜色配置", or begins with a bracket or colon,
        // as in "透明度:可修改数值(100-255)", where the key "透明度" leaves ":可修改数值(100-255)". This rules out
        // a key that stops in the middle of its section's first word.
        const std::string_view rest = key.section.substr(key.key.size());
        EXPECT_TRUE(rest.empty() || rest.front() == '(' || rest.front() == ':') << key.section;
        sections.insert(key.section);
    }
    EXPECT_EQ(sections.size(), kOneKeySectionCount) << "duplicate section";
    // Every later setting is in one of the two newer sections, under a key of its own there.
    std::set<std::pair<std::string_view, std::string_view>> keys;
    // The pair is what has to be unique, so the two newer sections may each hold a key of the same
    // name. The sections set filled above is used again to show that neither of them reuses a
    // one-key section's name.
    for (std::size_t i = kOneKeySectionCount; i < kSettingCount; ++i) {
        const SettingKey& key = allSettingKeys()[i];
        EXPECT_TRUE(key.section == kMoreSettingsSection || key.section == kDownloadClientSection) << key.key;
        EXPECT_FALSE(sections.contains(key.section));
        keys.insert({key.section, key.key});
    }
    EXPECT_EQ(keys.size(), kSettingCount - kOneKeySectionCount) << "duplicate key";
}

// What a hand-editor reads in the download client's section; the password is never one of them.
TEST(SettingKeys, TheDownloadClientsSectionHoldsNoSecret) {
    const struct {
        SettingId id;
        const char* key;
        const char* defaultText;
    } expected[] = {
        {SettingId::ClientType, "类型", "无"},
        {SettingId::ClientAddress, "地址", ""},
        {SettingId::ClientUserName, "用户名", ""},
        {SettingId::ClientSavePath, "保存位置", ""},
        {SettingId::ClientCategory, "分类", ""},
        {SettingId::ClientStartPaused, "暂停添加", "关"},
        {SettingId::ClientLinkKind, "推送链接", "磁力链接"},
    };
    // Counting the section's rows catches a setting that was added to the table but not to the
    // list above; the lookups by id further down would miss it.
    std::size_t inSection = 0;
    for (const SettingKey& key : allSettingKeys()) {
        if (key.section != "下载器") continue;
        ++inSection;
        EXPECT_EQ(std::string_view(key.key).find("密"), std::string_view::npos) << key.key;
    }
    EXPECT_EQ(inSection, std::size(expected));
    for (const auto& e : expected) {
        EXPECT_EQ(settingKeyOf(e.id).section, "下载器");
        EXPECT_EQ(settingKeyOf(e.id).key, e.key);
        EXPECT_EQ(settingKeyOf(e.id).defaultText, e.defaultText);
    }
}

// The stored text is the decimal form of red + 256 * green + 65536 * blue. Orange, with red 255
// and green 128, gives 255 + 32768 = 33023. The order of the entries matters too, since
// colourEntryOf answers with an index into this list.
TEST(ColourChoicesTest, ValuesAreTheWindowsColourNumbersOfTheirEntries) {
    const char* const entries[] = {"绿色", "橙黄", "红色", "黑色", "灰色", "黄色"};
    ASSERT_EQ(colourChoices().size(), std::size(entries));
    for (std::size_t i = 0; i < colourChoices().size(); ++i) {
        const ColourChoice& c = colourChoices()[i];
        EXPECT_EQ(c.value, std::to_string(c.red + 256 * c.green + 65536 * c.blue)) << c.entryText;
        EXPECT_EQ(c.entryText, entries[i]);
        EXPECT_EQ(colourEntryOf(c.value), static_cast<int>(i));
    }
}

TEST(ColourChoicesTest, EntryOfAStoredValue) {
    EXPECT_EQ(colourEntryOf("65280"), 0);
    EXPECT_EQ(colourEntryOf("33023"), 1);
    EXPECT_EQ(colourEntryOf("255"), 2);
    EXPECT_EQ(colourEntryOf("0"), 3);
    EXPECT_EQ(colourEntryOf("8421504"), 4);
    EXPECT_EQ(colourEntryOf("65535"), 5);
    // The lookup compares text, not numbers: " 255", "0255" and "65280 " would parse to listed
    // colours, yet have no entry. 16711680 and 16777215 are well-formed colour numbers that are
    // not in the list.
    for (const char* none : {"16711680", "16777215", "", " 255", "0255", "65280 "})
        EXPECT_EQ(colourEntryOf(none), std::nullopt) << '"' << none << '"';
    EXPECT_EQ(colourEntryOf(kDefaultColourValue), 0);
}

} // namespace
} // namespace pianta
