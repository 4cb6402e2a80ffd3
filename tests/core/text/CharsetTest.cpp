/*
 * Checks the way from a page's raw bytes to well-formed UTF-8, and the GB18030 conversions in both
 * directions. Decoding takes a charset name from the Content-Type or from a meta tag, falls back
 * on the bytes themselves when neither names one it reads, and puts U+FFFD where bytes are
 * ill-formed. The two name readers are also tested alone, and the GB18030 decoder is compared with
 * the system's converter on random input.
 */
#include "core/text/Charset.h"

#include "core/text/Utf8.h"
#include "support/ConverterAlone.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace pianta {
namespace {

using namespace std::string_literals; // NUL bytes inside literals

// GBK bytes of the texts below (the same bytes in GB18030), written out so that no converter decides
// what the tests expect.
const std::string kGbkZhongWen = "\xD6\xD0\xCE\xC4"; // 中文
const std::string kGbkDianYing = "\xB5\xE7\xD3\xB0"; // 电影
// （国产电影）第１页，共３页：喆镕 - full-width punctuation and digits, and two characters that GBK
// has but GB2312 lacks.
const std::string kGbkListTitle = "\xA3\xA8\xB9\xFA\xB2\xFA\xB5\xE7\xD3\xB0\xA3\xA9\xB5\xDA\xA3\xB1\xD2\xB3"
                                  "\xA3\xAC\xB9\xB2\xA3\xB3\xD2\xB3\xA3\xBA\x86\xB4\xE9\x46";
// The text of kGbkListTitle in UTF-8; change the two together.
const std::string kListTitle = "（国产电影）第１页，共３页：喆镕";
const std::string kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// The body is a std::string because some cases hold NUL bytes, which would end a C string early.
// An empty contentType stands for a page whose header says nothing.
struct DecodeCase {
    const char* name;
    std::string body;
    std::string contentType;
    std::string expected;
};

// The order is the header's charset, then the meta tag's, then UTF-8 if the bytes are valid as
// such, then GB18030; a name that is not read counts as absent. In the last case D6 D0 is 中, 81
// cannot pair with the blank and is replaced while the blank stays, FF is replaced, CE C4 is 文,
// and the final D6 lacks its second byte and is replaced too.
TEST(DecodePageBodyTest, ChoosesTheDeclaredOrDetectedCharset) {
    const DecodeCase cases[] = {
        {"Content-Type charset wins over meta", "<meta charset=\"utf-8\">" + kGbkZhongWen,
         "text/html; charset=GBK", "<meta charset=\"utf-8\">中文"},
        {"Content-Type UTF-8 wins over a GBK meta", "<meta charset=gbk>中文", "text/html; charset=utf-8",
         "<meta charset=gbk>中文"},
        {"meta http-equiv used when the header names no charset",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">" + kGbkDianYing,
         "text/html", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">电影"},
        {"GBK page with meta charset=gbk",
         "<html><head><meta charset=gbk></head><title>" + kGbkListTitle + "</title>", "",
         "<html><head><meta charset=gbk></head><title>" + kListTitle + "</title>"},
        {"meta charset in upper case and quotes", "<META CHARSET='GBK'>" + kGbkDianYing, "",
         "<META CHARSET='GBK'>电影"},
        {"undeclared valid UTF-8 kept", "<p>青鸾片台：电影</p>", "", "<p>青鸾片台：电影</p>"},
        {"undeclared invalid UTF-8 read as GB18030", "<p>" + kGbkListTitle + "</p>", "text/html",
         "<p>" + kListTitle + "</p>"},
        {"declared UTF-8 with invalid bytes repaired", "a\xFFz\xE4\xB8", "text/html; charset=utf-8",
         "a" + kReplacement + "z" + kReplacement},
        {"unknown header charset falls through to meta", "<meta charset=gbk>" + kGbkZhongWen,
         "text/html; charset=x-no-such-charset", "<meta charset=gbk>中文"},
        {"unknown meta charset falls through to GB18030", "<meta charset=x-no-such-charset>" + kGbkZhongWen,
         "", "<meta charset=x-no-such-charset>中文"},
        {"unknown meta charset falls through to UTF-8", "<meta charset=x-no-such-charset>中文", "",
         "<meta charset=x-no-such-charset>中文"},
        // Only the charsets a Chinese listing site uses are read; any other is as no declaration.
        {"Big5 page", "<p>\xA4\xA4\xA4\xE5</p>", "text/html; charset=big5", "<p>中文</p>"},
        {"Latin-1 page", "caf\xE9", "text/html; charset=ISO-8859-1", "café"},
        {"Latin-9 page by its meta", "<meta charset=latin9>\xA4", "", "<meta charset=latin9>€"},
        {"TSCII header on a UTF-8 page read as UTF-8", "<p>中文</p>", "text/html; charset=TSCII",
         "<p>中文</p>"},
        {"TSCII meta on a GBK page read as GB18030", "<meta charset=TSCII>" + kGbkZhongWen, "",
         "<meta charset=TSCII>中文"},
        {"Shift_JISX0213 header falls through to the GBK meta", "<meta charset=gbk>" + kGbkDianYing,
         "text/html; charset=Shift_JISX0213", "<meta charset=gbk>电影"},
        {"UTF-32 header on a UTF-8 page", "<p>电影</p>", "text/html; charset=utf-32", "<p>电影</p>"},
        {"empty body", "", "text/html; charset=gbk", ""},
        {"empty body undeclared", "", "", ""},
        {"NUL bytes kept in UTF-8", "a\0b"s, "", "a\0b"s},
        {"NUL bytes kept in GBK", "\xD6\xD0\0\xCE\xC4"s, "text/html; charset=gbk", "中\0文"s},
        {"GBK with invalid bytes", "\xD6\xD0\x81\x20\xFF\xCE\xC4\xD6", "text/html; charset=gbk",
         "中" + kReplacement + " " + kReplacement + "文" + kReplacement},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = decodePageBody(c.body, c.contentType);
        EXPECT_EQ(text, c.expected);
        EXPECT_TRUE(isValidUtf8(text));
        // Both entry points must agree on each case, so a change to the choice of charset has to
        // reach both.
        EXPECT_EQ(decodeOwnedPageBody(c.body, c.contentType), c.expected) << "taking the body decodes alike";
    }
}

TEST(DecodePageBodyTest, ArbitraryBytesGiveWellFormedUtf8) {
    std::string everyByte;
    // The second pass puts 0x00 right after 0xFF, a neighbourhood that one pass lacks. The counter
    // is an int because an eight-bit one would never reach 256 and the loop would not end.
    for (int pass = 0; pass < 2; ++pass)
        for (int b = 0; b < 256; ++b)
            everyByte += static_cast<char>(b);
    // With the empty type the bytes decide: they are not valid UTF-8, so this one takes the
    // GB18030 fallback.
    for (const char* contentType :
         {"", "text/html; charset=gbk", "text/html; charset=utf-8", "charset=big5"}) {
        SCOPED_TRACE(contentType);
        EXPECT_TRUE(isValidUtf8(decodePageBody(everyByte, contentType)));
    }
}

// Serves both name readers; an empty expected name means that no charset was declared.
struct CharsetNameCase {
    const char* input;
    const char* expected;
};

// The name comes back in the case it was written in, without its quotes, so whoever compares it
// must ignore case. The parameter's own name is matched in either case, blanks around the equals
// sign are skipped, and a parameter without a value is the same as none.
TEST(CharsetFromContentTypeTest, ReadsTheCharsetParameter) {
    const CharsetNameCase cases[] = {
        {"text/html; charset=GBK", "GBK"},
        {"text/html;charset=utf-8", "utf-8"},
        {"text/html; Charset = \"gb2312\"", "gb2312"},
        {"text/html; charset='UTF-8'; foo=bar", "UTF-8"},
        {"text/html", ""},
        {"", ""},
        {"text/html; charset=", ""},
    };
    for (const CharsetNameCase& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(charsetFromContentType(c.input), c.expected);
    }
}

// A meta tag without a charset does not end the search: in the second case the keywords tag is
// passed over and the next one answers.
TEST(CharsetFromMetaTest, ReadsEitherFormOfTheDeclaration) {
    const CharsetNameCase cases[] = {
        {"<head><meta charset=\"gbk\"></head>", "gbk"},
        {"<head><meta name=\"keywords\" content=\"x\"><meta charset=utf-8 /></head>", "utf-8"},
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" />", "gb2312"},
        {"<p>charset=gbk</p>", ""}, // not in a meta tag
        {"<meta name=\"description\" content=\"films\">", ""},
        {"", ""},
    };
    for (const CharsetNameCase& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(charsetFromMeta(c.input), c.expected);
    }
}

TEST(CharsetFromMetaTest, LooksOnlyNearTheStartOfThePage) {
    // The tag starts at byte 65,536. The test shows only that the search has given up by then, not
    // where its limit lies.
    const std::string late = std::string(64 * 1024, ' ') + "<meta charset=gbk>";
    EXPECT_EQ(charsetFromMeta(late), "");
}

// Holds well-formed text only, since each case must come back unchanged from both directions; a
// replaced byte could not.
struct RoundTripCase {
    const char* name;
    std::string utf8;
    std::string gb18030;
};

// The four-byte case can be worked out by hand: 94 39 FC 36 is 4 * 12600 + 9 * 1260 + 123 * 10 + 6
// = 62976 places after U+10000, which is U+1F600.
TEST(Gb18030, RoundTripsChineseText) {
    const RoundTripCase cases[] = {
        {"text with full-width punctuation", "青鸾片台（测试），时间：2024年",
         "\xC7\xE0\xF0\xBD\xC6\xAC\xCC\xA8\xA3\xA8\xB2\xE2\xCA\xD4\xA3\xA9\xA3\xAC\xCA\xB1\xBC\xE4\xA3\xBA"
         "2024\xC4\xEA"},
        {"GBK-only characters", kListTitle, kGbkListTitle},
        {"ASCII", "[Setting]\r\nkey=value", "[Setting]\r\nkey=value"},
        {"four-byte GB18030 form", "\xF0\x9F\x98\x80", "\x94\x39\xFC\x36"}, // U+1F600
        {"empty", "", ""},
    };
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8ToGb18030(c.utf8), c.gb18030);
        EXPECT_EQ(gb18030ToUtf8(c.gb18030), c.utf8);
    }
}

// A bad byte leaves a visible mark in either direction and its neighbours survive; it is neither
// dropped nor does it end the conversion.
TEST(Gb18030, IllFormedInputBecomesReplacement) {
    EXPECT_EQ(utf8ToGb18030("a\xFFz"), "a\x84\x31\xA4\x37z"); // U+FFFD in GB18030
    EXPECT_EQ(gb18030ToUtf8("a\xFFz"), "a" + kReplacement + "z");
    EXPECT_EQ(gb18030ToUtf8("\xD6\xD0\xD6"), "中" + kReplacement); // lead byte cut off at the end
}

// The old decoding, as a std::string that a missing converter cannot pass for.
std::string decodeGbByConverterAlone(std::string_view body) {
    return test::gb18030ByConverterAlone(body).value_or("(no GB18030 converter)");
}

TEST(Gb18030, BytesWrittenWithoutTheConverterComeOutAsTheConverterGivesThem) {
    // ASCII, bytes that can never start a character (0x80, 0xFF), lead bytes, digits that open a
    // four-byte character, trail bytes, and whole characters, in random order.
    const std::string pieces[] = {"a",
                                  "<",
                                  "\r\n",
                                  "\x80",
                                  "\xFF",
                                  "\x81",
                                  "\xD6",
                                  "\xFE",
                                  "0",
                                  "9",
                                  "\x40",
                                  "\x7F",
                                  "\xA1",
                                  "\x30",
                                  " ",
                                  kGbkZhongWen,
                                  "\x94\x39\xFC\x36",
                                  "\x81\x30\x81\x30"};
    // The seed is fixed and the standard lays down what mt19937 yields, so a failing round comes
    // back on the next run. The remainders below keep that, where a library's distribution could
    // differ between platforms.
    std::mt19937 random(20240501);
    for (int round = 0; round < 2'000; ++round) {
        std::string body;
        // From 0 to 39 pieces, so empty bodies are tried as well.
        const int length = static_cast<int>(random() % 40);
        // Pieces also join into characters none of them holds alone: 81, 0, 81, 0 in a row make
        // one four-byte character, and D6 with 40 a two-byte one.
        for (int i = 0; i < length; ++i)
            body += pieces[random() % std::size(pieces)];
        // Prints the bytes escaped, so that a failing body can be read and copied into a case.
        SCOPED_TRACE(::testing::PrintToString(body));
        ASSERT_EQ(gb18030ToUtf8(body), decodeGbByConverterAlone(body));
    }
    // A run of 5000 bad bytes is far longer than the random rounds can build from 39 pieces. After
    // it come a short run, an 81 broken by a blank, a whole character and an 81 cut off by the
    // end.
    const std::string runs = std::string(5000, '\xFF') + "ab" + std::string(3, '\x80') + "\x81 \xD6\xD0\x81";
    EXPECT_EQ(gb18030ToUtf8(runs), decodeGbByConverterAlone(runs));
}

} // namespace
} // namespace pianta
