/*
 * Checks, label by label, which declared charsets are accepted and which converter name each one
 * maps to. Spelling variants share one name, and GB2312, GBK and EUC-CN all map to the wider
 * GB18030, while unsupported or unknown labels give no value.
 */
#include "core/text/PageCharsets.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace pianta {
namespace {

struct LabelCase {
    const char* label;
    // Holds no value where the label must be refused, which is not the same as an empty name.
    std::optional<std::string_view> converterName;
};

TEST(PageCharsets, OnlyTheCharsetsOfChineseListingSitesAreRead) {
    const LabelCase cases[] = {
        {"UTF-8", "UTF-8"},
        {"utf8", "UTF-8"},
        {"GB2312", "GB18030"},
        {"gbk", "GB18030"},
        {"x-gbk", "GB18030"},
        {"GB18030", "GB18030"},
        {"EUC-CN", "GB18030"},
        {"Big5", "BIG5"},
        {"big5-hkscs", "BIG5-HKSCS"},
        {"ISO-8859-1", "ISO-8859-1"},
        {"iso_8859-1", "ISO-8859-1"},
        {"latin1", "ISO-8859-1"},
        {"windows-1252", "CP1252"},
        {"ISO-8859-15", "ISO-8859-15"},
        {"us-ascii", "ASCII"},
        // Charsets iconv has that no such site uses, and names of nothing.
        {"TSCII", std::nullopt},
        {"Shift_JISX0213", std::nullopt},
        {"Shift_JIS", std::nullopt},
        {"ISO-2022-JP", std::nullopt},
        {"UTF-7", std::nullopt},
        {"UTF-16", std::nullopt},
        {"UTF-32", std::nullopt},
        {"ISO-8859-5", std::nullopt},
        {"KOI8-R", std::nullopt},
        {"x-no-such-charset", std::nullopt},
        {"", std::nullopt},
    };
    for (const LabelCase& c : cases) {
        // Puts the label into a failure message, as one loop serves all rows.
        SCOPED_TRACE(c.label);
        EXPECT_EQ(pageCharsetNamed(c.label), c.converterName);
    }
}

} // namespace
} // namespace pianta
