// A list page through both parsers, translation on and off.
#include "core/parse/ListParsers.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view page(reinterpret_cast<const char*>(data), size);
    const bool translate = size % 2 == 0;
    const pianta::ParsedList normal = pianta::parseNormalList(page, translate);
    const pianta::ParsedList plain = pianta::parseDefaultList(page, !translate);
    if (normal.rowCountText != std::to_string(normal.rows.size())) __builtin_trap();
    if (plain.rowCountText != std::to_string(plain.rows.size())) __builtin_trap();
    return 0;
}
