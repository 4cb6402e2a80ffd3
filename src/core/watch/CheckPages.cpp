#include "core/watch/CheckPages.h"

namespace pianta {

CheckRun::CheckRun(ListingKind kind, bool baselined) : kind_(kind), baselined_(baselined) {}

void CheckRun::addPage(const std::vector<CheckedRow>& rows, int pageCount) {
    ++pagesRead_;
    std::size_t known = 0; // rows read for the first time in this check
    bool allNew = true;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const CheckedRow& checked = rows[row];
        // A row without a link cannot be told from another; a link read before in this check is a row
        // the pages shifted onto this one while the check went from page to page.
        if (checked.link.empty() || !read_.insert(checked.link).second) {
            allNew = false;
            continue;
        }
        ++known;
        findings_.seenNow.push_back(checked.link);
        if (checked.seen)
            allNew = false;
        else if (baselined_)
            findings_.fresh.push_back(rowsRead_ + row);
    }
    rowsRead_ += rows.size();
    if (pagesRead_ == 1) {
        findings_.kind = known > 0 ? CheckOutcome::Kind::Rows : CheckOutcome::Kind::NoRows;
        // An empty category is a broken page, not the baseline; a search that finds nothing yet has one:
        // whatever it finds later is new.
        if (!baselined_ && (known > 0 || kind_ == ListingKind::Search)) findings_.madeBaseline = true;
    }
    goOn_ = baselined_ && known > 0 && allNew && pagesRead_ < kMostPagesPerCheck && pagesRead_ < pageCount;
}

std::optional<int> CheckRun::nextPage() const {
    if (!goOn_) return std::nullopt;
    return pagesRead_ + 1;
}

CheckFindings CheckRun::findings() const {
    return findings_;
}

} // namespace pianta
