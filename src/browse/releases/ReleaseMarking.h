#pragma once
// The marks on the rows on show: what the user did with each release (previewed, copied or opened its
// links, played it) and which rows are new to their listing, read from the store as a page shows and
// recorded there as the user acts. Without a store the marks last as long as the page.

#include "core/store/Listing.h"
#include "core/store/ReleaseMarks.h"

#include <QObject>

#include <chrono>
#include <set>
#include <string>

namespace pianta {

class Clock;
class ReleaseModel;

class ReleaseMarking : public QObject {
    Q_OBJECT

  public:
    // marks: the store's; null when nothing is remembered. clock: when a mark is made without a store.
    ReleaseMarking(ReleaseModel& model, ReleaseMarks* marks, Clock& clock, QObject* parent = nullptr);

    // A page of listing the site gave is in the model: its rows' marks, and which of them the listing
    // never showed before; the visit is remembered.
    void pageShown(const Listing& listing);
    // The page on show, parsed again for the other view: its marks and new rows as they were.
    void pageRebuilt();

  public slots:
    // The user did kind to the model's row: remembered and shown at once. Every action on a release
    // that succeeds comes here.
    void record(int row, pianta::MarkKind kind);
    // The same for a release known by its link in the listing, which may have left the page on show.
    void recordRelease(const std::string& link, pianta::MarkKind kind);
    // Forgets every mark and every listing's shown rows.
    void clear();
    // A mark another window's rows recorded: shown on the rows of that release here, not recorded again.
    void showMark(const std::string& link, pianta::MarkKind kind, std::chrono::system_clock::time_point at);

  signals:
    // A mark was recorded (for another window's rows of the same release).
    void recorded(const std::string& link, pianta::MarkKind kind, std::chrono::system_clock::time_point at);

  private:
    std::vector<std::string> links() const;

    ReleaseModel& model_;
    ReleaseMarks* marks_;
    Clock& clock_;
    std::set<std::string> newLinks_; // the links new to the listing on show
};

} // namespace pianta
