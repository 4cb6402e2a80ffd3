#include "core/rules/SearchKeyword.h"

#include <gtest/gtest.h>

namespace pianta {
namespace {

TEST(SearchKeywordTest, TheBlanksAroundTheKeywordGoAndThoseInsideStay) {
    const struct {
        const char16_t* typed;
        const char16_t* sent;
    } cases[] = {
        {u"英雄", u"英雄"},
        {u" 英雄 ", u"英雄"},
        {u"\t英雄\r\n", u"英雄"},
        {u"\u3000英雄\u3000\u3000", u"英雄"}, // full-width spaces of an input method
        {u"\u00A0Mad Max\u00A0", u"Mad Max"}, // no-break spaces from a copied page
        {u" Mad  Max ", u"Mad  Max"},
        {u"英雄\u3000本色", u"英雄\u3000本色"},
        {u"", u""},
        {u"   ", u""},
        {u"\u3000 \t\u3000", u""},
        {u"_英雄_", u"_英雄_"}, // not a blank
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(typed.toStdString());
        EXPECT_EQ(searchKeyword(typed), QString::fromUtf16(c.sent));
    }
}

} // namespace
} // namespace pianta
