/*
 * Joins the release model on show with the store of marks. Showing or rebuilding a page asks the
 * store for mark times and hands them to the model; a user's action goes the other way, stored
 * first, then shown, then signalled. Store answers carry the page's generation stamp and are
 * dropped once the model holds another page. newLinks_ outlives a rebuild, so that the other view
 * can repeat the new rows found when the page was first shown.
 */
#include "browse/releases/ReleaseMarking.h"

#include "browse/releases/ReleaseModel.h"
#include "core/async/Clock.h"

namespace pianta {

ReleaseMarking::ReleaseMarking(ReleaseModel& model, ReleaseMarks* marks, Clock& clock, QObject* parent)
    : QObject(parent), model_(model), marks_(marks), clock_(clock) {}

std::vector<std::string> ReleaseMarking::links() const {
    std::vector<std::string> links;
    links.reserve(static_cast<std::size_t>(model_.rowCount()));
    for (int row = 0; row < model_.rowCount(); ++row)
        links.push_back(model_.release(row).link);
    return links;
}

void ReleaseMarking::pageShown(const Listing& listing) {
    newLinks_.clear();
    if (!marks_) return;
    const Generation::Stamp page = model_.generation().current();
    std::vector<std::string> shown = links();
    marks_->showPage(listing, shown, this, [this, page, shown](ShownPage answer) {
        // Marks are matched to rows by position, so an answer of another length is dropped whole.
        if (!model_.generation().isCurrent(page) || answer.releases.size() != shown.size()) return;
        std::vector<ReleaseMarkTimes> marks;
        std::vector<bool> newToListing;
        for (std::size_t row = 0; row < shown.size(); ++row) {
            marks.push_back(answer.releases[row].marks);
            newToListing.push_back(!answer.releases[row].shownBefore);
            if (newToListing.back()) newLinks_.insert(shown[row]);
        }
        model_.setMarks(marks, newToListing);
    });
}

void ReleaseMarking::pageRebuilt() {
    std::vector<std::string> shown = links();
    std::vector<bool> newToListing;
    // Matched by link rather than by row number, and done before shown is moved into the store's
    // call.
    for (const std::string& link : shown)
        newToListing.push_back(newLinks_.contains(link));
    if (!marks_) return model_.setMarks({}, newToListing);
    const Generation::Stamp page = model_.generation().current();
    marks_->lookUp(std::move(shown), this, [this, page, newToListing](std::vector<ReleaseMarkTimes> marks) {
        if (model_.generation().isCurrent(page)) model_.setMarks(marks, newToListing);
    });
}

void ReleaseMarking::record(int row, MarkKind kind) {
    if (row < 0 || row >= model_.rowCount()) return;
    recordRelease(model_.release(row).link, kind);
}

void ReleaseMarking::recordRelease(const std::string& link, MarkKind kind) {
    if (link.empty()) return;
    // The time the store gives back also goes to the rows and the signal, so other windows show
    // the same moment.
    const auto at = marks_ ? marks_->mark(link, kind) : clock_.now();
    showMark(link, kind, at);
    emit recorded(link, kind, at);
}

void ReleaseMarking::showMark(const std::string& link, MarkKind kind,
                              std::chrono::system_clock::time_point at) {
    // No stop at the first match: if two rows have the same link, both take the mark.
    for (int row = 0; row < model_.rowCount(); ++row)
        if (model_.release(row).link == link) model_.setMark(row, kind, at);
}

void ReleaseMarking::clear() {
    if (marks_) marks_->clear();
    model_.clearMarks();
}

} // namespace pianta
