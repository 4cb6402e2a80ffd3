/*
 * Drives the browsing objects over an in-memory site, a test clock and task runners that move only
 * when told to, with a real store on its own thread if the options ask for one. A test starts a
 * load through chooseCategory, search or page, and settle then runs the due tasks one by one and
 * waits for the store until nothing is left. awaitStore only waits and leaves the tasks alone.
 * modelCells and expectedCells put the shown table and the parsed page into the same form for
 * comparison.
 */
#include "support/BrowseRig.h"

#include "browse/LoadTexts.h"
#include "core/parse/ReleaseCells.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace pianta::test {
namespace {

// What the store's thread answers within, on the most loaded machine; reached only when it never does.
constexpr std::chrono::seconds kLongestStoreAnswer{30};
// A cache look-up is never given up on for lateness here: the store's answers come when they come.
constexpr std::chrono::seconds kNeverLate{300};

// The cache wait of 300 s is ten times what settle allows, so a store that hangs ends the test's
// wait before a look-up is given up as a miss.
std::unique_ptr<Store> storeIn(const std::filesystem::path& folder, const FakeClock& clock) {
    StoreLimits limits;
    limits.longestCacheWait = kNeverLate;
    return std::make_unique<Store>(StoreLocation{folder / "pianta.db", folder / "cache"}, limits,
                                   clock.storeClock());
}

} // namespace

// No image is decoded: bytes with the PNG signature give their own length as the picture, so a
// test can tell which bytes arrived. Anything else gives no picture and one of two error texts,
// the first only for exactly the kTooLarge bytes.
DecodedPoster CountingDecoder::decode(std::string_view bytes) const {
    if (bytes.starts_with("\x89PNG")) return {QVariant(static_cast<qulonglong>(bytes.size())), nullptr};
    return {{}, bytes == kTooLarge ? loadText::kPosterTooLarge : loadText::kPosterNotImage};
}

// The caches and marks are built on the store, so it has to exist before them. Without a store
// they stay null, and marking is handed a null pointer.
BrowseRig::BrowseRig(RigOptions options)
    : storeFolder_(options.storeFolder.empty() ? std::filesystem::path(folder_.path().toStdString())
                                               : options.storeFolder),
      store(options.store ? storeIn(storeFolder_, clock) : nullptr),
      pageCache(store ? std::make_unique<PageCache>(*store) : nullptr),
      detailCache(store ? std::make_unique<DetailCache>(*store) : nullptr),
      posterCache(store ? std::make_unique<PosterCache>(*store) : nullptr),
      marks(store ? std::make_unique<ReleaseMarks>(*store) : nullptr),
      controller(SiteAddresses(site.baseUrl()), model, runner, site, clock, std::chrono::seconds(1)),
      details(SiteAddresses(site.baseUrl()), runner, site), posters(runner, decoding, site, decoder),
      marking(model, marks.get(), clock),
      rowDetail(details, model, controller, SiteAddresses(site.baseUrl()), clock),
      bulk(details, model, SiteAddresses(site.baseUrl()), runner, sink) {
    if (store) {
        controller.useCache(*pageCache, options.caching);
        details.useCache(*detailCache);
        posters.useCache(*posterCache);
    }
    // A rebuilt page is passed on without a listing; otherwise marking gets the controller's
    // current one in its stored form. With marking as the context object, the connection ends when
    // it does.
    QObject::connect(&controller, &BrowseController::pageShown, &marking, [this](bool rebuilt) {
        if (rebuilt) return marking.pageRebuilt();
        marking.pageShown(storedListing(controller.listing()));
    });
    controller.setUnlocked(true);
}

// The queue is emptied after the three stops and while the members still exist, as this body runs
// before they are destroyed.
BrowseRig::~BrowseRig() {
    controller.stop();
    details.stop();
    posters.stop();
    // What the store's thread still delivers goes to nobody.
    QCoreApplication::processEvents();
}

// The store has no term of its own here; a test waiting for something only the store does has to
// pass its own condition.
bool BrowseRig::busy() const {
    return controller.activity() == BrowseController::Activity::LoadingList || details.busy() ||
           posters.busy() || bulk.running() || runner.pending() > 0 || decoding.pending() > 0;
}

// Without a condition it waits for busy to turn false. A given condition is asked only once both
// runners are empty, so it cannot stop the work halfway.
bool BrowseRig::settle(const std::function<bool()>& done) {
    const auto finished = [&] { return done ? done() : !busy(); };
    const QDeadlineTimer deadline(kLongestStoreAnswer);
    for (;;) {
        // What was answered already (a queued answer, a store's answer in the queue), then the work due.
        QCoreApplication::processEvents();
        // One task a turn, so that events it queues are delivered before the next task; the
        // decoder gets a turn only when the runner has nothing.
        if (runner.runOne() || decoding.runOne()) continue;
        if (finished()) return true;
        // Nothing of the test's own is due: only the store's thread can still answer.
        if (!store || deadline.hasExpired()) return false;
        // A wake-up at the deadline, should the answer never come.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        watchdog.start(static_cast<int>(std::max<qint64>(0, deadline.remainingTime())));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

// Runs no tasks, so a test can wait until a store answer has put one on the runner and find it
// still pending. The condition is called unchecked and must not be empty.
bool BrowseRig::awaitStore(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(kLongestStoreAnswer);
    for (;;) {
        QCoreApplication::processEvents();
        if (done()) return true;
        if (!store || deadline.hasExpired()) return false;
        QTimer watchdog;
        watchdog.setSingleShot(true);
        watchdog.start(static_cast<int>(std::max<qint64>(0, deadline.remainingTime())));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

// True says that the work came to rest, not that the page loaded: a failed load settles too.
bool BrowseRig::chooseCategory(int entry) {
    controller.chooseCategory(entry);
    return settle();
}

bool BrowseRig::search(const QString& typed) {
    controller.search(typed);
    return settle();
}

bool BrowseRig::page(PageStep step) {
    controller.page(step);
    return settle();
}

Cells modelCells(const ReleaseModel& model) {
    Cells rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        std::vector<std::string> cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells.push_back(model.index(row, column).data().toString().toStdString());
        rows.push_back(std::move(cells));
    }
    return rows;
}

// Goes from the page text through the parser without touching the model, so a mismatch with
// modelCells points at what lies between them.
Cells expectedCells(const std::string& page, ReleaseView view, bool translated) {
    return pageCells(parseListPage(page, view), translated);
}

} // namespace pianta::test
