/*
 * Ties a detail load to the row it was asked for in two ways: request_ is the context the loader
 * answers to, replaced by each load and dropped when the model resets, and the model's generation
 * stamp tells whether the row number still means the same release. The load's end is signalled
 * first, then the links are stored, then the asker is answered.
 */
#include "browse/details/RowDetail.h"

#include "browse/listing/BrowseController.h"
#include "browse/releases/ReleaseModel.h"
#include "core/text/ElapsedText.h"

namespace pianta {

RowDetail::RowDetail(DetailLoader& loader, ReleaseModel& model, const BrowseController& controller,
                     SiteAddresses site, Clock& clock, QObject* parent)
    : QObject(parent), loader_(loader), model_(model), controller_(controller), site_(std::move(site)),
      clock_(clock) {
    // A new page drops what was asked for a row of the old one.
    connect(&model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { request_.reset(); });
}

void RowDetail::load(int row, Answer answer) {
    // A refused row gives no signal and no answer, and leaves a request already running alone.
    if (controller_.activity() == BrowseController::Activity::LoadingList || row < 0 ||
        row >= model_.rowCount())
        return;
    request_ = std::make_unique<QObject>();
    const Clock::SteadyTime started = clock_.steadyNow();
    emit loadChanged(LoadState::Loading, {}, {});
    const Generation::Stamp page = model_.generation().current();
    loader_.request(
        site_.detail(model_.release(row).link), request_.get(),
        [this, row, page, started, answer = std::move(answer)](const DetailLoader::Detail& detail) {
            const auto took =
                std::chrono::duration_cast<std::chrono::milliseconds>(clock_.steadyNow() - started);
            emit loadChanged(detail.failure.isEmpty() ? LoadState::Done : LoadState::Failed, detail.failure,
                             QString::fromStdString(elapsedSecondsText(took.count())));
            // The status has been told of the end in either case; the row number counts only in
            // the page it was taken from.
            if (!model_.generation().isCurrent(page)) return;
            // Only links read are kept for the row; a failed load leaves it as it was.
            if (detail.failure.isEmpty()) model_.setDetail(row, detail.links);
            answer(row, detail);
        });
}

} // namespace pianta
