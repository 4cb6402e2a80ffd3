#pragma once
// What the result lists sort by besides names (core/rows/NameOrder.h): qualities by resolution, sizes
// by bytes, years and dates by time. Each turns a cell's text into a key that compares with a plain
// comparison, so that a sort compares keys made once per row. An empty cell has no key: the lists put
// cells without a key last, whichever way they sort.

#include <cstdint>
#include <optional>
#include <string_view>

namespace pianta {

// How high a quality's picture resolution is, for the quality column: the number of lines its token
// gives ("蓝光2160P", "WEB-DL1080P", "HD720P": 2160, 1080, 720; 4K as 2160, 8K as 4320), 0 for a
// quality that names none (HDTC, TS, DVD), nothing for an empty cell.
std::optional<std::int64_t> resolutionRank(std::string_view quality);

// The bytes of a size as the site writes it: a number with a unit of B, KB, MB, GB or TB (binary
// multiples, in any case, "K", "KiB" and a blank before the unit allowed). Nothing for anything else.
std::optional<std::int64_t> sizeInBytes(std::string_view text);

// A year ("2015"), an air date ("20260428") or a time of publication ("2026-05-01 12:30") as one number
// that orders them in time: the digits of year, month, day, hour and minute, a year alone counting as
// its start. Nothing for a text without a year.
std::optional<std::int64_t> dateNumber(std::string_view text);

} // namespace pianta
