// The order of names through the zh-CN sort of Windows, as sort keys of LCMapStringEx.

#include "core/rows/NameOrder.h"

#include <windows.h>

#include <cstring>

namespace pianta {
namespace {

constexpr const wchar_t* kChineseSort = L"zh-CN";
constexpr DWORD kSortKeyFlags = LCMAP_SORTKEY | NORM_IGNORECASE | SORT_DIGITSASNUMBERS;

} // namespace

int NameKey::compare(const NameKey& other) const {
    // A sort key is bytes compared as unsigned numbers; a key that is the start of another sorts first.
    const qsizetype common = std::min(bytes_.size(), other.bytes_.size());
    if (const int order =
            std::memcmp(bytes_.constData(), other.bytes_.constData(), static_cast<std::size_t>(common)))
        return order;
    return bytes_.size() < other.bytes_.size() ? -1 : (bytes_.size() > other.bytes_.size() ? 1 : 0);
}

NameOrder::NameOrder() = default;

std::optional<NameKey> NameOrder::key(const QString& name) const {
    if (name.trimmed().isEmpty()) return std::nullopt;
    const auto* text = reinterpret_cast<const wchar_t*>(name.utf16());
    const int length = static_cast<int>(name.size());
    const int bytes =
        LCMapStringEx(kChineseSort, kSortKeyFlags, text, length, nullptr, 0, nullptr, nullptr, 0);
    // A name the system cannot map sorts by its characters.
    if (bytes <= 0) return NameKey(name.toUtf8());
    QByteArray key(bytes, Qt::Uninitialized);
    LCMapStringEx(kChineseSort, kSortKeyFlags, text, length, reinterpret_cast<wchar_t*>(key.data()), bytes,
                  nullptr, nullptr, 0);
    return NameKey(std::move(key));
}

} // namespace pianta
