/*
 * Checks ConfigStore against a real config.ini in a temporary directory, both through its own
 * reads and by the bytes on disk. The single-threaded tests go from a missing file through a full
 * round trip to edits, a removal and a directory made behind the store's back. The last two share
 * one store between threads, and count bad reads or lost values in atomics that are judged once
 * the threads have joined. Settings go in and come out as UTF-8, while the expected file bytes are
 * GB18030 with CRLF line ends.
 */
#include "core/config/ConfigStore.h"
#include "core/config/DataLocation.h"

#include "SettingsTestSupport.h"
#include "core/text/Charset.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace pianta {
namespace {

// Filled by casting 0 up to kSettingCount - 1, so the SettingId values must run from zero without
// gaps; a gap would put an id in the list that names no setting.
constexpr std::array<SettingId, kSettingCount> kAllSettings = [] {
    std::array<SettingId, kSettingCount> ids{};
    for (std::size_t i = 0; i < kSettingCount; ++i)
        ids[i] = static_cast<SettingId>(i);
    return ids;
}();

// A Chinese value per setting, different for each.
std::string ChineseValue(SettingId id) {
    // The number makes a value stored under the wrong key show up, and the Chinese text has to
    // survive the conversion to the file's encoding and back.
    return "值" + std::to_string(static_cast<int>(id)) + "：中文，青鸾片台";
}

class ConfigStoreTest : public test::TempDirTest {};

TEST_F(ConfigStoreTest, PathIsConfigIniInTheDirectory) {
    const ConfigStore store(Dir() / kConfigFileName);
    EXPECT_EQ(store.configPath(), Dir() / "config.ini");
}

TEST_F(ConfigStoreTest, WithoutAFileEverySettingReadsEmptyAndNothingIsCreated) {
    const ConfigStore store(Dir() / kConfigFileName);
    EXPECT_FALSE(store.configExists());
    for (SettingId id : kAllSettings) {
        EXPECT_EQ(store.readSetting(id), "");
        // The caller's default stands in for a key that is not there.
        EXPECT_EQ(store.readSetting(id, "d"), "d");
    }
    EXPECT_TRUE(test::DirectoryNames(Dir()).empty());
}

TEST_F(ConfigStoreTest, EverySettingRoundTripsChineseValuesInAGbkFile) {
    ConfigStore store(Dir() / kConfigFileName);
    // Built up in the order of the writes, so the comparison also demands that a new key goes to
    // the end of its section and a new section to the end of the file.
    std::string expectedFile;
    std::string_view lastSection;
    for (SettingId id : kAllSettings) {
        ASSERT_TRUE(store.writeSetting(id, ChineseValue(id)));
        const SettingKey& key = settingKeyOf(id);
        // The settings of one section follow each other in the table: a section's header comes once.
        if (key.section != lastSection)
            expectedFile += utf8ToGb18030("[" + std::string(key.section) + "]\r\n");
        lastSection = key.section;
        expectedFile += utf8ToGb18030(std::string(key.key) + "=" + ChineseValue(id) + "\r\n");
    }
    EXPECT_TRUE(store.configExists());
    for (SettingId id : kAllSettings)
        EXPECT_EQ(store.readSetting(id), ChineseValue(id));
    EXPECT_EQ(test::ReadBytes(store.configPath()), expectedFile);

    // Changing one keeps the others.
    ASSERT_TRUE(store.writeSetting(SettingId::Opacity, "200"));
    for (SettingId id : kAllSettings)
        EXPECT_EQ(store.readSetting(id), id == SettingId::Opacity ? "200" : ChineseValue(id));
}

TEST_F(ConfigStoreTest, ReadsTheFileAsTheOriginalProgramWroteIt) {
    // [颜色配置] 颜色配置=65535 in GBK bytes, as written by hand.
    test::WriteBytes(Ini(), "[" + test::kGbkYanSePeiZhi + "]\r\n" + test::kGbkYanSePeiZhi + "=65535\r\n");
    const ConfigStore store(Dir() / kConfigFileName);
    EXPECT_EQ(store.readSetting(SettingId::TextColour), "65535");
}

TEST_F(ConfigStoreTest, HandEditTakesEffectAtTheNextRead) {
    ConfigStore store(Dir() / kConfigFileName);
    ASSERT_TRUE(store.writeSetting(SettingId::TranslateMode, "1"));
    EXPECT_EQ(store.readSetting(SettingId::TranslateMode), "1");
    const auto text = test::ReadBytes(Ini());
    ASSERT_TRUE(text.has_value());
    // The file ends in "1\r\n". Cutting three bytes and adding "2\r\n" changes the value but not
    // the file's size, so a store that looked only at the size would go on returning "1".
    test::WriteBytes(Ini(), text->substr(0, text->size() - 3) + "2\r\n");
    EXPECT_EQ(store.readSetting(SettingId::TranslateMode), "2");
    std::filesystem::remove(Ini());
    EXPECT_EQ(store.readSetting(SettingId::TranslateMode), "");
    EXPECT_FALSE(store.configExists());
}

TEST_F(ConfigStoreTest, DirectoryNamedConfigIniIsNoConfig) {
    std::filesystem::create_directory(Ini());
    ConfigStore store(Dir() / kConfigFileName);
    EXPECT_FALSE(store.configExists());
    EXPECT_EQ(store.readSetting(SettingId::DisplayMode), "");
    // The write has to report failure and leave the directory in place, not replace it with a
    // file.
    EXPECT_FALSE(store.writeSetting(SettingId::DisplayMode, "1"));
    EXPECT_TRUE(std::filesystem::is_directory(Ini()));
}

// Readers on other threads see the file before or after each write, never a missing or half-written
// one: a setting that is never changed reads the same throughout.
TEST_F(ConfigStoreTest, ConcurrentReadsDuringWritesSeeWholeFiles) {
    constexpr int kWrites = 60;
    constexpr int kReaders = 3;
    ConfigStore store(Dir() / kConfigFileName);
    // Both keys exist before a reader starts; otherwise an early read would come back empty and be
    // counted as bad.
    ASSERT_TRUE(store.writeSetting(SettingId::DisplayMode, "1"));
    ASSERT_TRUE(store.writeSetting(SettingId::PlayHistory, "magnet:?xt=0"));

    std::atomic<bool> writing = true;
    std::atomic<int> badReads = 0;
    std::atomic<int> reads = 0;
    std::vector<std::thread> readers;
    for (int r = 0; r < kReaders; ++r) {
        readers.emplace_back([&] {
            // The condition is tested after the body, so every reader checks at least once even if
            // all the writes are over before its thread gets going.
            do {
                if (store.readSetting(SettingId::DisplayMode) != "1") ++badReads;
                if (!store.readSetting(SettingId::PlayHistory).starts_with("magnet:?xt=")) ++badReads;
                ++reads;
            } while (writing);
        });
    }
    // Values of changing length, so that a torn file would show.
    for (int i = 1; i <= kWrites; ++i)
        EXPECT_TRUE(store.writeSetting(SettingId::PlayHistory, "magnet:?xt=" + std::string(i * 37, 'a')));
    // Readers finish their current pass and leave. The counters are read only after the joins,
    // when nothing can change them any more.
    writing = false;
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(badReads, 0) << "of " << reads << " reads";
    // The last write, i = 60, leaves 60 * 37 = 2220 letters after the prefix.
    EXPECT_EQ(store.readSetting(SettingId::PlayHistory), "magnet:?xt=" + std::string(kWrites * 37, 'a'));
}

// Two threads writing different keys of one store lose neither key: each thread reads back what it
// wrote, as no one else writes that key.
TEST_F(ConfigStoreTest, ConcurrentWritersLoseNoKey) {
    constexpr int kWrites = 40;
    ConfigStore store(Dir() / kConfigFileName);
    std::atomic<int> lost = 0;
    const auto writeAndCheck = [&](SettingId id) {
        for (int i = 0; i < kWrites; ++i) {
            EXPECT_TRUE(store.writeSetting(id, std::to_string(i)));
            // A save by the other thread that began from an older copy of the file would bring
            // back this key's earlier value, and is caught here at once.
            if (store.readSetting(id) != std::to_string(i)) ++lost;
        }
    };
    // The thread gets a copy of the lambda, but its captures are references, so both threads use
    // the same store and the same counter.
    std::thread other(writeAndCheck, SettingId::TranslateMode);
    writeAndCheck(SettingId::PreviewMode);
    other.join();
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(store.readSetting(SettingId::TranslateMode), std::to_string(kWrites - 1));
    EXPECT_EQ(store.readSetting(SettingId::PreviewMode), std::to_string(kWrites - 1));
}

} // namespace
} // namespace pianta
