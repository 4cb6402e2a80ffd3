// Page-body decoding: the first line is taken as the Content-Type header, the rest as the body.
#include "core/text/Charset.h"
#include "core/text/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string_view contentType = newline == std::string_view::npos ? std::string_view() : input.substr(0, newline);
    const std::string_view body = newline == std::string_view::npos ? input : input.substr(newline + 1);
    if (!pianta::isValidUtf8(pianta::decodePageBody(body, contentType))) __builtin_trap();
    if (!pianta::isValidUtf8(pianta::repairUtf8(body))) __builtin_trap();
    if (!pianta::isValidUtf8(pianta::gb18030ToUtf8(body))) __builtin_trap();
    return 0;
}
