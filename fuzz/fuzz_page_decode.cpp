// Page-body decoding: the first line is taken as the Content-Type header, the rest as the body. Every
// result is well-formed UTF-8, taking the body decodes as reading it does, and GBK decoding, which
// writes some bytes without the converter, gives what the converter alone gives.
#include "core/text/Charset.h"
#include "core/text/Utf8.h"

#include <iconv.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// The converter alone, one call after every error, each bad byte replaced.
std::string gbByConverterAlone(std::string_view body) {
    iconv_t cd = iconv_open("UTF-8", "GB18030");
    if (cd == reinterpret_cast<iconv_t>(-1)) return pianta::gb18030ToUtf8(body);
    std::string out;
    char buffer[256];
    auto* in = const_cast<char*>(body.data());
    std::size_t inLeft = body.size();
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (rc != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
        out += "\xEF\xBF\xBD";
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string_view contentType = newline == std::string_view::npos ? std::string_view() : input.substr(0, newline);
    const std::string_view body = newline == std::string_view::npos ? input : input.substr(newline + 1);
    const std::string page = pianta::decodePageBody(body, contentType);
    if (!pianta::isValidUtf8(page)) __builtin_trap();
    if (pianta::decodeOwnedPageBody(std::string(body), contentType) != page) __builtin_trap();
    if (!pianta::isValidUtf8(pianta::repairUtf8(body))) __builtin_trap();
    const std::string gb = pianta::gb18030ToUtf8(body);
    if (!pianta::isValidUtf8(gb)) __builtin_trap();
    if (gb != gbByConverterAlone(body)) __builtin_trap();
    return 0;
}
