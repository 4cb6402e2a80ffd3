// Page-body decoding: the first line is taken as the Content-Type header, the rest as the body. Every
// result is well-formed UTF-8, taking the body decodes as reading it does, and GBK decoding, which
// writes some bytes without the converter, gives what the converter alone gives. The charset the line
// names is also given to convertToUtf8, as pianta-parse --charset gives any charset iconv has: its text
// is well-formed and within the output bound (page_decode.dict lists stateful and wide charsets).
#include "core/text/Charset.h"
#include "core/text/CharsetConversion.h"
#include "core/text/Utf8.h"
#include "support/ConverterAlone.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string_view contentType =
        newline == std::string_view::npos ? std::string_view() : input.substr(0, newline);
    const std::string_view body = newline == std::string_view::npos ? input : input.substr(newline + 1);
    const std::string page = pianta::decodePageBody(body, contentType);
    if (!pianta::isValidUtf8(page)) __builtin_trap();
    if (page.size() > pianta::ConversionBounds::maxOutput(body.size())) __builtin_trap();
    if (pianta::decodeOwnedPageBody(std::string(body), contentType) != page) __builtin_trap();
    if (!pianta::isValidUtf8(pianta::repairUtf8(body))) __builtin_trap();
    const std::string gb = pianta::gb18030ToUtf8(body);
    if (!pianta::isValidUtf8(gb)) __builtin_trap();
    if (const auto alone = pianta::test::gb18030ByConverterAlone(body); alone && gb != *alone)
        __builtin_trap();
    if (const std::string charset = pianta::charsetFromContentType(contentType); !charset.empty()) {
        if (const auto text = pianta::convertToUtf8(body, charset)) {
            if (!pianta::isValidUtf8(*text)) __builtin_trap();
            if (text->size() > pianta::ConversionBounds::maxOutput(body.size())) __builtin_trap();
        }
    }
    return 0;
}
