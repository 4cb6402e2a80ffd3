// The order of names through Qt's collator, which is ICU's on Linux.

#include "core/rows/NameOrder.h"

#include <QLocale>

namespace pianta {

int NameKey::compare(const NameKey& other) const {
    return key_.compare(other.key_);
}

NameOrder::NameOrder() : collator_(QLocale(QLocale::Chinese, QLocale::China)) {
    collator_.setNumericMode(true);
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

std::optional<NameKey> NameOrder::key(const QString& name) const {
    if (name.trimmed().isEmpty()) return std::nullopt;
    return NameKey(collator_.sortKey(name));
}

} // namespace pianta
