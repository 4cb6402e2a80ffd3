#pragma once
// What narrows a followed item to the releases the user wants told (and sent on): the filter words the
// list's filter box understands (every word, "-word" left out, "a phrase"; core/rows/FilterWords.h)
// over the cells the list shows of the release, and its quality: a lowest picture resolution by the
// ranking the 清晰度 column sorts by (1080: 1080P, 2160P and 4K pass; 720P, HDTC and a quality that names
// no resolution do not), and whether early copies filmed or copied before the release (TS, TC, CAM,
// screeners) pass.

#include "core/rows/FilterWords.h"

#include <QString>
#include <QStringList>

#include <string_view>

namespace pianta {

struct WatchRules {
    QString filter;          // the filter words as the user typed them; empty: every release
    int lowestLines = 0;     // the lowest resolution in lines (720, 1080, 2160); 0: any quality
    bool earlyCopies = true; // false: no TS, TC, CAM or screener
    bool operator==(const WatchRules&) const = default;
};

// Whether a quality tag (or a whole release name) names an early copy: one of its parts, split at dots,
// blanks and dashes and without its resolution ("HDTC1080P" → "HDTC"), is TS, TC, CAM, a screener or one
// of their spellings, in any case.
bool isEarlyCopy(std::string_view quality);

// The rules made ready for many releases (the words are read once).
class RuleMatch {
  public:
    explicit RuleMatch(const WatchRules& rules);

    // cells: the release's cells as the list shows them (what the filter box searches); quality: its
    // quality tag as the page gives it (its whole name where the name does not split).
    bool passes(const QStringList& cells, std::string_view quality) const;
    bool passesQuality(std::string_view quality) const;

  private:
    FilterWords words_;
    int lowestLines_;
    bool earlyCopies_;
};

} // namespace pianta
