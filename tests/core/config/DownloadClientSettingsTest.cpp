// The download client's settings in config.ini's section 下载器: written in GBK beside the sections a file
// already has, every other byte kept, read back as the adapters are made from them.

#include "SettingsTestSupport.h"

#include "core/clients/ClientSettings.h"
#include "core/config/Settings.h"

#include <gtest/gtest.h>

namespace pianta {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// GBK bytes written out by hand.
const std::string kGbkMoreSettings = "\xB8\xFC\xB6\xE0\xC9\xE8\xD6\xC3";        // 更多设置
const std::string kGbkEnterAction = "\xBB\xD8\xB3\xB5\xBA\xCD\xCB\xAB\xBB\xF7"; // 回车和双击
const std::string kGbkMagnetLink = "\xB4\xC5\xC1\xA6\xC1\xB4\xBD\xD3";          // 磁力链接
const std::string kGbkClientSection = "\xCF\xC2\xD4\xD8\xC6\xF7";               // 下载器
const std::string kGbkType = "\xC0\xE0\xD0\xCD";                                // 类型
const std::string kGbkAddress = "\xB5\xD8\xD6\xB7";                             // 地址
const std::string kGbkUser = "\xD3\xC3\xBB\xA7\xC3\xFB";                        // 用户名
const std::string kGbkPaused = "\xD4\xDD\xCD\xA3\xCC\xED\xBC\xD3";              // 暂停添加
const std::string kGbkOn = "\xBF\xAA";                                          // 开

class DownloadClientSettingsTest : public test::TempDirTest {};

TEST_F(DownloadClientSettingsTest, TheSectionIsAddedInGbkAndEveryOtherByteKept) {
    // A comment line and a section with one key play the part of a file already edited by hand.
    // The expected bytes start with this string unchanged, so a save that reordered, reformatted
    // or re-encoded it would fail.
    const std::string before = "; hand-written note\r\n[" + kGbkMoreSettings + "]\r\n" + kGbkEnterAction +
                               "=" + kGbkMagnetLink + "\r\n";
    WriteBytes(Ini(), before);
    Settings settings(Ini());
    ASSERT_TRUE(settings.write(SettingChanges()
                                   .set(setting::ClientType, ClientKind::QBittorrent)
                                   .set(setting::ClientAddress, "http://nas:8080")
                                   .set(setting::ClientUserName, "admin")
                                   .set(setting::ClientStartPaused, true)));
    // The bytes on disk are compared next, so pending saves have to be finished first.
    settings.finishSaves();
    // The new section goes after the old content, its four keys in the order of the set calls
    // above. The flag is stored as a word, so true becomes 开 rather than 1.
    const std::string expected = before + "[" + kGbkClientSection + "]\r\n" + kGbkType + "=qBittorrent\r\n" +
                                 kGbkAddress + "=http://nas:8080\r\n" + kGbkUser + "=admin\r\n" + kGbkPaused +
                                 "=" + kGbkOn + "\r\n";
    EXPECT_EQ(ReadBytes(Ini()), expected);

    // A new run reads them as the adapters are made from them.
    Settings reread(Ini());
    // The second Settings object has only the file to go by, so these values have been through the
    // GBK text and back.
    const ClientChoice choice = clientChoiceOf(reread);
    EXPECT_EQ(choice.config.kind, ClientKind::QBittorrent);
    EXPECT_EQ(choice.config.address, "http://nas:8080");
    EXPECT_EQ(choice.config.userName, "admin");
    EXPECT_EQ(choice.config.secret, "") << "never from config.ini";
    EXPECT_TRUE(choice.options.paused);
    // No save path or link kind was written above, so these two show what a missing key gives.
    EXPECT_EQ(choice.options.savePath, "");
    EXPECT_EQ(choice.link, ClientLinkKind::Magnet);
}

TEST_F(DownloadClientSettingsTest, AHandEditTheTableDoesNotKnowReadsAsNoClient) {
    WriteBytes(Ini(), "[" + kGbkClientSection + "]\r\n" + kGbkType + "=uTorrent\r\n");
    Settings settings(Ini());
    // An unknown name falls back to no client, while stored() gives nullopt, which tells a refused
    // text from a value really read.
    EXPECT_EQ(clientChoiceOf(settings).config.kind, ClientKind::None);
    EXPECT_EQ(settings.stored(setting::ClientType), std::nullopt);
}

TEST(SecretKeyTest, EachClientAddressAndUserHasItsOwnEntry) {
    // The blanks around the address and its closing slash drop out of the key, so this spelling
    // and the bare address share one entry.
    const ClientConfig qbt{ClientKind::QBittorrent, " http://nas:8080/ ", "admin", "pw"};
    EXPECT_EQ(secretKeyOf(qbt), "qBittorrent admin@http://nas:8080");
    EXPECT_EQ(secretKeyOf(qbt).find("pw"), std::string::npos);
    ClientConfig other = qbt;
    other.address = "http://seedbox:8080";
    EXPECT_NE(secretKeyOf(other), secretKeyOf(qbt));
    // Starts again from the first config, so that only the kind differs and the address cannot
    // account for the new key.
    other = qbt;
    other.kind = ClientKind::Deluge;
    EXPECT_NE(secretKeyOf(other), secretKeyOf(qbt));
}

} // namespace
} // namespace pianta
