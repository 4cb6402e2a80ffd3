// A list page through both parsers, translation on and off.
#include "core/parse/ListParsers.h"
#include "core/parse/ReleaseCells.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view page(reinterpret_cast<const char*>(data), size);
    const bool translate = size % 2 == 0;
    const pianta::ListPage whole = pianta::parseListPage(page, pianta::ListLayout::WholeName);
    const pianta::ListPage split = pianta::parseListPage(page, pianta::ListLayout::Split);
    // Every row has its cells in either translation.
    if (pianta::pageCells(whole, translate).size() != whole.releases.size()) __builtin_trap();
    if (pianta::pageCells(split, !translate).size() != split.releases.size()) __builtin_trap();
    return 0;
}
