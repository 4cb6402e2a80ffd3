#pragma once
// What the result lists sort by: names in natural order, sizes by bytes, years and dates by time. Each
// turns a cell's text into a key that compares with a plain comparison, so that a sort compares keys
// made once per row.

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <string_view>

namespace pianta {

// A key whose plain order is the natural order of names: runs of digits compare as numbers ("2" before
// "10", leading zeros aside) and come before any other text at the same place, everything else compares
// by character without regard to case.
QString naturalSortKey(QStringView text);

// The bytes of a size as the site writes it: a number with a unit of B, KB, MB, GB or TB (binary
// multiples, in any case, "K", "KiB" and a blank before the unit allowed). Nothing for anything else.
std::optional<std::int64_t> sizeInBytes(std::string_view text);

// A year ("2015"), an air date ("20260428") or a time of publication ("2026-05-01 12:30") as one number
// that orders them in time: the digits of year, month, day, hour and minute, a year alone counting as
// its start. Nothing for a text without a year.
std::optional<std::int64_t> dateNumber(std::string_view text);

} // namespace pianta
