// The watch list's two settings in config.ini's section 更多设置: their defaults and range are the
// schedule's, a hand edit outside them reads as the default, and they are written in GBK beside the
// section's other keys, every other byte kept.

#include "SettingsTestSupport.h"

#include "core/config/Settings.h"
#include "core/watch/CheckInterval.h"

#include <gtest/gtest.h>

namespace pianta {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// GBK bytes written out by hand.
const std::string kGbkMoreSettings = "\xB8\xFC\xB6\xE0\xC9\xE8\xD6\xC3";     // 更多设置
const std::string kGbkPrefetch = "\xD4\xA4\xC8\xA1\xCF\xC2\xD2\xBB\xD2\xB3"; // 预取下一页
const std::string kGbkInterval =
    "\xB6\xA9\xD4\xC4\xBC\xEC\xB2\xE9\xBC\xE4\xB8\xF4\xB7\xD6\xD6\xD3"; // 订阅检查间隔分钟
const std::string kGbkNotify = "\xB6\xA9\xD4\xC4\xCD\xA8\xD6\xAA";      // 订阅通知
const std::string kGbkOn = "\xBF\xAA";                                  // 开
const std::string kGbkOff = "\xB9\xD8";                                 // 关

class WatchListStoreSettingsTest : public test::TempDirTest {};

TEST_F(WatchListStoreSettingsTest, TheIntervalIsTheSchedulesAndAHandEditOutsideItReadsAsTheDefault) {
    // The limits in the settings table and the schedule's constants are separate definitions, so a
    // change to one of them alone fails here.
    EXPECT_EQ(settingKeyOf(setting::WatchCheckMinutes).minimum, kShortestCheckInterval.count());
    EXPECT_EQ(settingKeyOf(setting::WatchCheckMinutes).maximum, kLongestCheckInterval.count());
    struct Case {
        std::string stored; // "" for none
        int minutes;
        bool notify;
    };
    // 10 and 1440 are the ends of the range and are taken as they stand, while 9 and 1441 lie one
    // step outside and read as 30, not as the nearest end. Spaces around a number are ignored, as
    // " 45 " shows. For the notification, "1" and "off" are not among the words understood, so
    // both give the default, which is on.
    const Case cases[] = {
        {"", static_cast<int>(kDefaultCheckInterval.count()), true},
        {kGbkInterval + "=10\r\n" + kGbkNotify + "=" + kGbkOff + "\r\n", 10, false},
        {kGbkInterval + "=1440\r\n" + kGbkNotify + "=" + kGbkOn + "\r\n", 1440, true},
        {kGbkInterval + "=9\r\n" + kGbkNotify + "=1\r\n", 30, true},
        {kGbkInterval + "=1441\r\n" + kGbkNotify + "=off\r\n", 30, true},
        {kGbkInterval + "= 45 \r\n", 45, true},
        {kGbkInterval + "=30min\r\n", 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteBytes(Ini(), "[" + kGbkMoreSettings + "]\r\n" + c.stored);
        // Built after the file is written, and anew for each case, so that no value is carried
        // over from the case before.
        const Settings settings(Ini());
        EXPECT_EQ(settings.value(setting::WatchCheckMinutes), c.minutes);
        EXPECT_EQ(settings.value(setting::WatchNotifications), c.notify);
    }
}

TEST_F(WatchListStoreSettingsTest, BothAreWrittenInGbkBesideTheSectionsOtherKeys) {
    const std::string before =
        "; hand-written note\r\n[" + kGbkMoreSettings + "]\r\n" + kGbkPrefetch + "=" + kGbkOff + "\r\n";
    WriteBytes(Ini(), before);
    Settings settings(Ini());
    std::vector<SettingId> changes;
    QObject::connect(&settings, &Settings::changed, [&](SettingId id) { changes.push_back(id); });
    // 5 is below the minimum and is stored as 10. A write is thus brought to the nearest end of
    // the range, unlike a value read from the file, which falls back to the default of 30.
    ASSERT_TRUE(settings.write(
        SettingChanges().set(setting::WatchCheckMinutes, 5).set(setting::WatchNotifications, false)));
    settings.finishSaves();
    EXPECT_EQ(ReadBytes(Ini()), before + kGbkInterval + "=10\r\n" + kGbkNotify + "=" + kGbkOff + "\r\n")
        << "brought within the range";
    // One signal for each changed setting, in the order they were set.
    EXPECT_EQ(changes, (std::vector<SettingId>{SettingId::WatchCheckMinutes, SettingId::WatchNotifications}));
    // A second object has to get its values from the file, so this checks the saved bytes and not
    // what the first object remembers.
    const Settings reread(Ini());
    EXPECT_EQ(reread.value(setting::WatchCheckMinutes), 10);
    EXPECT_FALSE(reread.value(setting::WatchNotifications));
    EXPECT_FALSE(reread.value(setting::PrefetchNextPage)) << "the other key kept";
}

} // namespace
} // namespace pianta
