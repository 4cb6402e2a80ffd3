/*
 * Pins down the bytes that writeProfileString leaves in a file: one line is changed or added, and
 * everything else, garbage included, stays as it was. Most tests are tables run through
 * ExpectWrites, which compares the whole file and then reads the value back, so these tests rely
 * on readProfileString too. The rest cover repeated writes, whose result depends on what earlier
 * calls left, and refused writes, which must return false and keep the old bytes.
 */
#include "core/config/ProfileFile.h"

#include "SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pianta {
namespace {

using namespace std::string_literals; // NUL bytes inside literals
using test::kGbkYanSePeiZhi;
using test::kGbkZhongWen;

struct WriteCase {
    const char* name;
    std::optional<std::string> before; // nullopt: no file yet
    std::string section;
    std::string key;
    std::string value;
    std::string after; // the whole file, byte for byte
};

class ProfileWrite : public test::TempDirTest {
  protected:
    void ExpectWrites(const WriteCase& c) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(Ini());
        if (c.before) test::WriteBytes(Ini(), *c.before);
        EXPECT_TRUE(writeProfileString(Ini(), c.section, c.key, c.value));
        EXPECT_EQ(test::ReadBytes(Ini()), c.after);
        // The default differs from the value of each row, so a key that cannot be found again
        // fails even where the value written is empty.
        EXPECT_EQ(readProfileString(Ini(), c.section, c.key, "<default>"), c.value);
    }
};

TEST_F(ProfileWrite, ChangesOnlyItsOwnLine) {
    // The key's line is written anew as key, equals sign and value, in the caller's spelling and
    // without the old blanks or quotes: "  K = old " becomes "k=new". Only its line end is kept,
    // so an LF line in a CR LF file stays LF.
    const WriteCase cases[] = {
        {"changes the key's line, keeps the rest", "; head\r\n[a]\r\nk=1\r\n\r\n[s]\r\n  K = old \r\nz=2\r\n",
         "s", "k", "new", "; head\r\n[a]\r\nk=1\r\n\r\n[s]\r\nk=new\r\nz=2\r\n"},
        {"names match without regard to case", "[S]\r\nK=1\r\n", "s", "k", "v", "[S]\r\nk=v\r\n"},
        {"first duplicate key changes", "[s]\r\nk=1\r\nk=2\r\n", "s", "k", "v", "[s]\r\nk=v\r\nk=2\r\n"},
        {"quoted old value replaced", "[s]\r\nk=\"1\"\r\n", "s", "k", "v", "[s]\r\nk=v\r\n"},
        {"last line without line end keeps none", "[s]\r\nk=1", "s", "k", "v", "[s]\r\nk=v"},
        {"line end of the key's own line kept", "[s]\r\nk=1\nz=2\r\n", "s", "k", "v", "[s]\r\nk=v\nz=2\r\n"},
        {"empty value", "[s]\r\nk=1\r\n", "s", "k", "", "[s]\r\nk=\r\n"},
        {"garbage, NUL bytes and comments kept",
         "\0\xFF\xFEgarbage\r\n[s]\r\n;c=1\r\nnot a key\r\n\x81\r\nk=1\r\n\0\r\n"s, "s", "k", "v",
         "\0\xFF\xFEgarbage\r\n[s]\r\n;c=1\r\nnot a key\r\n\x81\r\nk=v\r\n\0\r\n"s},
    };
    for (const WriteCase& c : cases)
        ExpectWrites(c);
}

TEST_F(ProfileWrite, AddsAMissingKeyAfterTheLastKeyOfItsSection) {
    // The new line goes right below the last key line, or below the header if the section has no
    // key. If that line has no line end it gets one first: "[s]\r\na=1" grows by "\r\n" and then
    // by "k=v\r\n".
    const WriteCase cases[] = {
        {"after the last key, before the blank and the comment of the next section",
         "[s]\r\na=1\r\nb=2\r\n\r\n; next\r\n[t]\r\nk=3\r\n", "s", "k", "v",
         "[s]\r\na=1\r\nb=2\r\nk=v\r\n\r\n; next\r\n[t]\r\nk=3\r\n"},
        {"after the header of an empty section", "[s]\r\n[t]\r\n", "s", "k", "v", "[s]\r\nk=v\r\n[t]\r\n"},
        {"header is the last line without line end", "x=1\r\n[s]", "s", "k", "v", "x=1\r\n[s]\r\nk=v\r\n"},
        {"last key without line end", "[s]\r\na=1", "s", "k", "v", "[s]\r\na=1\r\nk=v\r\n"},
        {"into the first of duplicate sections", "[s]\r\na=1\r\n[S]\r\nk=2\r\n", "s", "k", "v",
         "[s]\r\na=1\r\nk=v\r\n[S]\r\nk=2\r\n"},
        {"after non-key lines only the header counts", "[s]\r\nnot a key\r\n;c\r\n", "s", "k", "v",
         "[s]\r\nk=v\r\nnot a key\r\n;c\r\n"},
    };
    for (const WriteCase& c : cases)
        ExpectWrites(c);
}

TEST_F(ProfileWrite, AddsAMissingSectionAtTheEnd) {
    // New lines copy the first line end found in the file, not the nearest: a file that starts
    // with LF and ends with CR LF gets its new section with LF. With no line end to copy, CR LF is
    // used.
    const WriteCase cases[] = {
        {"new file uses CR LF", std::nullopt, "s", "k", "v", "[s]\r\nk=v\r\n"},
        {"empty file uses CR LF", "", "s", "k", "v", "[s]\r\nk=v\r\n"},
        {"appended to a CR LF file", "[a]\r\nx=1\r\n", "s", "k", "v", "[a]\r\nx=1\r\n[s]\r\nk=v\r\n"},
        {"line end added to a last line without one", "[a]\r\nx=1", "s", "k", "v",
         "[a]\r\nx=1\r\n[s]\r\nk=v\r\n"},
        {"LF file stays LF", "[a]\nx=1\n", "s", "k", "v", "[a]\nx=1\n[s]\nk=v\n"},
        {"CR file stays CR", "[a]\rx=1\r", "s", "k", "v", "[a]\rx=1\r[s]\rk=v\r"},
        {"the first line end decides", "[a]\nx=1\r\n", "s", "k", "v", "[a]\nx=1\r\n[s]\nk=v\n"},
        {"a commented section does not count", ";[s]\r\n", "s", "k", "v", ";[s]\r\n[s]\r\nk=v\r\n"},
        {"a key without line end in an LF file", "[a]\nx=1", "s", "k", "v", "[a]\nx=1\n[s]\nk=v\n"},
    };
    for (const WriteCase& c : cases)
        ExpectWrites(c);
}

TEST_F(ProfileWrite, WritesGbkUnlessTheFileHasAUtf8Bom) {
    // The arguments are UTF-8 in each row; only the file's bytes differ. A file holding nothing
    // but the BOM still counts as UTF-8, but has no line end to copy and so gets CR LF.
    const WriteCase cases[] = {
        {"new file in GBK", std::nullopt, "颜色配置", "颜色配置", "中文",
         "[" + kGbkYanSePeiZhi + "]\r\n" + kGbkYanSePeiZhi + "=" + kGbkZhongWen + "\r\n"},
        {"GBK key found and changed", "[" + kGbkYanSePeiZhi + "]\r\n" + kGbkYanSePeiZhi + "=1\r\n",
         "颜色配置", "颜色配置", "中文",
         "[" + kGbkYanSePeiZhi + "]\r\n" + kGbkYanSePeiZhi + "=" + kGbkZhongWen + "\r\n"},
        {"UTF-8 BOM kept, new text in UTF-8", "\xEF\xBB\xBF[a]\r\n", "颜色配置", "颜色配置", "中文",
         "\xEF\xBB\xBF[a]\r\n[颜色配置]\r\n颜色配置=中文\r\n"},
        {"UTF-8 BOM file key changed", "\xEF\xBB\xBF[颜色配置]\n颜色配置=1\n", "颜色配置", "颜色配置", "中文",
         "\xEF\xBB\xBF[颜色配置]\n颜色配置=中文\n"},
        {"BOM alone", "\xEF\xBB\xBF", "s", "k", "中", "\xEF\xBB\xBF[s]\r\nk=中\r\n"},
    };
    for (const WriteCase& c : cases)
        ExpectWrites(c);
}

TEST_F(ProfileWrite, SameValueLeavesTheFileAsItIs) {
    // The stored value already equals the new one, but the blanks around it do not survive the
    // first write. Only the contents are compared, so this does not show whether the second call
    // touches the disk.
    const std::string before = "[s]\r\nk = 1 \r\n";
    test::WriteBytes(Ini(), before);
    EXPECT_TRUE(writeProfileString(Ini(), "s", "k", "1"));
    EXPECT_EQ(test::ReadBytes(Ini()), "[s]\r\nk=1\r\n"); // the line is rewritten once ...
    EXPECT_TRUE(writeProfileString(Ini(), "s", "k", "1"));
    EXPECT_EQ(test::ReadBytes(Ini()), "[s]\r\nk=1\r\n"); // ... and then stays
}

TEST_F(ProfileWrite, SuccessiveWritesBuildTheFile) {
    EXPECT_TRUE(writeProfileString(Ini(), "a", "x", "1"));
    EXPECT_TRUE(writeProfileString(Ini(), "b", "y", "2"));
    EXPECT_TRUE(writeProfileString(Ini(), "a", "z", "3"));
    // Matches [b] and y despite the case: the header keeps its spelling, while the key's line is
    // rewritten as Y=4. The write before it put z=3 inside [a], ahead of [b], not at the end of
    // the file.
    EXPECT_TRUE(writeProfileString(Ini(), "B", "Y", "4"));
    EXPECT_EQ(test::ReadBytes(Ini()), "[a]\r\nx=1\r\nz=3\r\n[b]\r\nY=4\r\n");
}

struct RefusedCase {
    const char* name;
    std::string section;
    std::string key;
    std::string value;
};

// A name or value that would add or cut lines, or a key that could not be read back, is refused and
// the file stays as it was.
TEST_F(ProfileWrite, RefusesTextsThatWouldChangeTheFileStructure) {
    // Written as they are, "a\nb=c" would add a key b and "a\r[t]" would open a section t. A key
    // "k=j" would read back as key k with the value "j=v", since a line is split at its first
    // equals sign.
    const RefusedCase cases[] = {
        {"LF in the value", "s", "k", "a\nb=c"}, {"CR in the value", "s", "k", "a\r[t]"},
        {"NUL in the value", "s", "k", "a\0b"s}, {"LF in the section", "s\n[t", "k", "v"},
        {"CR in the key", "s", "k\r", "v"},      {"equals sign in the key", "s", "k=j", "v"},
        {"empty section", "", "k", "v"},         {"empty key", "s", "", "v"},
    };
    const std::string before = "[s]\r\nk=1\r\n";
    test::WriteBytes(Ini(), before);
    // The file is not restored between rows, so a row that did change it would make the later ones
    // fail as well.
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(writeProfileString(Ini(), c.section, c.key, c.value));
        EXPECT_EQ(test::ReadBytes(Ini()), before);
    }
}

TEST_F(ProfileWrite, RefusesAUtf16File) {
    // Reading treats such a file as missing, but writing must not take it for a new one: its
    // contents would be lost or mixed with text in another encoding.
    const std::string before = "\xFF\xFE[\0s\0]\0\r\0\n\0"s;
    test::WriteBytes(Ini(), before);
    EXPECT_FALSE(writeProfileString(Ini(), "s", "k", "v"));
    EXPECT_EQ(test::ReadBytes(Ini()), before);
}

} // namespace
} // namespace pianta
