/*
 * Keeps the model's mark times and new-row flags in step with a store that answers through
 * callbacks. pageShown() asks about the rows on show and keeps the new links in fresh_;
 * pageRebuilt() reads them to restore the flags, so it relies on an earlier pageShown(). User
 * actions go to the store first and then to the matching rows.
 */
#include "gui/results/ReleaseMarking.h"

#include "gui/results/ReleaseModel.h"

namespace pianta {

ReleaseMarking::ReleaseMarking(ReleaseModel& model, ReleaseMarks* marks, QObject* parent)
    : QObject(parent), model_(model), marks_(marks) {}

std::vector<std::string> ReleaseMarking::links() const {
    std::vector<std::string> links;
    links.reserve(static_cast<std::size_t>(model_.rowCount()));
    for (int row = 0; row < model_.rowCount(); ++row)
        links.push_back(model_.release(row).link);
    return links;
}

void ReleaseMarking::pageShown(const Listing& listing) {
    fresh_.clear();
    if (!marks_) return;
    const int generation = model_.generation();
    std::vector<std::string> shown = links();
    marks_->showPage(listing, shown, this, [this, generation, shown](ShownPage page) {
        // The page may have been replaced by the time the answer comes. Its entries are matched to
        // rows by position, so a changed generation or another length drops it whole.
        if (generation != model_.generation() || page.releases.size() != shown.size()) return;
        std::vector<ReleaseMarkTimes> marks;
        std::vector<bool> fresh;
        for (std::size_t row = 0; row < shown.size(); ++row) {
            marks.push_back(page.releases[row].marks);
            fresh.push_back(!page.releases[row].shownBefore);
            if (fresh.back()) fresh_.insert(shown[row]);
        }
        model_.setMarks(marks, fresh);
    });
}

void ReleaseMarking::pageRebuilt() {
    std::vector<std::string> shown = links();
    std::vector<bool> fresh;
    for (const std::string& link : shown)
        fresh.push_back(fresh_.contains(link));
    // Without a store fresh_ stays empty, so no row is flagged as new here.
    if (!marks_) return model_.setMarks({}, fresh);
    const int generation = model_.generation();
    marks_->lookUp(std::move(shown), this, [this, generation, fresh](std::vector<ReleaseMarkTimes> marks) {
        if (generation == model_.generation()) model_.setMarks(marks, fresh);
    });
}

void ReleaseMarking::record(int row, MarkKind kind) {
    if (row < 0 || row >= model_.rowCount()) return;
    recordRelease(model_.release(row).link, kind);
}

void ReleaseMarking::recordRelease(const std::string& link, MarkKind kind) {
    if (link.empty()) return;
    // The rows show the time the store gives back. Several rows may hold the same link, and each
    // of them gets the mark.
    const auto at = marks_ ? marks_->mark(link, kind) : std::chrono::system_clock::now();
    for (int row = 0; row < model_.rowCount(); ++row)
        if (model_.release(row).link == link) model_.setMark(row, kind, at);
}

void ReleaseMarking::clear() {
    if (marks_) marks_->clear();
    model_.clearMarks();
}

} // namespace pianta
