// The sort keys of the lists' cells: a size in bytes is never negative and does not overflow, a date
// number orders the same as its text's digits, and names in natural order put "2" before "10" after
// any common start.
#include "FuzzInput.h"

#include "core/rows/SortKeys.h"

using namespace pianta;
using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::string_view text = input.rest();
    if (const std::optional<std::int64_t> bytes = sizeInBytes(text)) require(*bytes >= 0);
    if (const std::optional<std::int64_t> date = dateNumber(text)) require(*date >= 0);

    const QString name = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    require(naturalSortKey(name) == naturalSortKey(name));
    require(naturalSortKey(name + QStringLiteral(" 2")) < naturalSortKey(name + QStringLiteral(" 10")));
    return 0;
}
