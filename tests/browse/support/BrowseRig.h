#pragma once
// The browsing library of one test over its seams' fakes: the demo site in memory as the page source, a
// clock the test advances, task runners it drains, and, when asked, a store in a folder of its own (the
// caches and the marks) whose clock is the test's. Nothing reaches a network, nothing waits on a clock:
// settle() runs what is due until nothing loads, and the answers of the store's own thread are awaited
// as they come.

#include "browse/bulk/BulkLinkJob.h"
#include "browse/bulk/LinkSink.h"
#include "browse/details/DetailLoader.h"
#include "browse/details/PosterDecoder.h"
#include "browse/details/PosterLoader.h"
#include "browse/details/RowDetail.h"
#include "browse/listing/BrowseController.h"
#include "browse/releases/ReleaseMarking.h"
#include "browse/releases/ReleaseModel.h"
#include "core/store/DetailCache.h"
#include "core/store/PageCache.h"
#include "core/store/PosterCache.h"
#include "core/store/ReleaseMarks.h"
#include "core/store/Store.h"
#include "support/FakeClock.h"
#include "support/ManualTaskRunner.h"
#include "support/MemorySite.h"

#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pianta::test {

// Decodes a poster to a stand-in picture: a PNG's bytes to their size; "too large" to the refusal for
// a picture past the decoder's bounds, and anything else to the refusal for no picture at all.
class CountingDecoder : public PosterDecoder {
  public:
    static constexpr std::string_view kTooLarge = "too large";
    DecodedPoster decode(std::string_view bytes) const override;
};

// Takes what a job over several rows gathered, as the clipboard would.
class RecordingSink : public LinkSink {
  public:
    struct Taken {
        LinkKind kind;
        BulkOutcome outcome;
    };
    std::vector<Taken> taken;
    std::vector<QString> notTakenBecause;
    void take(LinkKind kind, const BulkOutcome& outcome) override { taken.push_back({kind, outcome}); }
    void notTaken(LinkKind, const QString& reason) override { notTakenBecause.push_back(reason); }
};

struct RigOptions {
    // A store in a folder of the rig's own: list pages, detail results and posters cached, marks kept.
    bool store = false;
    BrowseController::Caching caching{std::chrono::minutes(10), false};
    // The folder of an earlier rig's store, so that a second run finds what the first kept.
    std::filesystem::path storeFolder;
};

class BrowseRig {
  public:
    explicit BrowseRig(RigOptions options = {});
    ~BrowseRig();
    BrowseRig(const BrowseRig&) = delete;
    BrowseRig& operator=(const BrowseRig&) = delete;

    MemorySite site;
    FakeClock clock;
    ManualTaskRunner runner;
    ManualTaskRunner decoding;
    CountingDecoder decoder;
    RecordingSink sink;

  private:
    QTemporaryDir folder_;
    std::filesystem::path storeFolder_;

  public:
    // Present with RigOptions::store.
    std::unique_ptr<Store> store;
    std::unique_ptr<PageCache> pageCache;
    std::unique_ptr<DetailCache> detailCache;
    std::unique_ptr<PosterCache> posterCache;
    std::unique_ptr<ReleaseMarks> marks;

    ReleaseModel model;
    BrowseController controller;
    DetailLoader details;
    PosterLoader posters;
    ReleaseMarking marking;
    RowDetail rowDetail;
    BulkLinkJob bulk;

    // The folder the store keeps its files in.
    std::filesystem::path storeFolder() const { return storeFolder_; }
    // Whether a list, a detail page, a poster or a job over rows loads, or work waits on a runner.
    bool busy() const;
    // Runs the work due and takes the store's answers until nothing is busy (or done() holds); false when
    // that never comes.
    bool settle(const std::function<bool()>& done = {});
    // Takes the store's answers, and runs nothing, until done() holds: the work they post waits on the
    // runners (a download on its way).
    bool awaitStore(const std::function<bool()>& done);
    // Unlocks the controls (the start-up is over) and opens a category's listing; settles.
    bool chooseCategory(int entry);
    bool search(const QString& typed);
    bool page(PageStep step);
    // The address of a target of the site.
    std::string url(std::string_view target) const { return site.url(target); }
};

// The rows a parse of a page gives, cell by cell, as the model shows them.
using Cells = std::vector<std::vector<std::string>>;
Cells modelCells(const ReleaseModel& model);
Cells expectedCells(const std::string& page, ReleaseView view, bool translated = true);

} // namespace pianta::test
