#pragma once
// A temporary directory per test, and byte-exact file access for the settings tests.

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace pianta::test {

// GBK bytes written out by hand, so that no converter decides what the tests expect.
inline const std::string kGbkYanSePeiZhi = "\xD1\xD5\xC9\xAB\xC5\xE4\xD6\xC3"; // 颜色配置
inline const std::string kGbkZhongWen = "\xD6\xD0\xCE\xC4";                    // 中文
// Two-byte GBK characters whose trail byte is an ASCII letter or bracket.
inline const std::string kGbkShang = "\x81\x41"; // 丄, trail byte "A"
inline const std::string kGbkYe = "\x81\x61";    // 乤, trail byte "a"
inline const std::string kGbkLai = "\xB0\x5D";   // 癩, trail byte "]"

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << "cannot write " << file;
}

// The file's bytes, nullopt when it cannot be read.
inline std::optional<std::string> ReadBytes(const std::filesystem::path& file) {
    if (!std::filesystem::is_regular_file(file)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The names in a directory, sorted.
inline std::vector<std::string> DirectoryNames(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class TempDirTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()) << dir_.errorString().toStdString(); }

    std::filesystem::path Dir() const { return std::filesystem::path(dir_.path().toStdString()); }
    std::filesystem::path Ini() const { return Dir() / "config.ini"; }

  private:
    QTemporaryDir dir_;
};

} // namespace pianta::test
