#pragma once
// Checks the followed items (订阅) in the background: it owns their CheckSchedule, arms one timer on the
// clock for the next check that is due, and reads that item's listing through the page source, one
// request at a time: page 1, and the next while all of it is new (CheckRun), parsed on the task runner.
// The store tells which releases are new and keeps what each check came to, so that a restart goes on
// where the last run ended. The user's own list loads are told to it (userRequested, setUserLoading),
// and no check asks the site while one runs or within its cooldown. A failure backs the item off and
// shows on the item (its record), never in a box.
//
//   WatchChecker checker(site, watchStore, pages, runner, clock);
//   connect(&checker, &WatchChecker::checked, ...);   // what each check found, and its counts
//   checker.start();                                   // at once, or when the store has loaded
//
// Idle, it costs one armed timer, whatever the number of items.

#include "core/async/Clock.h"
#include "core/async/Task.h"
#include "core/site/SiteAddresses.h"
#include "core/store/Listing.h"
#include "core/store/WatchRecords.h"
#include "core/watch/CheckPages.h"
#include "core/watch/CheckSchedule.h"

#include <QObject>

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pianta {

class PageSource;
class TaskRunner;
class WatchListStore;
class WatchSender;
struct LoadedList;

// What one check of an item came to, as the checker tells it.
struct CheckReport {
    Listing item;
    CheckOutcome outcome;
    int fresh = 0;              // new releases that passed the item's rules
    WatchCounts counts;         // the item's counts after the store kept the check
    std::vector<Release> found; // those releases, newest first
};

class WatchChecker : public QObject {
    Q_OBJECT

  public:
    WatchChecker(SiteAddresses site, WatchListStore& store, PageSource& pages, TaskRunner& runner,
                 Clock& clock, QObject* parent = nullptr);
    ~WatchChecker() override;

    // Begins checking: now when the store has loaded the items, else once it has.
    void start();
    // Ends every check and request: the program is ending. Nothing runs after it.
    void stop();
    bool stopped() const { return stopped_; }

    // The check interval (the setting's minutes, kept within its range).
    void setInterval(std::chrono::minutes interval);
    // The auto-send of items that have it (it must outlive the checker); checks wait until it has read
    // what it kept.
    void useSender(WatchSender& sender);
    // Whether the rules' filter words see the tags as translated cells (the lists' 翻译).
    void setTranslated(bool translated) { translated_ = translated; }

    // A list page the user's browsing asked the site for (its cooldown holds the checks back), and
    // whether one of the user's list loads runs now.
    void userRequested(ListingKind kind);
    void setUserLoading(bool loading);

    // The item checked now, if one is.
    const std::optional<Listing>& checking() const { return schedule_.running(); }
    // When the next check may go; nothing when none is planned (nothing followed, one runs, stopped).
    std::optional<WatchTime> nextCheckAt() const { return nextAt_; }
    const CheckSchedule& schedule() const { return schedule_; }
    // The store's answers a check waits for (its seen releases, what it kept).
    int storeAnswersDue() const { return storeAnswersDue_; }

  signals:
    void checkStarted(const pianta::Listing& item);
    // A check ended: kept by the store (counts.kept), or not (the store could not, or the item was
    // unfollowed during it).
    void checked(const pianta::CheckReport& report);

  private:
    // The items followed in the store, into the schedule (and out of it when unfollowed).
    void syncItems();
    // Asks the schedule for the next check and arms the timer for it.
    void arm();
    void fire();
    void readPage(int number);
    void pageRead(TaskOutcome<LoadedList> outcome);
    void pageSeen(LoadedList loaded, std::optional<std::vector<bool>> seen);
    void nextPage(int number);
    void finishCheck();
    void failCheck(const std::string& failure);
    // Hands what the check came to to the store, then tells it.
    void keep(CheckResults results, CheckReport report);
    void unfollowedMeanwhile(CheckReport report);

    SiteAddresses site_;
    WatchListStore& store_;
    PageSource& pages_;
    TaskRunner& runner_;
    Clock& clock_;
    CheckSchedule schedule_;
    std::set<std::string> followed_; // the keys the schedule holds
    bool started_ = false;
    bool stopped_ = false;
    bool translated_ = true;
    bool userLoading_ = false;
    int storeAnswersDue_ = 0;
    WatchSender* sender_ = nullptr;
    ClockTimer timer_;
    std::optional<WatchTime> nextAt_;
    TaskHandle pageTask_;
    // The check that runs: its pages' rules, run and rows.
    struct Running {
        Listing item;
        std::string firstPage;
        CheckRun run;
        std::vector<Release> releases; // every page's rows, in the order read
        WatchRules rules;
        int pageWaiting = 0; // the page whose request waits for the site's pace or the user's load
    };
    std::optional<Running> running_;
    // Advanced by each check and by stop(): a store answer for an earlier one is dropped.
    unsigned long checkNumber_ = 0;
};

// The site's first page of the item's listing; "" when it has none.
std::string firstPageOf(const SiteAddresses& site, const Listing& item);

} // namespace pianta
