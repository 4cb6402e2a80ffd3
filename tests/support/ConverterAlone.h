#pragma once
// GB18030 decoded by iconv alone, one call after every error and each bad byte replaced by U+FFFD: the
// decoding a GBK body had before some bytes were written without the converter, and what the quicker
// decoding must still give byte for byte. Shared by the charset tests and the decoding fuzzer.

#ifndef _WIN32
#include <iconv.h>
#endif

#include <cerrno>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pianta::test {

// Nothing when the system's iconv has no GB18030 converter, and on Windows, which has no iconv.
inline std::optional<std::string> gb18030ByConverterAlone(std::string_view body) {
#ifdef _WIN32
    (void)body;
    return std::nullopt;
#else
    iconv_t cd = iconv_open("UTF-8", "GB18030");
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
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
#endif
}

} // namespace pianta::test
