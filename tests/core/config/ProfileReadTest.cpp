/*
 * Pins down what readProfileString returns for given file bytes: which line counts as the key, how
 * its value is trimmed and unquoted, and in which encoding the file is taken. Each test puts raw
 * bytes at Ini() and reads them through the function, so nothing here depends on the write side.
 * Arguments and results are UTF-8 even where the file is GBK, and a missing key, section or file
 * gives the caller's default, not an error.
 */
#include "core/config/ProfileFile.h"

#include "SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pianta {
namespace {

using namespace std::string_literals; // NUL bytes inside literals
using test::kGbkLai;
using test::kGbkShang;
using test::kGbkYanSePeiZhi;
using test::kGbkYe;
using test::kGbkZhongWen;

// Every case reads with this default, so that a missing key and an empty value tell apart.
constexpr std::string_view kDefault = "<default>";

struct ReadCase {
    const char* name;
    // Raw bytes as they stand on disk. Rows with NUL bytes need the s suffix on their literals, or
    // the text would end at the first NUL.
    std::optional<std::string> file; // nullopt: no file at all
    std::string section;
    std::string key;
    std::string expected;
};

class ProfileRead : public test::TempDirTest {};

TEST_F(ProfileRead, ReadsKeysAsWindowsDoes) {
    // Blanks around a value are cut before its quotes are dropped, so blanks inside the quotes
    // survive, and a lone quote is no pair and stays. The GBK rows need a parser that steps over
    // whole two-byte characters: a second byte can equal ] or A, and a bytewise scan would close a
    // section name early or, ignoring case, take 丄 for 乤.
    const ReadCase cases[] = {
        {"plain", "[s]\r\nk=v\r\n", "s", "k", "v"},
        {"names ignore ASCII case", "[SeC]\r\nKeY=v\r\n", "sEc", "kEy", "v"},
        {"blanks around section, key and value", "  [ s ]  \r\n  k  =  v w  \r\n", "s", "k", "v w"},
        {"tabs are blanks", "\t[\ts\t]\n\tk\t=\tv\t\n", "s", "k", "v"},
        {"double quotes dropped", "[s]\r\nk=\"v\"\r\n", "s", "k", "v"},
        {"quotes keep the blanks inside", "[s]\r\nk= \" v \" \r\n", "s", "k", " v "},
        {"single quotes dropped", "[s]\r\nk='v'\r\n", "s", "k", "v"},
        {"unmatched quotes kept", "[s]\r\nk=\"v'\r\n", "s", "k", "\"v'"},
        {"a lone quote kept", "[s]\r\nk=\"\r\n", "s", "k", "\""},
        {"empty quotes give an empty value", "[s]\r\nk=\"\"\r\n", "s", "k", ""},
        {"empty value is not the default", "[s]\r\nk=\r\n", "s", "k", ""},
        {"value keeps later equals signs", "[s]\r\nk=a=b\r\n", "s", "k", "a=b"},
        {"comment line is no key", "[s]\r\n;k=x\r\n  ; k=y\r\nk=v\r\n", "s", "k", "v"},
        {"commented key only", "[s]\r\n;k=x\r\n", "s", "k", std::string(kDefault)},
        {"commented section is no section", ";[s]\r\nk=v\r\n", "s", "k", std::string(kDefault)},
        {"line without equals sign is no key", "[s]\r\nk\r\n", "s", "k", std::string(kDefault)},
        {"text after the closing bracket ignored", "[s] ; note\r\nk=v\r\n", "s", "k", "v"},
        {"first duplicate key wins", "[s]\r\nk=1\r\nk=2\r\n", "s", "k", "1"},
        {"first duplicate section wins", "[s]\r\nk=1\r\n[S]\r\nk=2\r\n", "s", "k", "1"},
        {"a later duplicate section is not searched", "[s]\r\na=1\r\n[s]\r\nk=2\r\n", "s", "k",
         std::string(kDefault)},
        {"key of another section", "[t]\r\nk=1\r\n[s]\r\n", "s", "k", std::string(kDefault)},
        {"key before any section", "k=1\r\n[s]\r\n", "s", "k", std::string(kDefault)},
        {"missing section", "[t]\r\nk=1\r\n", "s", "k", std::string(kDefault)},
        {"missing file", std::nullopt, "s", "k", std::string(kDefault)},
        {"empty file", "", "s", "k", std::string(kDefault)},
        {"LF line ends", "[s]\nj=0\nk=v\n", "s", "k", "v"},
        {"CR line ends", "[s]\rj=0\rk=v\r", "s", "k", "v"},
        {"mixed line ends", "[t]\r\n[s]\nj=0\rk=v\r\n", "s", "k", "v"},
        {"no line end after the last line", "[s]\r\nk=v", "s", "k", "v"},
        {"NUL bytes and garbage around", "\0\xFF\x80zz\r\n[s]\r\n\0\0\r\nk=v\r\n\xFE"s, "s", "k", "v"},
        {"GBK names and value",
         "[" + kGbkYanSePeiZhi + "]\r\n" + kGbkYanSePeiZhi + "=" + kGbkZhongWen + "\r\n", "颜色配置",
         "颜色配置", "中文"},
        {"GBK name with ASCII letters ignores their case", "[Ab" + kGbkZhongWen + "]\r\nk=v\r\n", "aB中文",
         "k", "v"},
        {"trail byte A is not the letter a", "[" + kGbkShang + "]\r\nk=v\r\n", "乤", "k",
         std::string(kDefault)},
        {"two-byte character with trail byte A", "[" + kGbkShang + "]\r\nk=v\r\n", "丄", "k", "v"},
        {"trail byte ] inside a section name", "[x" + kGbkLai + "]\r\nk=v\r\n", "x癩", "k", "v"},
        {"trail byte ] does not close a section line", "[s]\r\n[x" + kGbkLai + "\r\nk=v\r\n", "s", "k", "v"},
        {"file without BOM is GBK, not UTF-8", "[颜色配置]\r\n颜色配置=v\r\n", "颜色配置", "颜色配置",
         std::string(kDefault)},
        {"UTF-8 BOM file", "\xEF\xBB\xBF[颜色配置]\r\n颜色配置=中文\r\n", "颜色配置", "颜色配置", "中文"},
        {"UTF-8 BOM before the first section", "\xEF\xBB\xBF[s]\nk=v\n", "s", "k", "v"},
        {"UTF-16 file reads as missing", "\xFF\xFE[\0s\0]\0\r\0\n\0k\0=\0v\0"s, "s", "k",
         std::string(kDefault)},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one path. Without the removal, the row that has no file would read the
        // one its predecessor left; removing a file that is not there is no error.
        std::filesystem::remove(Ini());
        if (c.file) test::WriteBytes(Ini(), *c.file);
        EXPECT_EQ(readProfileString(Ini(), c.section, c.key, kDefault), c.expected);
    }
}

TEST_F(ProfileRead, DefaultArgumentIsEmpty) {
    // The first read finds no file, the second finds the file and its section but not the key;
    // both must fall back to the same empty default.
    EXPECT_EQ(readProfileString(Ini(), "s", "k"), "");
    test::WriteBytes(Ini(), "[s]\r\nk=v\r\n");
    EXPECT_EQ(readProfileString(Ini(), "s", "other"), "");
}

TEST_F(ProfileRead, IllFormedGbkValueBecomesReplacementCharacters) {
    // 0x81 opens a two-byte GBK character that the line end cannot complete. It becomes one
    // U+FFFD, the bytes EF BF BD in UTF-8, while the a before it is kept and the line still ends
    // at its CR.
    test::WriteBytes(Ini(), "[s]\r\nk=a\x81\r\n");
    EXPECT_EQ(readProfileString(Ini(), "s", "k"), "a\xEF\xBF\xBD");
}

} // namespace
} // namespace pianta
