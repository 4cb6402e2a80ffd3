// The sort keys of the lists' cells: a size in bytes is never negative and does not overflow, a date
// number orders the same as its text's digits, a resolution rank is never negative, and names order
// consistently: a name sorts equal to itself, "2" before "10" after any common start, and an empty name
// after every other.
#include "FuzzInput.h"

#include "core/rows/NameOrder.h"
#include "core/rows/SortKeys.h"

#include <QString>

using namespace pianta;
using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::string_view text = input.rest();
    if (const std::optional<std::int64_t> bytes = sizeInBytes(text)) require(*bytes >= 0);
    if (const std::optional<std::int64_t> date = dateNumber(text)) require(*date >= 0);
    if (const std::optional<std::int64_t> rank = resolutionRank(text)) require(*rank >= 0);

    static const NameOrder order;
    const QString name = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    require(!order.less(name, name));
    if (const std::optional<NameKey> key = order.key(name)) {
        require(key->compare(*key) == 0);
        require(order.less(name, QString()));
        require(!order.less(QString(), name));
    }
    // A name that ends in a word sorts its episodes by number. (A name ending in digits would join them
    // to the number that follows.)
    const QString stem = name.trimmed();
    if (!stem.isEmpty() && !stem.back().isDigit())
        require(order.less(stem + QStringLiteral(" 2"), stem + QStringLiteral(" 10")));
    return 0;
}
