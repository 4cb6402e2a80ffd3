#pragma once
// The order of names a Chinese reader expects: Chinese characters by their pinyin, Latin letters
// without regard to case, runs of digits as numbers ("第2集" before "第10集", leading zeros aside). The
// system's collation for zh-CN gives it: ICU's through QCollator on Linux; on Windows the system's own
// zh-CN sort, asked for by name (Qt's collator there would fall back to the user's locale, which for a
// user of another language sorts Chinese by code point). A name's reading is the one the collation
// knows: a character read two ways (长, 重) sorts under one of them.

#include <QByteArray>
#include <QString>

#ifndef Q_OS_WIN
#include <QCollator>
#include <QCollatorSortKey>
#endif

#include <optional>

namespace pianta {

// What a name sorts by: keys compare as their names do, made once and compared many times.
class NameKey {
  public:
    // Below, equal to or above 0 as this name sorts before, with or after other's.
    int compare(const NameKey& other) const;

  private:
    friend class NameOrder;
#ifdef Q_OS_WIN
    explicit NameKey(QByteArray bytes) : bytes_(std::move(bytes)) {}
    QByteArray bytes_; // the system's sort key, compared byte by byte
#else
    explicit NameKey(QCollatorSortKey key) : key_(std::move(key)) {}
    QCollatorSortKey key_;
#endif
};

class NameOrder {
  public:
    NameOrder();

    // Nothing for an empty name (blanks only count as empty): the lists put those last either way.
    std::optional<NameKey> key(const QString& name) const;
    // Whether a sorts before b; an empty name after every other.
    bool less(const QString& a, const QString& b) const {
        const std::optional<NameKey> x = key(a);
        const std::optional<NameKey> y = key(b);
        if (!x || !y) return x.has_value() && !y.has_value();
        return x->compare(*y) < 0;
    }

  private:
#ifndef Q_OS_WIN
    QCollator collator_;
#endif
};

} // namespace pianta
