#pragma once
// A running program in the ready state that browses the demo site's catalogue, held in memory (or, for
// the end-to-end tests, served over HTTP by the local demo site), and what the window tests read back:
// the site's request log, the lists, the status panes and the paging buttons. The user's actions go
// through the controls with QTest and return once the load they start has ended.

#include "DemoSite.h"
#include "browse/listing/BrowseController.h"
#include "core/release/ReleaseView.h"
#include "gui/ControlNames.h"
#include "gui/browse/StatusBar.h"
#include "support/FakeClock.h"
#include "support/ProgramHarness.h"

#include <QString>
#include <QTreeView>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pianta::test {

struct BrowsingOptions {
    // The demo site over HTTP, on 127.0.0.1, with these options; false: its catalogue in memory.
    bool overHttp = false;
    demo::DemoSiteOptions site;
    // The time-outs of a request over HTTP.
    RequestLimits requestLimits;
    // The clock of the countdowns and the notices, which the waits for the cooldowns advance; null: the
    // system's.
    FakeClock* clock = nullptr;
    // config.ini as the program finds it at start; the default is the file of a first save.
    std::string config = savedConfigLines();
    // The address the program browses over HTTP; empty: the demo site's.
    std::string siteBaseUrl;
    // One step of every countdown.
    std::chrono::milliseconds step{20};
    // A store in the program's folder (search history, page cache), with this clock (empty: the system's).
    bool store = false;
    StoreClock storeClock;
    // The store's folder; empty: nothing is remembered.
    std::filesystem::path storeDir;
    // Whether the user closes the start-up explanation at once (false: it runs out).
    bool closeExplanation = true;
    // What the window system allows; empty: that of the platform the tests run on.
    std::optional<WindowSystem> windowSystem;
    // Where the watch list's notifications go; null: the tray.
    WatchNotifier* watchNotifier = nullptr;
};

using Cells = std::vector<std::vector<std::string>>;

class Browsing {
  public:
    explicit Browsing(BrowsingOptions options = {});
    ~Browsing();
    Browsing(const Browsing&) = delete;
    Browsing& operator=(const Browsing&) = delete;

    // True when the site runs and the program reached the ready state.
    bool ready() const { return ready_; }

    // The demo site over HTTP, and the catalogue in memory; the one in use is there.
    demo::DemoSite* httpSite() { return site_.get(); }
    MemorySite* memorySite() { return app_ ? app_->memorySite() : nullptr; }
    ProgramHarness& app() { return *app_; }
    BrowseController& controller() { return app_->controller(); }
    ReleaseModel& model() { return app_->model(); }
    RecordingDesktop& desktop() { return app_->desktop(); }
    const std::string& baseUrl() const { return baseUrl_; }
    QTreeView* defaultList() { return app_->find<QTreeView>(names::kSplitList); }
    QTreeView* normalList() { return app_->find<QTreeView>(names::kWholeNameList); }
    QTreeView* list(ReleaseView view) { return view == ReleaseView::Split ? defaultList() : normalList(); }

    // The user picks a category entry in the category box's list, and the load it starts ends.
    void chooseCategory(int entry);
    // The same, without waiting for the load.
    void pickCategory(int entry);
    // The user types keyword into the search box and clicks the search button.
    void search(const QString& keyword);
    // The user clicks a button (a paging button, say).
    void click(const char* name);
    // The user presses F5 in the main window, and the load it starts ends.
    void pressF5();
    // Until nothing loads any more.
    bool waitForLoad();
    // Until the category box (the search button) is usable again after its cooldown: on a fake clock, the
    // clock is advanced through it.
    bool waitForCategoryBox();
    bool waitForSearchButton();

    // The site's request targets, oldest first ("/index.php?sort_id=3"), without the logo's.
    std::vector<std::string> requests() const;
    std::string lastRequest() const;
    void clearRequests();
    // The page the site gives for a target ("index.php?sort_id=3"), decoded as the program decodes it.
    std::string pageText(const std::string& target) const;

    QString pane(int pane);
    QString paneTip(int pane);
    // Enabled states of 首页, 上一页, 尾页, 下一页.
    std::array<bool, 4> pagingButtons();

  private:
    std::unique_ptr<demo::DemoSite> site_;
    std::string baseUrl_;
    std::unique_ptr<ProgramHarness> app_;
    FakeClock* clock_ = nullptr;
    std::chrono::milliseconds step_;
    bool ready_ = false;
};

// config.ini as a first save writes it, with the display mode, the open mode and the cloud-play
// prefix given; a null value leaves its section out.
std::string configWith(const char* displayMode, const char* openMode, const char* cloudPlayPrefix);

// A right click on a row of a list, as the window system delivers it: the press, the release, then the
// context-menu event at the same point. A left click likewise, with the keys held (Ctrl, Shift).
void rightClickRow(QTreeView* list, int row);
void leftClickRow(QTreeView* list, int row, Qt::KeyboardModifiers modifiers = {});
// A click on a list's column heading.
void clickHeader(QTreeView* list, int column);

// Letters typed on the keyboard; other text (Chinese) committed by the input method, as it arrives.
void typeText(QWidget* edit, const QString& text);

// The main window gets the keyboard, as the user's window has it (a list of a combo box may have had it).
void activateWindow(Browsing& browsing);
// The detail link of the release a row of the split list shows, after the filter and sort.
std::string shownLink(const QTreeView* list, int row);

// The first/previous and last/next pairs as the paging tests expect them.
std::array<bool, 4> paging(bool firstPair, bool lastPair);

// The rows of a list, cell by cell (hidden columns included).
Cells listCells(const QTreeView* list);
// The rows a parse of page gives, cell by cell in the list's order.
Cells expectedCells(const std::string& page, ReleaseView layout, bool translate);

// A page fetched from the site and decoded as the program decodes it ("" when it failed).
std::string fetchDecoded(const std::string& url);

} // namespace pianta::test
