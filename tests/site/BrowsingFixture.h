#pragma once
// A running program in the ready state that browses the local demo site, and what the browsing tests
// read back: the site's request log, the lists, the status panes and the paging buttons.

#include "DemoSite.h"
#include "core/parse/ReleaseCells.h"
#include "support/ProgramHarness.h"

#include <QString>
#include <QTreeWidget>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace pianta::test {

struct BrowsingOptions {
    demo::DemoSiteOptions site;
    // config.ini as the program finds it at start; the default is the file of a first save.
    std::string config = SavedConfigLines();
    // The address the program browses; empty: the demo site's.
    std::string siteBaseUrl;
    // One step of every countdown.
    std::chrono::milliseconds step{20};
    // Events after every written row (0), or the program's own pace for long pages.
    std::chrono::milliseconds rowEventInterval{0};
};

class Browsing {
  public:
    explicit Browsing(BrowsingOptions options = {});
    ~Browsing();
    Browsing(const Browsing&) = delete;
    Browsing& operator=(const Browsing&) = delete;

    // True when the site runs and the program reached the ready state with its display mode loaded.
    bool Ready() const { return ready_; }

    demo::DemoSite& site() { return *site_; }
    ProgramHarness& app() { return *app_; }
    MainControls& ui() { return app_->ui(); }
    AppState& state() { return app_->state(); }
    ProgramContext& context() { return app_->program().Context(); }
    RecordingDesktop& desktop() { return app_->desktop(); }
    const std::string& baseUrl() const { return baseUrl_; }

    // The user chooses a category entry (the box must be usable); returns when the handler is done.
    void ChooseCategory(int entry);
    // Waits until the category box is usable again after its cooldown.
    bool WaitForCategoryBox();
    // Waits until the search button is usable again after its cooldown.
    bool WaitForSearchButton();
    // Types keyword into the search box and clicks the search button.
    void Search(const QString& keyword);

    // The site's request targets, oldest first ("/index.php?sort_id=3"), without the start-up
    // download of the logo.
    std::vector<std::string> Requests() const;
    std::string LastRequest() const;

    QString Pane(int pane) { return ui().状态条1->Text(pane); }
    QString PaneTip(int pane) { return ui().状态条1->Tip(pane); }
    // Enabled states of 首页, 上一页, 尾页, 下一页.
    std::array<bool, 4> PagingButtons();

  private:
    std::unique_ptr<demo::DemoSite> site_;
    std::string baseUrl_;
    std::unique_ptr<ProgramHarness> app_;
    bool ready_ = false;
};

// config.ini as a first save writes it, with the display mode, the open mode and the cloud-play
// prefix given; a null value leaves its section out.
std::string ConfigWith(const char* displayMode, const char* openMode, const char* cloudPlayPrefix);

// A right click on a row of list, as the window system delivers it: the press, the release, then the
// context-menu event at the same point.
void RightClickRow(QTreeWidget* list, int row);

// The first/previous and last/next pairs as the paging tests expect them.
std::array<bool, 4> Paging(bool firstPair, bool lastPair);

// The rows of a list, cell by cell.
std::vector<std::vector<std::string>> ListCells(const QTreeWidget* list);
// A page parsed for one of the lists, with its rows cell by cell.
struct ParsedList {
    std::vector<std::vector<std::string>> rows;
    std::string rowCountText;
};
ParsedList parseDefaultList(const std::string& page, bool translate);
ParsedList parseNormalList(const std::string& page, bool translate);
inline const std::vector<std::vector<std::string>>& DefaultCells(const ParsedList& parsed) { return parsed.rows; }
inline const std::vector<std::vector<std::string>>& NormalCells(const ParsedList& parsed) { return parsed.rows; }

// A page fetched from the site and decoded as the program decodes it ("" when it failed).
std::string FetchDecoded(const std::string& url);

} // namespace pianta::test
