// percentEncode: three characters per byte, and decoding gives the bytes back.
#include "core/site/SiteAddresses.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Encodes the raw input and holds the result against it: byte i must fill characters 3i to 3i+2, a
// '%' and its two hex digits. The length is checked first, so the indexing after it stays inside
// the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string encoded = pianta::percentEncode(bytes);
    if (encoded.size() != size * 3) __builtin_trap();
    for (std::size_t i = 0; i < size; ++i) {
        if (encoded[i * 3] != '%') __builtin_trap();
        if (static_cast<char>(std::stoi(encoded.substr(i * 3 + 1, 2), nullptr, 16)) != bytes[i])
            __builtin_trap();
    }
    return 0;
}
